// The game context: one object holds the whole running game (the platform it runs on, the game folder, the
// game state, the main window and the menu form) and every procedure of the game takes it first. A test
// builds a fresh Game on the headless platform over a temporary game folder; nothing leaks between games.
//
// The context knows nothing of the parts that play the game: the interpreter's command table is handed in
// by whoever makes the game (language/commands.h has the game's own), and developer mode keeps its state in
// a slot that only the editor fills (and the hint key its own).
#pragma once

#include "data/gamestate.h"
#include "game/mainwindow.h"
#include "game/playeraids.h"
#include "game/trace.h"
#include "toolkit/platform.h"

#include <QString>
#include <memory>

struct ScriptOrigin;
struct CommandTable;
struct EditorState;
struct HintSession;

// Thrown by "ende" and by quitting: unwinds every running script; the event boundary ends the program.
struct EndProgram {
    int exitStatus = 0;
    bool byScript = false; // the script command "ende", not the player's quitting
};

struct Game {
    Game(Platform& platform, const CommandTable& commands, QString programFolder, QString commandLine = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    const CommandTable& commands; // the script language's words, read by the interpreter
    QString programFolder; // the game folder; every game path is this followed by a name beginning with "\"
    QString commandLine;   // the whole argument text
    GameState state;
    MainWindow frmMain;
    MenuForm xtra;
    std::shared_ptr<EditorState> editor; // developer mode's own state for the run (editor/editorstate.h)
    std::shared_ptr<HintSession> hints;  // the hint key's own state for the run (check/hintkey.h)
    PlayerAids aids; // keyboard play, the screen reader, the message log and Textdauer (game/playeraids.h)

    int scriptDepth = 0;   // nesting of running scripts, to stop a script that starts itself without end
    const ScriptOrigin* scriptOrigin = nullptr; // the entry the innermost running script that has one was read
                                                // from; nullptr while none runs
    TraceLog trace;        // the last lines of the trace, kept in developer mode (game/trace.h)
    bool startingUp = true;
    int placeLoads = 0;    // place loads that got past the picture check; a load whose Onload script loaded
                           // another place sees it change and leaves scaling and music to the inner load

    // The game path of a name such as "\data\skript.txt".
    QString path(const QString& name) const { return programFolder + name; }
    QString scriptFile() const { return path(QStringLiteral("\\data\\skript.txt")); }
};
