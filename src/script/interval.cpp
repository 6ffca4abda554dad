// Interval scripts: a list of steps that intervaltimer runs one per tick. Number steps only change the time
// to the following ticks and are used up within the tick that reaches them, so every tick runs exactly one
// script step; the list is over at its first empty step.
#include "script/media.h"

#include "data/conversions.h"
#include "data/fields.h"
#include "game/game.h"
#include "script/interpreter.h"

#include <limits>
#include <optional>

namespace {

constexpr QChar kStepSeparator = u'%';

// A list is refused whole when one of its times cannot be honoured, so that a running list never meets a
// time it cannot set halfway through.
bool timesAreValid(QString steps)
{
    for (int16_t n = 1; n < std::numeric_limits<int16_t>::max(); ++n) {
        const QString step = getPart(n, steps, kStepSeparator);
        if (step.isEmpty())
            return true;
        if (isNumber(step) && !commandTimeMs(step))
            return false;
    }
    return true;
}

} // namespace

bool isIntervalList(const QString& list)
{
    QString fields = list;
    if (!commandTimeMs(getPart(1, fields, kStepSeparator)))
        return false;
    return timesAreValid(fields.mid(fields.indexOf(kStepSeparator) + 1));
}

bool startInterval(Game& g, const QString& list)
{
    if (!isIntervalList(list))
        return false;
    QString fields = list;
    const std::optional<int> first = commandTimeMs(getPart(1, fields, kStepSeparator));
    // getPart has made the list end in "%", so the steps end in one too.
    const QString steps = fields.mid(fields.indexOf(kStepSeparator) + 1);

    g.state.intervalScript = steps;
    g.frmMain.internummer = 1;
    Control& timer = g.frmMain.intervaltimer;
    timer.setInterval(*first);
    timer.setEnabled(true);
    return true;
}

void intervalTick(Game& g)
{
    MainWindow& w = g.frmMain;
    for (;;) {
        const QString step = getPart(w.internummer, g.state.intervalScript, kStepSeparator);
        if (step.isEmpty() || w.internummer == std::numeric_limits<int16_t>::max()) {
            w.intervaltimer.setEnabled(false);
            return;
        }
        // internummer goes up before the step runs, not after it: a step that fails is not run again on
        // every later tick, and an "intr" started from within a step (which sets internummer to 1) begins
        // with its own first step instead of skipping it.
        ++w.internummer;
        if (!isNumber(step)) {
            runScript(g, step, 0, ScriptOrigin{{}, {}, QStringLiteral("Intervallschritt %1").arg(w.internummer - 1)});
            return;
        }
        const std::optional<int> ms = commandTimeMs(step);
        if (!ms) { // startInterval refuses such lists; a stray one ends here rather than failing every tick
            w.intervaltimer.setEnabled(false);
            return;
        }
        w.intervaltimer.setInterval(*ms);
    }
}

void stopInterval(Game& g) { g.frmMain.intervaltimer.setEnabled(false); }
