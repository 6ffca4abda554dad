// The edit history on a script file of about 5 MB: one entry written with and without the history around it
// (what the history adds: two reads of the file, two fingerprints, finding the changed stretch), and an
// undo followed by a redo. The counters say how large the file is and how many bytes the history keeps per
// step. No place is on screen, so undo and redo load none.
#include "benchsupport.h"
#include "data/profile.h"
#include "editor/editorstate.h"
#include "game/game.h"
#include "language/commands.h"
#include "toolkit/headless/headless_platform.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct BenchGame {
    QTemporaryDir folder;
    HeadlessPlatform platform;
    std::unique_ptr<Game> game;
    qsizetype fileSize = 0;
};

BenchGame& benchGame()
{
    static BenchGame b;
    if (b.game)
        return b;
    QByteArray text = "[01]\r\nImage1=0;0;True;10;20;1;1;False;aktionen\\a.png;True;0\r\n[Füllung]\r\n";
    for (int i = 0; i < 60000; ++i)
        text += "Eintrag" + QByteArray::number(i) + "=" + QByteArray(70, char('a' + i % 26)) + "\r\n";
    benchsupport::writeFile(b.folder.filePath("data/skript.txt"), text);
    b.fileSize = text.size();
    b.game = std::make_unique<Game>(b.platform, gameCommands(), b.folder.path());
    return b;
}

QString entry(int64_t i) { return QString("0;0;True;%1;20;1;1;False;aktionen\\a.png;True;0").arg(10 + i % 50); }

void writeWithoutHistory(benchmark::State& state)
{
    BenchGame& b = benchGame();
    int64_t i = 0;
    for (auto _ : state)
        writeIni(b.game->scriptFile(), "01", "Image1", entry(++i));
    state.counters["file bytes"] = double(b.fileSize);
}

void writeThroughHistory(benchmark::State& state)
{
    BenchGame& b = benchGame();
    int64_t i = 0;
    for (auto _ : state) {
        recordScriptChange(*b.game, "Position von Image 1 gespeichert", [&] {
            writeIni(b.game->scriptFile(), "01", "Image1", entry(++i));
            return true;
        });
    }
    const EditHistory& history = editHistory(*b.game);
    state.counters["file bytes"] = double(b.fileSize);
    state.counters["kept bytes per step"] = double(history.storedBytes) / double(history.undoSteps.size());
}

void undoThenRedo(benchmark::State& state)
{
    BenchGame& b = benchGame();
    recordScriptChange(*b.game, "Position von Image 1 gespeichert", [&] {
        writeIni(b.game->scriptFile(), "01", "Image1", entry(7));
        return true;
    });
    for (auto _ : state) {
        undoScriptChange(*b.game);
        redoScriptChange(*b.game);
    }
}

} // namespace

BENCHMARK(writeWithoutHistory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(writeThroughHistory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(undoThenRedo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
