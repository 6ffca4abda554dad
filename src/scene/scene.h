// Scene loading: shows a place. Puts its picture into bild, throws away the old objects, builds the new ones
// from the place's Image entries through the skin builder (objects kept away by uflag left out), runs the
// Onload script, scales the objects and changes the music. Called by start-up, "lade", skin switching,
// loading a save and the editor.
#pragma once

#include <QString>

struct Game;

void loadBild(Game& g, const QString& id);
