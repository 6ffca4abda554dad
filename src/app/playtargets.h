// What a player reaches without the pointer, for keyboard play and the screen reader: the objects of the
// place that do something, the filled inventory slots and the skin's menu buttons, in this order. An object
// does something when it is visible and enabled and either has an action script or an item is held (an
// item can be tried on any object). The place's names and which objects have a script are read once per
// place load and again when the script file changed (the editor wrote a name), never on every event.
#pragma once

#include <QString>
#include <vector>

struct Game;
class Control;

// Reads the place's and its objects' names and scripts again if the place or the script file changed since.
void refreshPlaceTexts(Game& g);
// The name of object n of the place on screen, and of the place (placeName, objectName).
QString objectNameOnScreen(Game& g, int n);
QString placeNameOnScreen(Game& g);

// Object n (an element of skinimage above 0) does something.
bool objectDoesSomething(Game& g, int n);
// The filled slots, with a control that shows.
bool slotIsFilled(const Game& g, int slot);

// The targets of keyboard play in their order.
std::vector<Control*> playTargets(Game& g);
// The objects that do something, as the hotspots show them.
std::vector<Control*> activeObjects(Game& g);
