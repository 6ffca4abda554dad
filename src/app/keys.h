// Keys the window answers wherever the keyboard focus is, except in a text box, which keeps its own keys:
// the editor's shortcuts in developer mode (editor/history.h), then the player's keys.
#pragma once

struct Game;
class Control;
struct Event;

// A key pressed with the focus on `focus` (nullptr: the window). True when it was taken here, so that it
// goes no further.
bool windowKeyPressed(Game& g, Control* focus, const Event& e);
