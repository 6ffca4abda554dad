// Keys the window answers wherever the keyboard focus is, after developer mode's own (editor/editorevents.h):
// the player's keys, in one table in keys.cpp:
//   F5 the save chooser, F7 the load chooser, Ctrl+Q the quit question, Escape what a player expects of it
//   (it lets go of a held item, else closes the chooser as "abbrechen" does, else skips a running video as
//   a double click does, else asks the quit question), Alt+Enter and F11 switch between covering the screen
//   and a window, F12 a screenshot, F1 the table of these keys in a box "Tasten" (a game that gives hints
//   takes F1 first, check/hintkey.h); keyboard play (app/keyboardplay.h): Tab and Shift+Tab the highlight,
//   Enter what the highlighted target does, H held the hotspots; "+" and "-" Textdauer
//   (script/textduration.h); L and Ctrl+L the list of the last messages.
// A text box and the editor's panels keep Escape, Enter, Tab and the letter keys for themselves. Message
// boxes are modal, so no key reaches the window while one is up. A key held down acts once.
#pragma once

#include <QString>

struct Game;
class Control;
struct Event;

// A key pressed with the focus on `focus` (nullptr: the window). True when it was taken here, so that it
// goes no further.
bool windowKeyPressed(Game& g, Control* focus, const Event& e);
// The player's keys, one a line: "F5: die Spielstand-Auswahl zum Speichern öffnen".
QString playerKeysText();
// A key let go: H ends the hotspots. True when it was taken here.
bool windowKeyReleased(Game& g, Control* focus, const Event& e);
