// Colours of the toolkit: a colour is a colour number, red + 256 * green + 65536 * blue, as game files write
// it. A number with the high bit set (0x80000000 | n) names the system colour n instead (button face, window
// text, highlight, ...); the toolkit shows those in fixed shades, so the game looks the same on every desktop.
// Used by the model (picture boxes compose their background) and by the Qt backend.
#pragma once

#include <QColor>
#include <cstdint>

namespace SystemColour {
constexpr int32_t ScrollBar = int32_t(0x80000000);
constexpr int32_t Desktop = int32_t(0x80000001);
constexpr int32_t Window = int32_t(0x80000005);
constexpr int32_t WindowText = int32_t(0x80000008);
constexpr int32_t Highlight = int32_t(0x8000000D);
constexpr int32_t HighlightText = int32_t(0x8000000E);
constexpr int32_t ButtonFace = int32_t(0x8000000F);
constexpr int32_t ButtonText = int32_t(0x80000012);
}

// The colour a colour number stands for; an unknown system colour is black.
QColor colourFromNumber(int32_t number);
// The colour number of an opaque colour.
int32_t colourNumber(const QColor& colour);
