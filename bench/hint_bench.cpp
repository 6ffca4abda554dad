// The time to a hint from every state of the demo game that the checker reaches: the checker's exploration
// of the demo gives its states, and for each one the hint search runs as the hint key runs it (the static
// check, the private copy, the game started and played from that state). Prints the median, the 90th
// percentile and the maximum, and the state that took longest. `hint_bench N` takes every N-th state only.
#include "benchsupport.h"

#include "check/explorer.h"
#include "check/findings.h"
#include "check/gamefiles.h"
#include "check/hints.h"
#include "check/privatecopy.h"
#include "check/staticcheck.h"
#include "language/commands.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

std::vector<Snapshot> demoStates(const QString& folder)
{
    const GameFiles files(folder);
    Findings findings;
    const StaticResult checked = checkStatically(gameCommands(), files, findings);
    PrivateCopy copy(folder);
    Explorer explorer(gameCommands(), files, checked.facts, findings, copy.path(), ExploreOptions{200000, 600});
    QString why;
    std::vector<Snapshot> states;
    if (!explorer.start(why))
        return states;
    explorer.run();
    for (int i = 0; i < explorer.states(); ++i)
        states.push_back(explorer.state(i));
    return states;
}

const char* goalName(HintWay::Goal goal)
{
    switch (goal) {
    case HintWay::Goal::End: return "end";
    case HintWay::Goal::Achievement: return "achievement";
    case HintWay::Goal::Nothing: return "nothing";
    case HintWay::Goal::Bound: return "bound";
    case HintWay::Goal::NotRun: return "not run";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int stride = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    const QString folder = QStringLiteral(FABELKRAFT_DEMO_GAME);
    const std::vector<Snapshot> states = demoStates(folder);
    if (states.empty()) {
        std::fprintf(stderr, "hint_bench: the demo game does not start\n");
        return 1;
    }
    std::vector<std::pair<double, size_t>> times;
    int goals[5] = {};
    for (size_t i = 0; i < states.size(); i += size_t(stride)) {
        QElapsedTimer clock;
        clock.start();
        const HintWay way = findHintWay(gameCommands(), folder, states[i]);
        times.emplace_back(clock.nsecsElapsed() / 1e6, i);
        ++goals[int(way.goal)];
    }
    std::vector<std::pair<double, size_t>> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) { return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))].first; };
    std::printf("hints from %zu of the demo's %zu states (every %d.)\n", times.size(), states.size(), stride);
    std::printf("  median %.0f ms, 90th percentile %.0f ms, maximum %.0f ms (state %zu, place %s)\n", at(0.5), at(0.9),
                sorted.back().first, sorted.back().second, qPrintable(states[sorted.back().second].place));
    for (int g = 0; g < 5; ++g)
        if (goals[g])
            std::printf("  %s: %d\n", goalName(HintWay::Goal(g)), goals[g]);
    return 0;
}
