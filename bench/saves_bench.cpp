// Saving and loading a full game: every flag of bflag, aflag and uflag set, every counter not 0, all twelve
// slots used. saveGame builds the slot file (about 30 KB) and replaces it; loadGame switches the skin (the
// window rebuilt, twelve slots painted), makes its 3,000-odd profile reads and loads the place again. The
// slot files are left alone for a few seconds before loadGame is measured, as a save is older than the
// session that loads it; saveThenLoad measures the other case, a load right after a save, when every read
// compares the just-written file byte for byte.
#include "benchsupport.h"
#include "data/gamepath.h"
#include "data/textfile.h"
#include "game/game.h"
#include "language/commands.h"
#include "items/inventory.h"
#include "saves/savefile.h"
#include "scene/scene.h"
#include "skin/skinbuilder.h"
#include "support/smallskin.h"
#include "toolkit/headless/headless_platform.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

const char* const kItems[] = {"Schlüssel", "Seil", "Karte", "Lampe", "Brief", "Münze",
                              "Stein", "Feder", "Buch", "Kerze", "Ring", "Flasche"};

QTemporaryDir& benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void writeText(const QString& relative, const QString& text)
{
    benchsupport::writeFile(benchFolder().filePath(relative), encodeWindows1252(text));
}

void writePicture(const QString& relative, int width, int height, const QColor& colour)
{
    benchsupport::writePicture(benchFolder().filePath(relative), width, height, colour);
}

// The game: one skin with the three menu buttons, the status line and twelve slots; place "07".
void writeGame()
{
    writeText("config.ini", "[Skin]\r\nSkin=haupt\r\n");
    writeText("skins/haupt.fim", smallSkinText(QStringLiteral("Haupt")));
    writeText("data/skript.txt", "[07]\r\nOnload=cflg%9%+\r\n");
    writePicture("data/bilder/07.jpg", 600, 400, QColor(10, 10, 80));
    for (const char* item : kItems)
        writePicture(QStringLiteral("data/objekte/%1.jpg").arg(QString::fromUtf8(item)), 32, 32, Qt::darkRed);
}

struct BenchGame {
    BenchGame() : game(platform, gameCommands(), benchFolder().path())
    {
        game.state.currentSkin = "haupt";
        loadSkinFile(game, "\\skins\\haupt.fim", 0, true, false);
        applyBildEntry(game, "haupt");
        loadBild(game, "07");
        game.startingUp = false;
        GameState& s = game.state;
        for (int i = 1; i <= 1000; ++i) {
            s.bflag.set(i, true);
            s.aflag.set(i, true);
            s.cflag.set(i, int16_t(i % 2 ? -i : i * 30));
        }
        for (int i = 800; i <= 900; ++i)
            s.uflag.set(i, true);
        for (const char* item : kItems)
            changeInventory(game, true, QString::fromUtf8(item));
    }

    HeadlessPlatform platform;
    Game game;
};

BenchGame& benchGame()
{
    static BenchGame g;
    return g;
}

// Saving over an existing slot, the overwrite question answered Yes.
void saveGameFull(benchmark::State& state)
{
    BenchGame& b = benchGame();
    for (auto _ : state) {
        b.platform.answerNext(MsgResult::Yes);
        saveGame(b.game, 1);
        b.platform.clearBoxes();
    }
    state.SetLabel(std::to_string(saveFileBytes(b.game.state).size()) + " bytes");
}

void saveFileBytesFull(benchmark::State& state)
{
    const GameState& s = benchGame().game.state;
    for (auto _ : state)
        benchmark::DoNotOptimize(saveFileBytes(s));
}

// Slot 2 was written before the pause, so its file is older than two seconds.
void loadGameFull(benchmark::State& state)
{
    BenchGame& b = benchGame();
    for (auto _ : state)
        loadGame(b.game, 2);
    if (b.game.state.inv[12].isEmpty() || !b.game.state.bflag[1000] || b.game.state.cflag[999] != -999)
        state.SkipWithError("the load did not bring the state back");
}

void saveThenLoad(benchmark::State& state)
{
    BenchGame& b = benchGame();
    for (auto _ : state) {
        b.platform.answerNext(MsgResult::Yes);
        saveGame(b.game, 3);
        b.platform.clearBoxes();
        loadGame(b.game, 3);
    }
}

// The game and two slots of it, then a pause: the slot files are older than the session that loads them.
void prepare()
{
    writeGame();
    BenchGame& b = benchGame();
    b.platform.answerNext(MsgResult::Yes);
    saveGame(b.game, 1);
    saveGame(b.game, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
}

} // namespace

BENCHMARK(saveGameFull)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(saveFileBytesFull)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(loadGameFull)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(saveThenLoad)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) { return benchsupport::runBenchmarks(argc, argv, prepare); }
