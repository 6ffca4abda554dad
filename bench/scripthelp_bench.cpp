// The code box's help on a line of the longest length the game reads (254 characters): the checker's script
// check of it, as the findings under the box run it after a pause in typing, and its map, as the box draws it
// after every key. The demo is the game; its files are read once, as the code box keeps them while the
// script file stays as it is, and once more from the start, which a check after a store pays.
#include "benchsupport.h"
#include "check/gamefiles.h"
#include "check/scripts.h"
#include "editor/codehelp.h"
#include "editor/scriptmap.h"
#include "language/commands.h"
#include "toolkit/control.h"

#include <benchmark/benchmark.h>

namespace {

// Nine commands: branches, a special script, flags, a counter, an item, a sound, an object taken away.
QString longLine()
{
    QString line = QStringLiteral("Mult9;wenn|bflag-|4|extrKerzeAn|mesgDie Kerze brennt schon.;bflg%3%True;cflg%7%+;"
                                  "inv+Schlüssel;playplatsch;wenn|cflag>2|7|lade05|nix;unlo%3%805;extrHütteLicht;mesg");
    while (line.size() < 254)
        line += u'x';
    return line;
}

const ScriptSite kSite{inScript(QStringLiteral("02"), QStringLiteral("Aktion3")), QStringLiteral("02"), false,
                       QStringLiteral("p:02")};

void checkOfALine(benchmark::State& state)
{
    const GameFiles files(QStringLiteral(FABELKRAFT_DEMO_GAME));
    const QString line = longLine();
    checkScriptText(gameCommands(), files, kSite, line); // the files as the code box keeps them
    qsizetype found = 0;
    for (auto _ : state)
        found = checkScriptText(gameCommands(), files, kSite, line).size();
    state.counters["findings"] = double(found);
    state.counters["characters"] = double(line.size());
}

void checkOfALineWithFreshFiles(benchmark::State& state)
{
    const QString line = longLine();
    for (auto _ : state) {
        const GameFiles files(QStringLiteral(FABELKRAFT_DEMO_GAME));
        benchmark::DoNotOptimize(checkScriptText(gameCommands(), files, kSite, line));
    }
}

void looksOfALine(benchmark::State& state)
{
    const QString line = longLine();
    qsizetype spans = 0;
    for (auto _ : state)
        spans = scriptSpans(gameCommands(), line).size();
    state.counters["spans"] = double(spans);
}

} // namespace

BENCHMARK(checkOfALine)->Unit(benchmark::kMicrosecond);
BENCHMARK(checkOfALineWithFreshFiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(looksOfALine)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
