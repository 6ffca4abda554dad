/*
 * Sends trace lines to two independent readers: the logging category and, in developer mode, the
 * game's own bounded log.
 */
#include "game/trace.h"

#include "game/game.h"

Q_LOGGING_CATEGORY(lcTrace, "fabelkraft.trace", QtInfoMsg)

bool tracing(const Game& g) { return g.state.devMode || lcTrace().isDebugEnabled(); }

void trace(Game& g, const QString& line)
{
    // Depths 0 and 1 both give no indent, depth 3 gives four blanks; qMax keeps the count from
    // going negative.
    const QString indented = QString(qMax(0, g.scriptDepth - 1) * 2, u' ') + line;
    if (lcTrace().isDebugEnabled())
        qCDebug(lcTrace).noquote() << indented;
    if (!g.state.devMode)
        return;
    TraceLog& log = g.trace;
    log.lines.push_back(indented);
    while (log.lines.size() > size_t(TraceLog::kKept))
        log.lines.pop_front();
    // Counts on after the size stays at kKept, so new lines still show.
    ++log.written;
}

void traceChange(Game& g, const QString& what, int number, const QString& before, const QString& after)
{
    if (!tracing(g))
        return;
    const QString name = what + u' ' + QString::number(number);
    trace(g, before == after ? name + QStringLiteral(" bleibt ") + after
                             : name + QStringLiteral(": ") + before + QStringLiteral(" → ") + after);
}

QString truthText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// removeAll takes out repeats too and returns how many it removed.
bool takeTraceArgument(QStringList& arguments) { return arguments.removeAll(QStringLiteral("--trace")) > 0; }

void switchTraceOn() { QLoggingCategory::setFilterRules(QStringLiteral("fabelkraft.trace.debug=true")); }
