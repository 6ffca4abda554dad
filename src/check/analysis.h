// What the explored states tell once the search is over: which places, items and achievements were
// reached, the first (so a nearest) state of each achievement and of the end, and the dead ends: states
// from which the end can no longer be reached although it can be from the start, or, in a game whose end
// cannot be reached, states from which nothing new (no place, item or achievement not met on the way there)
// can be reached while something remains unreached. Only states whose whole future was explored are judged.
#pragma once

#include "check/explore.h"

#include <QList>
#include <QMap>
#include <cstdint>
#include <span>
#include <vector>

class GameFiles;
class StateStore;

// A state of the search by its number in the store, with how the search came there.
struct ExploredState {
    int parent;                       // -1 for the start
    std::span<const int32_t> next;    // the states one click leads to
    bool expanded;                    // every click from here was tried
    bool ends;                        // a click from here ends the game
};

struct Analysis {
    bool allExpanded = true;
    Reach places, items, achievements;
    QMap<QString, int> firstAchievement; // achievement id -> the first state that has it
    int firstEnd = -1;                   // the first state from which a click ends the game
    QList<int> deadEndEntries;           // dead ends whose way there passes no other dead end, nearest first
    int deadEndStates = 0;
};

// states in the order of the search (breadth first), parents before their children, numbered as in the store.
Analysis analyse(const GameFiles& files, const GameFacts& facts, const StateStore& store,
                 const std::vector<ExploredState>& states);

// The findings of playing: an end that cannot be reached (an error), what remains unreached and the dead ends
// (warnings), unless the static checks already said so.
void addPlayFindings(const GameFiles& files, const GameFacts& facts, const Findings& known, ExploreResult& result);
