// Developer mode's part of the window's events, handed to the event boundary by the program (app/events.h):
// the toolbar's buttons, the right click on the place, the events of the editor's panels and the popup
// menus, and the keys the editor answers wherever the focus is (the edit history's shortcuts, F9). Beside
// them it carries the player's hint key (check/hintkey.h), which needs the checker and so sits above the
// player's own keys. A game wired without it plays as a player's game does, with no editor and no hints.
#pragma once

struct EventExtension;

const EventExtension& editorEvents();
