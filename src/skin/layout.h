// Layout scaling: fits the skin's design size to the screen. One factor (screen height / design height)
// multiplies every position, size and font; one horizontal shift centres the design. Start-up scales
// everything once; scene loading scales only the images of a new place. Writes vergrößerungsfaktor.
#pragma once

#include <cstdint>

struct Game;

// imagesOnly 0 scales every control; any other value only the images. Throws RuntimeError when designSize
// is empty, not numeric or has a height of 0, before any control changed.
void scaleLayout(Game& g, int16_t imagesOnly);
// After a skin switch: scales bild and the buttons, labels and picture boxes the new skin built (elements
// above 0 of the skin arrays), as start-up scales them, so that the new skin fills the screen as the first one
// did. The fixed controls keep the scaling they got at start-up. Throws as scaleLayout does.
void scaleSkinElements(Game& g);
