// The program's command line. It has two forms. The game's own: the whole argument text is one string, and
// only the exact text "developer" turns the editor on ("Developer", or "developer" with a further word, start
// the plain game). And the form of a Linux program, `fabelkraft [--developer] [--trace] [GAME_FOLDER]`, taken
// as soon as one argument names an existing folder or begins with "--": it opens a game from anywhere (the
// desktop's menu and file managers start the program so), and answers --help and --version. "--trace" is an
// option of both: it is taken off before the form is chosen. Without a folder
// on the command line the game is the default one (FABELKRAFT_GAME, the game beside the program, the installed
// demo: defaultProgramFolder).
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action {
        Play,    // start the game
        Help,    // print the usage and end with 0
        Version, // print the version and end with 0
        Refused, // print `problem` and the usage to standard error and end with 2
    };
    Action action = Action::Play;
    // The text the game is started with, as the game's own form reads it: "developer" turns the editor on.
    QString gameText;
    // The game folder the command line names, absolute and clean; "" when it names none.
    QString gameFolder;
    bool trace = false; // the scripts' steps go to standard error
    QString problem;    // for Refused: what is wrong, in German
};

// Reads the arguments (without the program's name); relative folders are taken from workingFolder.
CommandLine parseCommandLine(const QStringList& arguments, const QString& workingFolder);

// What --help prints.
QString commandLineUsage();

// The German message for a folder that holds no game (no config.ini), saying what a game folder holds; "" when
// the folder holds one.
QString notAGameMessage(const QString& folder);
