/*
 * Converts between colour numbers and QColor, with a fixed table standing in for the system
 * colours. The two functions are inverses only for plain numbers from 0 to 0xFFFFFF.
 */
#include "toolkit/colour.h"

#include <array>

namespace {

// The shades of the system colours 0 to 30 as a default desktop shows them.
constexpr std::array<QRgb, 31> kSystemShades = {
    qRgb(200, 200, 200), qRgb(0, 0, 0),       qRgb(153, 180, 209), qRgb(191, 205, 219), qRgb(240, 240, 240),
    qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(180, 180, 180), qRgb(244, 247, 252), qRgb(171, 171, 171), qRgb(0, 120, 215),   qRgb(255, 255, 255),
    qRgb(240, 240, 240), qRgb(160, 160, 160), qRgb(109, 109, 109), qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(255, 255, 255), qRgb(105, 105, 105), qRgb(227, 227, 227), qRgb(0, 0, 0),       qRgb(255, 255, 225),
    qRgb(0, 0, 0),       qRgb(0, 102, 204),   qRgb(185, 209, 234), qRgb(215, 228, 242), qRgb(0, 120, 215),
    qRgb(240, 240, 240),
};

} // namespace

QColor colourFromNumber(int32_t number)
{
    // Unsigned, so that the high bit can be tested and masked off: 0x8000000F gives index 15, the
    // shade 240, 240, 240.
    const auto bits = static_cast<uint32_t>(number);
    if (bits & 0x80000000u) {
        const uint32_t index = bits & 0x7FFFFFFFu;
        return index < kSystemShades.size() ? QColor(kSystemShades[index]) : QColor(Qt::black);
    }
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

// Alpha is dropped and the result never exceeds 0xFFFFFF, so a system colour comes back as its
// plain shade.
int32_t colourNumber(const QColor& colour)
{
    return int32_t(colour.red() + 256 * colour.green() + 65536 * colour.blue());
}
