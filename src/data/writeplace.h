// Where the program's writes into a game land, and where the player's own files of a game live. The profile
// writes (profile.h), the save slots, the parked inventory of a skin switch and the editor's writes all ask
// here before they write. Touches nothing but the file system.
//
// Writes stay inside. Every game path is a folder followed by a "\" name (the program folder and
// "\data\skript.txt"; the user's folder and "\data\Spielstände\Save3.ini"), and a write through it must land
// inside that folder: the folder the file is really written into, every symbolic link on the way resolved,
// must be the folder or lie below it. A write that a link would carry out of it is refused with a German
// reason, and nothing is written. A file that is itself a link is written where the link leads, which must
// lie inside as well; the link stays a link (atomicfile.h). Reads may follow links anywhere (a game may
// share pictures with another); the checker lists the links that leave the game.
//
// The player's files: the save slots and the parked inventory \data\INV.ini. They live in the game folder
// when the folder they belong in (\data\Spielstände for a slot, \data for INV.ini, or the nearest folder
// above it that exists, within the game) can be written, else in the user's folder for the game
// (userfolder.h) under the same names: <user's folder>/data/Spielstände/Save3.ini. A folder can be written
// when this process can create a file in it. The probe creates an unnamed file (O_TMPFILE) and drops it, so
// nothing stays behind even when the program is killed; where the file system has no unnamed files, the
// access check with the process's effective ids answers. A read-only file system and missing permission make
// a folder unwritable, and so does a game folder that is not there any more; a full disk does not (the write
// itself then fails and says so). Nothing is remembered: every write and read asks again, so a game that is
// mounted writable again is written into again.
//
// Reading a player's file takes it from where a write would go now when it lies there, else from the other
// place. So a read-only game shows the slots it brought along until the player saves over them, and a slot
// saved while the game could not be written stays in view when it can be again.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct WriteTarget {
    QString path;    // the real file to write, links resolved; "" when it cannot or may not be written
    QString refusal; // why it may not be, in German, when a link leads out of the game; "" otherwise

    bool allowed() const { return !path.isEmpty(); }
};

// The real file that a write through the game path reaches, matched as game paths are (without regard to
// case, gamepath.h), when it lies inside the path's folder. With `makeFolders`, the folders on the way that
// are missing are made (inside). Nothing, without a refusal, when a folder on the way is missing.
WriteTarget writeTarget(const QString& gamePath, bool makeFolders = false);

// True when the entry (a real path, a link or not) lies in a folder inside the game path's folder: a file
// may be deleted there.
bool entryInsideGame(const QString& gamePath, const QString& realEntry);

// Why this process cannot create files in the folder (a real path), in German ("der Ordner ... liegt auf
// einem schreibgeschützten Datenträger"); nothing when it can.
std::optional<QString> folderUnwritable(const QString& realFolder);

// What keeps a write through the game path from being made, as far as the file system tells before a try,
// as a German sentence: a link out of the game, a folder that cannot be written (also the folder a linked
// file leads to), a game folder that has gone. Nothing when none of these is the case (a write can still
// fail on a full disk).
std::optional<QString> writeProblem(const QString& gamePath);
// The message, and on a line of its own what keeps the write through the game path from being made, when
// that is known: for the messages of a write that failed.
QString withWriteProblem(const QString& message, const QString& gamePath);

// The game path under which the player's file of that name ("\data\Spielstände\Save3.ini") is written now:
// in the game folder or, when the file's folder there cannot be written, in the user's folder for the game,
// whose folders on the way this makes.
QString playerFileToWrite(const QString& programFolder, const QString& name);
// The game path from which it is read: where it is written now when it lies there, else the other place when
// it lies there, else where it is written now.
QString playerFileToRead(const QString& programFolder, const QString& name);
// Both places, where it is written now first; neither is made.
QStringList playerFilePlaces(const QString& programFolder, const QString& name);
