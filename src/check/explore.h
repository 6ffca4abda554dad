// Playing a game by itself: starting from a fresh game, the exploration tries every click a player can make
// on every state the game can reach, on the headless backend with the game's own code (start-up, the
// interpreter, scene loading, items, achievements): every click on every object that is there, every use of
// every carried item on every object, every item's own script, and waiting for the next step of a running
// interval. Videos count as ended and message boxes are answered with their first button, as a player
// would. States already seen are not explored again; the search goes breadth first, so the first way found
// to anything is a shortest one, and it stops at a bound of states and of time.
//
// The game is played on a private copy of its folder (skin switching parks the inventory in a file of the
// game folder), with its sounds, videos and music as empty files of the same names: the game's code only
// asks whether they are there. The game folder itself is never written to.
#pragma once

#include <atomic>

#include "check/facts.h"
#include "check/findings.h"
#include "check/report.h"

class GameFiles;
struct CommandTable;

struct ExploreOptions {
    int maxStates = 200000;
    double maxSeconds = 60;
    // Set from another thread, it stops the search at the next state as a bound does; nullptr for none.
    const std::atomic<bool>* cancel = nullptr;
};

struct ExploreResult {
    Exploration exploration;
    QList<Finding> findings; // what playing found: faults met while playing that the static checks missed,
                             // an end that cannot be reached, what remains unreached, the dead ends
};

ExploreResult explore(const CommandTable& commands, const GameFiles& files, const GameFacts& facts, const Findings& known,
                      const ExploreOptions& options);
