// The event boundary: every event of the two forms arrives here and is handed to its procedure. An error
// that no procedure caught is shown in one German message box: during start-up the program then ends with a
// non-zero status; during play the current action stops and the game goes on. "ende" ends the program.
#pragma once

struct Game;
class Control;
struct Event;

// Installs the handlers of frmMain and xtra.
void wireEvents(Game& g);
// Runs the start-up sequence at the boundary; false when it failed and the program is ending.
bool startGame(Game& g);
