// Layout scaling: fits the skin's design size to the screen. One factor (screen height / design height, or
// screen width / design width where the design is relatively wider than the screen) multiplies every
// position, size and font; one shift centres the design across the screen, another from top to bottom where
// it is scaled by the width. A control tagged "Noscale", and one inside a panel tagged so, keeps its place,
// size and font. Start-up scales everything once; scene loading scales only the images of a new place.
// Writes vergrößerungsfaktor.
//
// What the program shows beside the skin's design follows the layout too, at the interface scale: the
// program's own panels (the picture boxes on the window tagged "Noscale", which keep their design size in the
// model and are drawn larger), the message boxes, menus and dialogs, the pictures on buttons. Whenever the
// factor is set, so is the interface scale (interfaceScaleFor).
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

struct Game;

// The pixels the game's window covers: the screen, or, windowed, the window's inside.
QSize playArea(const Game& g);
// The size of the game's window for a design: the screen; windowed, the design scaled to fit two thirds of
// the screen's width and height. Throws as fitDesign does.
QSize windowSizeFor(const Game& g, const QString& designSize, bool windowed);
// Makes the game's window a movable window of windowSizeFor (with the skin's caption as its title) or lets
// it cover the screen again, and fits the layout to it (refitLayout). Throws as fitDesign does, before
// anything changed.
void setWindowed(Game& g, bool windowed);

// Where a design lies on the play area once scaled: the factor, and the pixels its left and top edges are
// moved by to centre it (top is 0 unless the design is scaled by the width). Throws RuntimeError for a
// designSize ("height;width") that is empty, not numeric or of a height of 0 or less.
struct DesignFit {
    float factor;
    int16_t left;
    int16_t top;
};
DesignFit fitDesign(const Game& g, const QString& designSize);
// The same for an area of that many pixels.
DesignFit fitDesignOn(QSize area, const QString& designSize);
// The screen's size in pixels.
QSize screenPixels(const Game& g);
// The factor of the skin's design when the window covers the screen: the largest the game shows anything
// at (the windowed game shows it smaller). vergrößerungsfaktor when the design size cannot be used.
float screenFactor(const Game& g);

// The interface scale for a layout factor on a play area: the skin's factor, so that the program's panels and
// boxes keep their size beside the skin's design as its designer saw them, but no more than keeps panels made
// for the window's design size (1366 by 768) on the play area, and never below 1: on a screen no larger than
// the window's design they keep the size they were made in. The desktop's own scaling comes on top.
double interfaceScaleFor(float factor, QSize playArea);

// imagesOnly 0 scales every control; any other value only the images. Throws RuntimeError when designSize
// is empty, not numeric or has a height of 0, before any control changed.
void scaleLayout(Game& g, int16_t imagesOnly);
// Scales every control that the layout scaled from the place where `before` put the design to where it lies
// now, after the play area changed (the window was made a window or made to cover the screen again): the
// controls move and grow with the design, fonts too (as at start, a "Noscale" control and what lies in a
// "Noscale" panel stay as they are), the achievement box is laid out anew, a running video
// covers bild. Nothing is rounded down, so that going back gives the places and sizes of before. Writes
// vergrößerungsfaktor. Throws as fitDesign does, before any control changed.
void refitLayout(Game& g, const DesignFit& before);

// Makes the developer toolbar's row fit the play area's width (toolbarfit.cpp): made for the window's design
// width, it reaches past the edge of a play area not much wider than the skin's design; its buttons and their
// fonts then shrink a little, or the row wraps. Nothing changes where the row fits or is not shown (a player's
// start). Called after each scaling of the whole layout.
void fitDeveloperToolbar(Game& g);

// After a skin switch: scales bild and the buttons, labels and picture boxes the new skin built (elements
// above 0 of the skin arrays), as start-up scales them, so that the new skin fills the screen as the first one
// did. The fixed controls keep the scaling they got at start-up. Throws as scaleLayout does.
void scaleSkinElements(Game& g);
