#include "script/status.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "game/game.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// The skin's normal colour of the line, or nothing while statusForeColor is no colour number.
std::optional<int32_t> normalColour(const Game& g)
{
    try {
        return toColour(g.state.statusForeColor);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// Length / 16 seconds, rounded half to even. Texts of 525 characters and more (only direct input can be
// that long) leave the 16-bit range the game's texts were timed in; they keep their time all the same, as
// the window's timers count far longer.
int automaticTime(const QString& text)
{
    return roundToLong(double(text.size()) / 16.0 * 1000.0);
}

} // namespace

int statusDisplayTime(const QString& text, int16_t seconds)
{
    if (seconds > 0)
        return int(seconds) * 1000;
    const int automatic = automaticTime(text);
    // Short texts get one extra second, so that a few words can still be read; the jump between 15 and 16
    // characters (1938 ms against 1000 ms) is what games were timed against.
    return automatic >= 1000 ? automatic : automatic + 1000;
}

int statusDisplayTime(const Game& g, const QString& text, int16_t seconds)
{
    const double time = double(statusDisplayTime(text, seconds)) * g.aids.textDuration;
    return std::max(1, roundToLong(std::min(time, double(INT32_MAX))));
}

void showStatus(Game& g, const QString& text, int16_t seconds)
{
    g.aids.log.add(MessageLog::Kind::Status, text);
    Control* line = g.frmMain.skinlabel(1);
    if (!line)
        return; // a skin without labels has no status line
    const std::optional<int32_t> normal = normalColour(g);
    if (g.state.statusColorChanged) {
        if (normal)
            line->setForeColor(*normal);
        g.state.statusColorChanged = false;
    }
    // A "txco" colour shows on this text only; the next text or the clearing tick takes it back.
    if (normal && line->foreColor() != *normal)
        g.state.statusColorChanged = true;
    line->setCaption(QStringLiteral(" ") + text);

    // Disabled and enabled again, so the time counts from now even while an earlier text is showing.
    Control& timer = g.frmMain.Timer1;
    timer.setInterval(statusDisplayTime(g, text, seconds));
    timer.setEnabled(false);
    timer.setEnabled(true);
}

void statusTimerTick(Game& g)
{
    g.frmMain.Timer1.setEnabled(false);
    if (Control* line = g.frmMain.skinlabel(1)) {
        line->setCaption(QString());
        if (const std::optional<int32_t> normal = normalColour(g))
            line->setForeColor(*normal);
    }
}

bool setStatusColour(Game& g, const QString& hexDigits)
{
    int32_t colour = 0;
    try {
        colour = toColour(QStringLiteral("&H") + hexDigits);
    } catch (const RuntimeError&) {
        return false;
    }
    if (Control* line = g.frmMain.skinlabel(1))
        line->setForeColor(colour);
    g.state.statusColorChanged = false;
    return true;
}
