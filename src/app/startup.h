// Start-up: the load event of the main window. First the window is built from the skin named in config.ini
// and scaled to the screen (buildWindow); then the game begins: the start script runs and place "01" is
// shown (startFirstPlace). The event boundary runs the two halves separately (app/events.h): an error while
// the window is built ends the program, because there is no window to play in; an error in the start
// script or the first place is a game error like any other, shown while the game goes on.
#pragma once

struct Game;

// The whole sequence; errors go to the caller.
void startUp(Game& g);

// Developer mode, the skin, the Bild area, the flags, the achievement box, the music loop and the scaling.
// Throws RuntimeError naming the file (config.ini or the skin file), entry and field that is wrong.
void buildWindow(Game& g);

// The "Start" script of the script file, then place "01".
void startFirstPlace(Game& g);
