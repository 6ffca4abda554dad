// What developer mode keeps for the run beside the game: the edit history of the script file, the code box's
// help and the watch. The game context holds it in its editor slot (Game::editor); the editor makes it the
// first time it needs it, so a game that is only played, or checked, never has one.
#pragma once

#include "editor/codehelp.h"
#include "editor/history.h"
#include "editor/watch.h"

struct Game;

struct EditorState {
    EditHistory history;
    CodeHelpState codeHelp;
    WatchState watch;
};

EditorState& editorState(Game& g);
inline EditHistory& editHistory(Game& g) { return editorState(g).history; }
