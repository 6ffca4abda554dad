// The editor's writes on script files of 1, 10 and 20 MB, each beside cp of the same file: deleting an
// Image of the place on screen (the renumbering of its twenty Images and scripts, one replacement of the
// file, the place loaded again), a store of one script (as the code panel stores it) and an undo of a
// deletion (the file put back, the place loaded again). Every write goes through the edit history and the
// data layer's atomic replace, as in the editor. The script file is the demo's start with place 01 of
// twenty objects, padded with places of no meaning (benchgame.h); it is ASCII, so that nothing stops the
// encoding's check before the end of the file.
//
// cp runs as its own process (posix_spawn), so its time includes the process's start, as the "cp of the
// file" that an author would run does. Every editor write is flushed to the disk before it takes the file's
// name (a power cut never leaves half a script file), which cp does not do; cpAndFlush is the same copy
// flushed (dd with conv=fdatasync), the least any durable write of the file costs.
#include "app/startup.h"
#include "benchgame.h"
#include "benchsupport.h"
#include "data/profile.h"
#include "editor/deletion.h"
#include "editor/editorstate.h"
#include "game/game.h"
#include "language/commands.h"
#include "scene/scene.h"
#include "toolkit/headless/headless_platform.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kObjects = 20;

QByteArray placeWithObjects()
{
    QByteArray text = "[Start]\r\nStart=cflg%1%0\r\n[01]\r\nName=Die Lichtung\r\n";
    for (int n = 1; n <= kObjects; ++n) {
        text += "Image" + QByteArray::number(n) + "=0;0;True;" + QByteArray::number(30 + n) + ";" +
                QByteArray::number(40 + 20 * n) + ";1;1;False;aktionen\\stein.png;True;z.cur\r\n";
        text += "Aktion" + QByteArray::number(n) + "=mesgDer Stein Nummer " + QByteArray::number(n) + ".\r\n";
    }
    return text;
}

struct BenchGame {
    explicit BenchGame(qint64 size)
    {
        if (!folder.isValid() || !benchgame::copyFolder(QStringLiteral(FABELKRAFT_DEMO_GAME), folder.path()))
            qFatal("cannot write the benchmark game");
        QByteArray text = placeWithObjects();
        for (int k = 1; text.size() < size; ++k)
            text += benchgame::paddingPlace(k);
        benchsupport::writeFile(folder.filePath("data/skript.txt"), text);
        bytes = text.size();
        game = std::make_unique<Game>(platform, gameCommands(), folder.path());
        game->state.devMode = true;
        buildWindow(*game);
        game->startingUp = false;
        loadBild(*game, QStringLiteral("01"));
    }

    void deleteFirst()
    {
        game->state.selectedImage = 1;
        platform.answerNext(MsgResult::Ok);
        deleteSelectedImage(*game);
    }

    QTemporaryDir folder;
    HeadlessPlatform platform;
    std::unique_ptr<Game> game;
    qint64 bytes = 0;
};

BenchGame& benchGame(qint64 size)
{
    static std::map<qint64, std::unique_ptr<BenchGame>> games;
    auto& b = games[size];
    if (!b)
        b = std::make_unique<BenchGame>(size);
    return *b;
}

void counters(benchmark::State& state, const BenchGame& b)
{
    state.counters["MB"] = double(b.bytes) / (1 << 20);
    if (b.game->frmMain.elementCount(QStringLiteral("skinimage")) != kObjects + 1)
        state.SkipWithError("the place lost objects: a write went wrong");
}

void editorDeletion(benchmark::State& state)
{
    BenchGame& b = benchGame(state.range(0) << 20);
    for (auto _ : state) {
        b.deleteFirst();
        state.PauseTiming();
        undoScriptChange(*b.game);
        state.ResumeTiming();
    }
    counters(state, b);
}

void editorStore(benchmark::State& state)
{
    BenchGame& b = benchGame(state.range(0) << 20);
    int64_t i = 0;
    for (auto _ : state) {
        const QString script = QStringLiteral("mesgDer Stein sagt %1.").arg(++i);
        recordScriptChange(*b.game, QStringLiteral("Aktion 1 eingetragen"),
                           [&] { return writeIni(b.game->scriptFile(), "01", "Aktion1", script); });
    }
    counters(state, b);
}

void editorUndo(benchmark::State& state)
{
    BenchGame& b = benchGame(state.range(0) << 20);
    for (auto _ : state) {
        state.PauseTiming();
        b.deleteFirst();
        state.ResumeTiming();
        undoScriptChange(*b.game);
    }
    counters(state, b);
}

bool run(std::vector<QByteArray> arguments)
{
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) >= 0 &&
           status == 0;
}

void cpOfTheFile(benchmark::State& state)
{
    BenchGame& b = benchGame(state.range(0) << 20);
    const QByteArray from = QFile::encodeName(b.folder.filePath("data/skript.txt"));
    const QByteArray to = QFile::encodeName(b.folder.filePath("kopie.txt"));
    for (auto _ : state) {
        if (!run({"cp", from, to}))
            state.SkipWithError("cp failed");
    }
    state.counters["MB"] = double(b.bytes) / (1 << 20);
}

void cpAndFlush(benchmark::State& state)
{
    BenchGame& b = benchGame(state.range(0) << 20);
    const QByteArray from = "if=" + QFile::encodeName(b.folder.filePath("data/skript.txt"));
    const QByteArray to = "of=" + QFile::encodeName(b.folder.filePath("kopie.txt"));
    for (auto _ : state) {
        if (!run({"dd", from, to, "bs=1M", "conv=fdatasync", "status=none"}))
            state.SkipWithError("dd failed");
    }
    state.counters["MB"] = double(b.bytes) / (1 << 20);
}

} // namespace

BENCHMARK(cpOfTheFile)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(cpAndFlush)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(editorDeletion)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(editorStore)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(editorUndo)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv); }
