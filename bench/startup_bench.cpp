// The phases of the program's start with the demo game and the real widgets (Qt's offscreen platform), in
// the order main() runs them. Every start runs in a process of its own, as the program's does, so that each
// pays what only a first start pays (plugins, fonts, the style); the process reports the time of each phase:
// - application: the QApplication;
// - controls: the game with a widget for every fixed control of the window (the pictures of the first
//   screen decoded meanwhile on other threads);
// - window: the skin built, the Bild area, the achievement box and the scaling (buildWindow);
// - firstPlace: the start script and place 01 (startFirstPlace), its music fade off;
// - firstFrame: the window shown and painted once.
// The media players are made after the first frame and are in none of the phases. bench/screen/measure.sh
// times the whole start in the real program, launch to picture on the screen.
#include "app/events.h"
#include "editor/editorevents.h"
#include "app/startup.h"
#include "benchgame.h"
#include "game/game.h"
#include "language/commands.h"
#include "toolkit/qt/formview.h"
#include "toolkit/qt/qtplatform.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum Phase { Application, Controls, Window, FirstPlace, FirstFrame, kPhases };
using Times = std::array<double, kPhases>; // seconds

QString& gameFolder()
{
    static QString folder;
    return folder;
}

// The start in this (child) process, with the time of each phase.
Times start(int argc, char** argv)
{
    using Clock = std::chrono::steady_clock;
    Times times{};
    Clock::time_point begin = Clock::now();
    auto done = [&](Phase phase) {
        const Clock::time_point now = Clock::now();
        times[phase] = std::chrono::duration<double>(now - begin).count();
        begin = now;
    };
    QApplication app(argc, argv);
    done(Application);
    decodeFirstPicturesAhead(gameFolder(), QGuiApplication::primaryScreen()->geometry().size());
    QtPlatform platform;
    Game g(platform, gameCommands(), gameFolder());
    wireEvents(g, &editorEvents());
    done(Controls);
    buildWindow(g);
    g.startingUp = false;
    done(Window);
    startFirstPlace(g);
    platform.handBack();
    done(FirstPlace);
    QWidget* window = platform.viewOf(g.frmMain)->window();
    window->show();
    window->grab();
    done(FirstFrame);
    return times;
}

Times startInChild()
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        char name[] = "startup_bench";
        char* argv[] = {name, nullptr};
        const Times times = start(1, argv);
        const ssize_t written = write(channel[1], times.data(), sizeof times);
        _exit(written == sizeof times ? 0 : 1);
    }
    close(channel[1]);
    Times times{};
    const ssize_t got = read(channel[0], times.data(), sizeof times);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return got == sizeof times ? times : Times{};
}

void phase(benchmark::State& state, Phase measured)
{
    for (auto _ : state) {
        const Times times = startInChild();
        if (times[FirstFrame] <= 0) {
            state.SkipWithError("the start failed");
            return;
        }
        state.SetIterationTime(times[measured]);
    }
}

void application(benchmark::State& state) { phase(state, Application); }
void controls(benchmark::State& state) { phase(state, Controls); }
void window(benchmark::State& state) { phase(state, Window); }
void firstPlace(benchmark::State& state) { phase(state, FirstPlace); }
void firstFrame(benchmark::State& state) { phase(state, FirstFrame); }

} // namespace

BENCHMARK(application)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(controls)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(firstPlace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(firstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    // The demo game with its music fade off: a fade would make the first place last half a second.
    QTemporaryDir folder;
    gameFolder() = folder.path();
    if (!folder.isValid() || !benchgame::copyFolder(QStringLiteral(FABELKRAFT_DEMO_GAME), folder.path()))
        return 1;
    QFile config(folder.path() + QStringLiteral("/config.ini"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    config.write("[Skin]\r\nSkin=wald\r\n[Optionen]\r\nMusicFade=False\r\n");
    config.close();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
