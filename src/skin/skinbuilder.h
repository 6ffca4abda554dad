// Skin builder: builds the window's look and its skin controls from a skin file ("\skins\<name>.fim") or a
// place's temporary object file. Start-up, scene loading and skin switching call it. Touches the main
// window's form entry (caption, colours, font, background, pointer), the skin control arrays skinbutton,
// skinlabel, skinimage and skinpicturebox, and the state's designSize and statusForeColor.
#pragma once

#include <QString>
#include <cstdint>

struct Game;

// Builds from skinFile (relative to the program folder, beginning with "\"). Throws RuntimeError naming the
// file, entry and field when a field does not convert or a picture cannot be loaded; what was built so far
// stays.
void loadSkinFile(Game& g, const QString& skinFile, int16_t windowIndex, bool removeOld, bool recordSlots);

// Applies the "Bild" entry of section "Form" of "\skins\<skinName>.fim" to bild. Throws RuntimeError when the
// entry is missing or a field is not a number.
void applyBildEntry(Game& g, const QString& skinName);
