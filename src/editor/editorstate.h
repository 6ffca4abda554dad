// What developer mode keeps for the run beside the game: the edit history of the script file. The game
// context holds it in its editor slot (Game::editor); the editor makes it the first time it needs it, so a
// game that is only played, or checked, never has one.
#pragma once

#include "editor/history.h"

struct Game;

struct EditorState {
    EditHistory history;
};

EditorState& editorState(Game& g);
inline EditHistory& editHistory(Game& g) { return editorState(g).history; }
