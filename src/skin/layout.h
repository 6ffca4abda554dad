// Layout scaling: fits the skin's design size to the screen. One factor (screen height / design height, or
// screen width / design width where the design is relatively wider than the screen) multiplies every
// position, size and font; one shift centres the design across the screen, another from top to bottom where
// it is scaled by the width. A control tagged "Noscale", and one inside a panel tagged so, keeps its place,
// size and font. Start-up scales everything once; scene loading scales only the images of a new place.
// Writes vergrößerungsfaktor.
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

struct Game;

// The pixels the game's window covers: the screen.
QSize playArea(const Game& g);

// Where a design lies on the play area once scaled: the factor, and the pixels its left and top edges are
// moved by to centre it (top is 0 unless the design is scaled by the width). Throws RuntimeError for a
// designSize ("height;width") that is empty, not numeric or of a height of 0 or less.
struct DesignFit {
    float factor;
    int16_t left;
    int16_t top;
};
DesignFit fitDesign(const Game& g, const QString& designSize);

// imagesOnly 0 scales every control; any other value only the images. Throws RuntimeError when designSize
// is empty, not numeric or has a height of 0, before any control changed.
void scaleLayout(Game& g, int16_t imagesOnly);
// After a skin switch: scales bild and the buttons, labels and picture boxes the new skin built (elements
// above 0 of the skin arrays), as start-up scales them, so that the new skin fills the screen as the first one
// did. The fixed controls keep the scaling they got at start-up. Throws as scaleLayout does.
void scaleSkinElements(Game& g);
