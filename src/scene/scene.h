// Scene loading: shows a place. Puts its picture into bild, throws away the old objects, builds the new ones
// from the place's Image entries through the skin builder (objects kept away by uflag left out), runs the
// Onload script, scales the objects and changes the music. Called by start-up, "lade", skin switching,
// loading a save and the editor. Touches bild, the skinimage elements above 0, the achievement box's
// z-order, currentBild and (through the music step) Player and currentMusic.
//
// The builder makes the objects straight from the place's entries in memory, as it would from an object
// file: no file is written, so a place id such as "skript" never touches a game file, a game installed
// read-only still shows its objects, and a place change only reads. The builder takes the objects' pictures
// and pointers from "\data\".
#pragma once

#include <QString>

struct Game;

// A place id that names no picture (missing, or holding "\", "/" or "..") shows "Bild <id> nicht gefunden."
// and changes nothing. A place picture that cannot be read throws RuntimeError and changes nothing either.
// An object that cannot be built is left out and the place is built without it: its other objects, the
// Onload script and the music; once the place is complete, one error box names the place, the file and each
// entry left out with its field. An Onload script that fails leaves the place shown and the music as it
// was. An Onload script that loads another place ends this load once that place is shown: its objects are
// scaled once, by their own load.
void loadBild(Game& g, const QString& id);

// True when the id can name a place at all: it never leads out of "\data\bilder\" or the script sections.
bool isPlaceId(const QString& id);
