// Place changes in the library, on the headless platform with the demo's skin at 1366 x 768: loadBild going
// back and forth between two places of n objects, each object with a picture of its own (see benchgame.h).
//
// - placeFirstVisit: every picture of the place is new to the program (the decoded pictures forgotten just
//   before), as on the first visit of a place. Its pictures are decoded on several threads: the wall time is what the
//   player waits, the CPU time the main thread's share.
// - placeLaterVisit: both places have been seen before and their files are unchanged.
// - placeFreshScript: places of 10 objects seen before, in a script file of 1 KB, 1 MB or 10 MB that was
//   written a moment before each change (as the editor writes it), so that its cached copy cannot be
//   trusted on the file's times alone.
#include "app/startup.h"
#include "benchgame.h"
#include "benchsupport.h"
#include "game/game.h"
#include "language/commands.h"
#include "scene/scene.h"
#include "toolkit/headless/headless_platform.h"
#include "toolkit/picture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <tuple>

namespace {

struct BenchGame {
    BenchGame(int objects, qint64 paddedTo) : objects(objects)
    {
        if (!folder.isValid() || !benchgame::writeGame(QStringLiteral(FABELKRAFT_DEMO_GAME), folder.path(), objects,
                                                       paddedTo))
            qFatal("cannot write the benchmark game");
        platform.setScreenPixels(1366, 768);
        game = std::make_unique<Game>(platform, gameCommands(), folder.path());
        buildWindow(*game);
        game->startingUp = false;
        loadBild(*game, QStringLiteral("01"));
        loadBild(*game, QStringLiteral("02"));
    }

    // The next place of the back and forth.
    void change()
    {
        next = 3 - next;
        loadBild(*game, QStringLiteral("0%1").arg(next));
    }

    QTemporaryDir folder;
    int objects;
    HeadlessPlatform platform;
    std::unique_ptr<Game> game;
    int next = 2;
};

// The games, made before the measurements start: a picture is kept decoded only once its file has stood
// still for two seconds, as every game's pictures have when it is played.
enum class Visit { First, Later, FreshScript };
constexpr int kObjectCounts[] = {1, 10, 100, 500};
constexpr qint64 kScriptSizes[] = {1 << 10, 1 << 20, 10 << 20};

std::map<std::tuple<Visit, int, qint64>, std::unique_ptr<BenchGame>>& games()
{
    static std::map<std::tuple<Visit, int, qint64>, std::unique_ptr<BenchGame>> all;
    return all;
}

BenchGame& benchGame(Visit visit, int objects, qint64 paddedTo = 0)
{
    auto& g = games()[{visit, objects, paddedTo}];
    if (!g)
        g = std::make_unique<BenchGame>(objects, paddedTo);
    return *g;
}

void makeGames()
{
    for (int objects : kObjectCounts) {
        benchGame(Visit::First, objects);
        benchGame(Visit::Later, objects);
    }
    for (qint64 size : kScriptSizes)
        benchGame(Visit::FreshScript, 10, size);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (auto& [key, game] : games()) {
        game->change();
        game->change();
    }
}

void checkObjects(benchmark::State& state, const BenchGame& b)
{
    if (b.game->frmMain.elementCount(QStringLiteral("skinimage")) != b.objects + 1)
        state.SkipWithError("the place was not built with all its objects");
}

void placeFirstVisit(benchmark::State& state)
{
    BenchGame& b = benchGame(Visit::First, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        forgetDecodedPictures();
        state.ResumeTiming();
        b.change();
    }
    checkObjects(state, b);
}

void placeLaterVisit(benchmark::State& state)
{
    BenchGame& b = benchGame(Visit::Later, int(state.range(0)));
    for (auto _ : state)
        b.change();
    checkObjects(state, b);
}

void placeFreshScript(benchmark::State& state)
{
    const qint64 size = state.range(0);
    BenchGame& b = benchGame(Visit::FreshScript, 10, size);
    for (auto _ : state) {
        state.PauseTiming();
        benchgame::writeScript(b.folder.path(), 10, size);
        state.ResumeTiming();
        b.change();
    }
    checkObjects(state, b);
}

} // namespace

BENCHMARK(placeFirstVisit)->Arg(1)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(placeLaterVisit)->Arg(1)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(placeFreshScript)->Arg(1 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, makeGames); }
