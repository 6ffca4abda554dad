// The event boundary: every event of the two forms arrives here and is handed to its procedure. An error
// that no procedure caught is shown in one German message box: during start-up the program then ends with a
// non-zero status; during play the current action stops and the game goes on. "ende" ends the program.
#pragma once

#include <functional>

struct Game;
class Control;
struct Event;

// Installs the handlers of frmMain and xtra.
void wireEvents(Game& g);
// Wires the events and runs the start-up sequence at the boundary; false when it failed or the start
// script ended the game, and the program is ending.
bool startGame(Game& g);

// Runs the action and lets nothing escape. Returns false when the program is ending (a fatal error during
// start-up, or "ende"), true when the game goes on, also after an error was shown.
bool atBoundary(Game& g, const std::function<void()>& action);

// Hands one event of frmMain (control nullptr: the window itself) to its procedure, without the boundary.
void dispatchMainEvent(Game& g, Control* control, const Event& event);
