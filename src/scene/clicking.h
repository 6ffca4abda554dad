// Clicking: what the player's clicks on the objects of a place do (run the Aktion script, use a held item
// through "Itemsuche", open the developer menu), and the pointer-move handling shared by the window: the
// coordinates label Label1 and the held item's picture Itempicture that follows the pointer. Reads Aktion<n>
// and "Itemsuche" of the current place; touches Itempicture, Itembenutzung, geklicktesbild, selectedImage
// and Label1. The event boundary (app/events.cpp) calls both.
#pragma once

struct Game;
class Control;

// Button pressed on object n (element n of skinimage): 1 left, 2 right, other values other buttons.
void imageMouseDown(Game& g, int n, int button);

// Pointer moved over a control of the main window (nullptr: the window itself); x and y in the control's
// event unit: pixels for the window and Itempicture, twips for bild, the objects and the skin controls.
// Controls without a pointer rule are ignored.
void pointerMoved(Game& g, Control* control, double x, double y);
