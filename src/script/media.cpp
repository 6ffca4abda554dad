// The blocking pause of "wait". The other media procedures live in interval.cpp, sound.cpp, video.cpp and
// music.cpp.
#include "script/media.h"

#include "data/conversions.h"
#include "game/game.h"

#include <limits>

// Times above the 65535 ms of the old 16-bit timers are honoured as given: games wait minutes between
// interval steps. Past what the window's timers count (about 24 days) the time is held at that.
std::optional<int> commandTimeMs(const QString& seconds)
{
    if (!isNumber(seconds))
        return std::nullopt;
    const double ms = toNumber(seconds) * 1000.0;
    if (ms < 0)
        return std::nullopt;
    if (ms >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return roundToLong(ms);
}

// "wait" blocks the whole program, as games expect: nothing repaints or reacts until it is over, and the
// ticks and clicks that fall due meanwhile are handled afterwards.
bool waitSeconds(Game& g, const QString& seconds)
{
    const std::optional<int> ms = commandTimeMs(seconds);
    if (!ms)
        return false;
    g.platform.sleep(*ms);
    return true;
}
