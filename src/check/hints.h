// Hints for a player who is stuck, from the checker's own search: played from the player's state (on a game
// of its own, in a private copy of the game folder), the search finds a shortest way to the end; where the
// end can no longer be reached, to the nearest achievement still open; and where neither can, it says so.
// The hint is the way's first real step, told more plainly at each ask: the place where it is made, then the
// object, then the action. A click that only walks to another place is no real step: the walks are folded
// into the step they lead to, and the third hint names them as the way there.
//
// findHintWay runs on any thread (it reads only through the data layer and plays on the headless backend);
// hintText reads the names of places and objects from the game's script file.
#pragma once

#include <atomic>

#include "check/report.h"
#include "check/snapshot.h"

#include <QString>
#include <optional>

struct CommandTable;

struct HintBounds {
    int maxStates = 200000;
    double maxSeconds = 20;
    const std::atomic<bool>* cancel = nullptr; // stops the search as a bound does, from another thread
};

// The real step a hint is about, with the walks that lead to its place.
struct HintStep {
    Walkthrough walks;  // clicks that only change the place, in order
    Step step;
    // The state the step leads to; none when it ends the game.
    std::optional<Snapshot> after;
};

struct HintWay {
    enum class Goal {
        End,         // the way leads to the end
        Achievement, // the end cannot be reached from here; the way leads to the nearest open achievement
        Nothing,     // neither can be reached
        Bound,       // the search hit its bound before it found a way
        NotRun,      // the game cannot be played (it does not start, or no private copy could be made)
    };
    Goal goal = Goal::NotRun;
    bool gameHasEnd = true; // some script holds "ende"
    QString achievement;    // the achievement's id, for Goal::Achievement
    std::optional<HintStep> next;
    int statesExplored = 0;
};

HintWay findHintWay(const CommandTable& commands, const QString& gameFolder, const Snapshot& from,
                    const HintBounds& bounds = {});

// Whether two states are the same for a player's progress: everything but the music and how far a running
// interval list has come.
bool sameProgress(const Snapshot& a, const Snapshot& b);

// The hint of the given level (1: the place, 2: the object, 3: the action, with the way there) in German,
// or what the way says when it has no step. heldItem: the item the player holds on the pointer, "" for none.
QString hintText(const HintWay& way, int level, const QString& scriptFile, const QString& heldItem = {});
