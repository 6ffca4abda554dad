// Start-up: the load event of the main window. First the window is built from the skin named in config.ini
// and scaled to the screen (buildWindow); then the game begins: the start script runs and place "01" is
// shown (startFirstPlace). The event boundary runs the two halves separately (app/events.h): an error while
// the window is built ends the program, because there is no window to play in; an error in the start
// script or the first place is a game error like any other, shown while the game goes on.
#pragma once

#include <QSize>
#include <QString>

struct Game;

// Starts decoding what the first screen shows (the skin's background, the achievement box, place "01" and
// its objects) on other threads, so that it is ready by the time the window is built; called before the
// window's controls are made. Reads config.ini, the skin and the script file as the start-up does, and
// finds nothing to do where they are missing or broken: the start-up reports that. Each picture is decoded
// at the size the window shows it on a screen of that many pixels (and as many device pixels per pixel).
void decodeFirstPicturesAhead(const QString& programFolder, QSize screen, double pixelRatio = 1.0);

// Developer mode, the skin, the Bild area, the flags, the achievement box, the music loop and the scaling.
// Throws RuntimeError naming the file (config.ini or the skin file), entry and field that is wrong.
void buildWindow(Game& g);

// The "Start" script of the script file, then place "01".
void startFirstPlace(Game& g);

// Developer mode on a game whose script file cannot be written (a game installed read-only, a CD, a link out
// of the game): one message at start that says so and why, and where the saves go instead.
void sayWhenEditsCannotBeStored(Game& g);
