// The names of places and objects, as players hear and read them (hints, the screen reader, the save
// chooser's tool tip): a place's entry "Name" and an object's entry "Name" + n in the place's section of the
// script file. Without one, a place is called by its id and an object by its picture's file name without
// folder and extension ("aktionen\truhe.png" is "truhe"). The readers of places and objects know nothing of
// these entries.
#pragma once

#include <QString>

// The names from the script file (a real path, as Game::scriptFile() gives it).
QString placeName(const QString& scriptFile, const QString& id);
QString objectName(const QString& scriptFile, const QString& id, int n);

// What names an object when its entry has no name: its picture's file name, or "Objekt <n>" without one.
QString pictureName(const QString& imageEntry, int n);
