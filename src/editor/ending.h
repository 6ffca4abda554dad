// The game's own ending while it is being edited: a script's "ende" in developer mode asks whether to leave
// the editor. "Nein" starts the game afresh, as the program starts it (the game state reset, the skin of
// config.ini, the start script, place "01"), and the editor keeps what it holds: the edit history, the open
// panels. A player's "ende", and "ende" while developer mode is switched off, end the program as always.
#pragma once

struct Game;

// "ende" has unwound every script (the event boundary asks, app/events.h): true when the game goes on,
// started afresh; false when the program is to end.
bool scriptEndedTheGame(Game& g);

// Starts the game afresh in the same window: every flag, counter and item gone, no item held, no interval
// or video running, the skin of config.ini, then the start script and place "01".
void restartGame(Game& g);
