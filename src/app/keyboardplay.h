// Keyboard play: the whole game without the pointer. Tab and Shift+Tab move a highlight through the targets
// (app/playtargets.h: the objects of the place that do something, the filled slots, the skin's buttons, and
// round again); Enter does to the highlighted target what the pointer would: an object is clicked as with
// the left button, a slot's item is picked up as by a double click, a button is pressed. The highlight is a
// frame in the skin's text colour (the status line's) around the target, and the target has the keyboard
// focus, so that a screen reader names it; it changes nothing of the game and goes when the pointer moves.
// Without a highlight, Tab begins at the skin's first button, where the window's own focus order began,
// once the highlight has been used, at the first object. Holding H, or the middle button, frames every
// object that does something at once.
//
// While the chooser is open, Tab and Enter go through its buttons instead; while a video runs, they do
// nothing; so does H in both cases. Touches g.aids.keys, the form's frames and its focus.
#pragma once

struct Game;
class Control;
struct Event;

// Tab (direction 1) and Shift+Tab (-1): the highlight on the next target. True: the key was the game's.
bool moveHighlight(Game& g, int direction);
// Enter: what the highlighted target does. False when nothing is highlighted: the key is the window's.
bool activateHighlight(Game& g);
// H (byKey) or the middle button pressed (shown) and let go.
void showHotspots(Game& g, bool byKey, bool shown);

// Pointer events of the window and its controls: a real move lets the highlight go; the middle button
// shows the hotspots while it is held.
void pointerForKeyboardPlay(Game& g, Control* control, const Event& e);

// After every event: a highlight whose target went, or that a chooser or a video covers, goes; the frames
// show what is highlighted and which hotspots are held.
void keepHighlight(Game& g);
