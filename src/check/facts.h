// What the scripts of a game do with the game's memory, as the static checks find it: which flags,
// counters and Image flags they set and test, which places they load, which items they give and test,
// which achievements they grant, whether anything ends the game. The warnings come from it, and so does the
// exploration's knowledge of which parts of the game state can make a difference.
#pragma once

#include "check/findings.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <cstdint>
#include <limits>

struct CounterUse {
    bool raised = false;   // "cflg%n%+"
    bool lowered = false;  // "cflg%n%-"
    bool set = false;      // "cflg%n%<number>"
    bool tested = false;   // some "wenn|cflag..." compares it
    int lowest = std::numeric_limits<int>::max(); // the smallest and largest number it is compared with
    int highest = std::numeric_limits<int>::min();
};

struct GameFacts {
    QMap<int, Location> flagsSet;        // bflag set True (by "bflg" or a used item): where first
    QMap<int, Location> flagsTested;     // bflag tested by "wenn"
    QMap<int, Location> achievementFlagsTested; // aflag tested by "wenn"
    QMap<int, CounterUse> counters;
    QMap<int, Location> countersTested;
    QMap<int, Location> imageFlagsSet;   // uflag set by "unlo"
    QMap<int, Location> imageFlagsInRules; // uflag named by an Unload rule
    QMap<QString, Location> itemsGiven;  // by "inv+", in the order of the names
    QMap<QString, Location> itemsTested; // by "itmch" and "item"
    QSet<QString> achievementsGranted;   // ids, case-folded
    QSet<QString> specialsCalled;        // names of "Sonderaktionen", case-folded
    QSet<QString> skinsNamed;            // by "skin"
    // Which scripts lead where: from a node "p:<place>", "s:<special>" or "*" (the start script and the
    // item scripts, which belong to no place) to the places it loads ("p:...") and the specials it calls
    // ("s:..."), names case-folded.
    QMap<QString, QSet<QString>> links;
    bool endPresent = false;
    Location firstEnd;
    QMap<QString, int> achievementFlags; // achievement id -> its aflag number
    bool inventoryOrderMatters = false;  // a skin with fewer than twelve slots drops the items behind them
};
