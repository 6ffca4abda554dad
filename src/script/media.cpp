// The blocking pause of "wait". The other media procedures live in interval.cpp, sound.cpp, video.cpp and
// music.cpp.
#include "script/media.h"

#include "data/conversions.h"
#include "game.h"

// "wait" blocks the whole program, as games expect: nothing repaints or reacts until it is over, and the
// ticks and clicks that fall due meanwhile are handled afterwards. A time past the 32-bit milliseconds is
// held at the longest.
bool waitSeconds(Game& g, const QString& seconds)
{
    if (!isNumber(seconds))
        return false;
    const double ms = toNumber(seconds) * 1000.0;
    if (ms < 0)
        return false;
    g.platform.sleep(ms >= double(INT32_MAX) ? INT32_MAX : roundToLong(ms));
    return true;
}
