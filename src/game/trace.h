// The trace: what the game does, one line at a time, for the author who wants to see why a puzzle does not
// work. Every script the game runs (with what started it), each of its commands with its fields, and each
// change of a flag, counter, Image flag or inventory slot. The lines go to the program's logging category
// "fabelkraft.trace", which is off unless the environment switches it on as every Qt program is switched
// (QT_LOGGING_RULES="fabelkraft.trace.debug=true") or the program is started with "--trace"; Qt then writes
// them to standard error. In developer mode the game also keeps the last lines for the editor's watch.
//
// A line is built only when someone reads it: callers ask tracing() first, so a player's game pays nothing.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>

Q_DECLARE_LOGGING_CATEGORY(lcTrace)

struct Game;

// The last lines, for developer mode.
struct TraceLog {
    static constexpr int kKept = 200;
    std::deque<QString> lines;
    uint64_t written = 0; // lines written since the start: tells a reader that something new came

    QStringList last() const { return QStringList(lines.begin(), lines.end()); }
};

// Whether a trace line would be read now: the category is on, or developer mode keeps the lines.
bool tracing(const Game& g);
// Writes a line, indented by the nesting of the running scripts.
void trace(Game& g, const QString& line);

// "Merker 12: False → True": a flag, counter or Image flag that a script or the author set, as it was and as
// it is now; "Merker 12 bleibt True" when it already was.
void traceChange(Game& g, const QString& what, int number, const QString& before, const QString& after);
QString truthText(bool value);

// The program's argument "--trace": true when it was given; it is taken off the arguments, so that the rest
// of the command line reads as without it.
bool takeTraceArgument(QStringList& arguments);
// Switches the category on, to standard error.
void switchTraceOn();
