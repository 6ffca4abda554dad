// Clicking: what the player's clicks on the objects of a place do (run the Aktion script, use a held item
// through "Itemsuche", open the developer menu), and the pointer-move handling shared by the window: the
// coordinates label Label1 and the held item's picture Itempicture that follows the pointer.
#pragma once

struct Game;
class Control;

// Button pressed on object n (element n of skinimage).
void imageMouseDown(Game& g, int n, int button);
// Pointer moved over a control (nullptr: the window itself); x and y in the control's event unit.
void pointerMoved(Game& g, Control* control, double x, double y);
