// Skin builder: builds the window's look and its skin controls from a skin file ("\skins\<name>.fim"), and a
// place's objects from its Image entries. Start-up, scene loading and skin switching call it. Touches the main
// window's form entry (caption, colours, font, background, pointer), the skin control arrays skinbutton,
// skinlabel, skinimage and skinpicturebox, and the state's designSize and statusForeColor.
#pragma once

#include "data/errors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct Game;
class PlacePixels;

// Builds from skinFile (relative to the program folder, beginning with "\"); pointers and the pictures of
// images and picture boxes come from the skin file's own folder, the background from "\skins\". Only window
// 0, the main window, can be built. Throws RuntimeError naming the file, entry and field when a field does
// not convert, a property refuses a value, or a picture or pointer cannot be loaded; what was built so far
// stays and the later entries are not built. A missing file is no error: it has no entries. A skin with a
// "Textbox" or "Listbox" entry is refused: the window has no templates for them.
//
// Error messages begin "Fehler in der Skin-Datei <file>, Eintrag <key>, Feld <n>: " for a ".fim" file and
// "Fehler in der Datei <file>, ..." for any other; the error's place adds the section (Form or Objekte).
void loadSkinFile(Game& g, const QString& skinFile, int16_t windowIndex, bool removeOld, bool recordSlots);

// Builds the objects of a place from its Image entries as the script file holds them (Image1 first; the
// value "Ungeladen" holds a number without an object), exactly as loadSkinFile builds them from a place's
// object file, without writing one. Pictures and pointers come from resourceFolder ("\data\"); messages
// name the file as name ("\data\skript.txt"). An entry that cannot be built is left out and the others are
// built all the same: the result holds one error for each entry left out, in entry order, each at its entry
// (the place's section is the caller's to add). The pictures count against what the place may hold
// (placepixels.h): `pixels` where the caller counted the place's picture into it, a budget of the objects'
// own otherwise; an entry whose picture would take the place past it is left out like one whose picture
// cannot be read.
QList<RuntimeError> buildPlaceObjects(Game& g, const QStringList& entries, const QString& resourceFolder,
                                      const QString& name, PlacePixels* pixels = nullptr);

// Applies the "Bild" entry of section "Form" of "\skins\<skinName>.fim" to bild. Throws RuntimeError when the
// skin file is missing ("Die Skin-Datei \skins\<name>.fim wurde nicht gefunden."), the entry is missing, a
// field is empty or not a number, or the pointer cannot be loaded.
void applyBildEntry(Game& g, const QString& skinName);

// Places the window's background: always a 4:3 picture as high as the window, centred across it; where the
// design is scaled by the window's width, as high as the design and from its top, so that it stays behind
// the design. A design size that cannot be used is reported by the scaling; until then the window's height
// serves.
void placeBackground(Game& g, const QString& designSize);
