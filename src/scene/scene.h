// Scene loading: shows a place. Puts its picture into bild, throws away the old objects, builds the new ones
// from the place's Image entries through the skin builder (objects kept away by uflag left out), runs the
// Onload script, scales the objects and changes the music. Called by start-up, "lade", skin switching,
// loading a save and the editor. Touches bild, the skinimage elements above 0, the achievement box's
// z-order, currentBild and (through the music step) Player and currentMusic.
//
// The objects are written into a temporary object file in a private temporary folder, never into the game
// folder: a place id such as "skript" must not overwrite or delete a game file, and a game installed
// read-only still shows its objects. The builder takes the objects' pictures and pointers from "\data\".
#pragma once

#include <QString>

struct Game;

// A place id that names no picture (missing, or holding "\", "/" or "..") shows "Bild <id> nicht gefunden."
// and changes nothing. A place picture that cannot be read throws RuntimeError and changes nothing either.
// An object that cannot be built throws RuntimeError naming the place, the entry and the file; the objects
// built before it are shown, and the Onload script and the music are left out. An Onload script that fails
// leaves the place shown and the music as it was. An Onload script that loads another place ends this load
// once that place is shown: its objects are scaled once, by their own load.
void loadBild(Game& g, const QString& id);

// True when the id can name a place at all: it never leads out of "\data\bilder\" or the script sections.
bool isPlaceId(const QString& id);
