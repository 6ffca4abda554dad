// Game paths: how the paths that game files and callers write ("\data\Bilder\01.JPG" after the program
// folder) become real Linux paths. Every subsystem that opens, tests or deletes a game file goes through
// here; the profile functions (profile.h) do for every read and write. Touches nothing but the file system.
//
// Rules, for a path given whole (program folder and game name joined, as every caller builds it):
// - "\" and "/" both separate; doubled separators count as one ("...game\\skins\x.fim").
// - A path with a "." or ".." component anywhere resolves to nothing: input from game files never reaches
//   outside the game. The program folder is therefore always a clean path (defaultProgramFolder gives one).
// - The longest leading part that exists exactly as written is taken as it is (this covers the program
//   folder, a real Linux path); each component after it is matched without regard to case among the
//   entries of the folder matched so far ("Spielstände" finds "SPIELSTÄNDE"). When several entries differ
//   only in case, the exact one wins, else the first in code-point order.
// - For writing, a last component that matches nothing is the new file's name in the folder that matched.
//   A missing folder on the way makes the path resolve to nothing (the write then fails silently) unless
//   the caller creates it with ensureGameFolder.
#pragma once

#include <QString>

enum class GamePathUse { Read, Write };

// The real path, or "" when the path is refused or (for reading) nothing matches it; for writing, also ""
// when a folder on the way is missing.
QString resolveGamePath(const QString& path, GamePathUse use = GamePathUse::Read);

// The path with its separators made "/" and single, or "" when it is refused. When a file lies exactly
// there, this is also the path resolveGamePath gives, so a caller that tests the file itself (as the
// profile cache does) may skip the resolver on that common path.
QString normalizedGamePath(const QString& path);

// The same for a program folder (taken exactly as given) and a game name below it ("\data\skript.txt").
QString resolveGamePath(const QString& programFolder, const QString& name, GamePathUse use);

// Resolves the folder path and creates every folder of it that is missing (named as written); the real
// path of the folder, or "" when it is refused or cannot be made.
QString ensureGameFolder(const QString& path);

// True when the path names an existing regular file (or folder, for gameFolderExists).
bool gameFileExists(const QString& path);
bool gameFolderExists(const QString& path);

// Deletes the regular file the path names (a link to one: the link); false when there was none, it could
// not be deleted, or a link on the way leads out of the game (writeplace.h).
bool removeGameFile(const QString& path);

// The program folder when the command line names none: the environment variable FABELKRAFT_GAME when it is
// set and not empty; else the executable's folder when a game lies there (its config.ini), as in the build
// folder; else the demo game installed with the program (installedDemoFolder), when it is there; else the
// executable's folder, which start-up then reports as holding no game. Made absolute and clean, without a
// trailing separator.
QString defaultProgramFolder(const QString& executableFolder);

// Where the installation puts the demo game, relative to the installed program: the data folder beside the
// program's folder (share/fabelkraft/demo beside bin/), so that an installation under any prefix finds it.
QString installedDemoFolder(const QString& executableFolder);
