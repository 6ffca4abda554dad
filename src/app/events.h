// The event boundary: every event of the two forms arrives here and is handed to its procedure. An error
// that no procedure caught is shown in one German message box: during start-up the program then ends with a
// non-zero status; during play the current action stops and the game goes on. "ende" ends the program.
#pragma once

#include <QString>
#include <functional>

struct Game;
class Control;
struct Event;

// What developer mode adds to the window's events. The program hands the editor's in (editor/editorevents.h);
// a game played without it, as the checker plays, answers a player's events only.
struct EventExtension {
    // Sees every key before the player's keys; true when it took the key.
    bool (*key)(Game& g, Control* focus, const Event& e) = nullptr;
    // Sees every event of a control that the open chooser lets through, before the player's answers; true
    // when it took the event.
    bool (*event)(Game& g, Control& control, const Event& e) = nullptr;
    // An entry of xtra's popup menus was chosen.
    void (*menuEntry)(Game& g, const QString& entryName) = nullptr;
    // After every event of either form, once its procedure is done: what follows the game's state looks again.
    void (*after)(Game& g) = nullptr;
    // The script command "ende" has unwound every script during play: true when the game goes on instead of
    // ending (the extension has started it afresh).
    bool (*scriptEnded)(Game& g) = nullptr;
};

// Installs the handlers of frmMain and xtra.
void wireEvents(Game& g, const EventExtension* extension = nullptr);
// Wires the events and runs the start-up sequence at the boundary; false when it failed or the start
// script ended the game, and the program is ending.
bool startGame(Game& g, const EventExtension* extension = nullptr);

// Runs the action and lets nothing escape. Returns false when the program is ending (a fatal error during
// start-up, or "ende"), true when the game goes on, also after an error was shown or after the extension took
// a script's "ende" over.
bool atBoundary(Game& g, const std::function<void()>& action, const EventExtension* extension = nullptr);

// Hands one event of frmMain (control nullptr: the window itself) to its procedure, without the boundary.
// A key that the game answered is taken (Form::takeEvent): the window's own widgets do not see it.
void dispatchMainEvent(Game& g, Control* control, const Event& event, const EventExtension* extension = nullptr);
// What follows every event but a pointer move, at the boundary: the highlight of keyboard play and what
// a screen reader is told are brought up to the game (app/keyboardplay.h, app/screenreader.h).
void afterEvents(Game& g);
