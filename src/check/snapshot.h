// The state of a game between two clicks, as the exploration keeps it: the place and its objects that can be
// clicked, the flags, counters, Image flags, achievements and inventory, the skin, the music and a running
// interval list. capture() takes it from a running Game; restore() puts a Game back into it, so that every
// click the exploration tries starts from exactly the state it belongs to. restore() rebuilds no place: the
// objects are put back as plain clickable elements, which is all that clicking, "unlo" and the item
// commands look at; their pictures and positions do not change what a script does.
#pragma once

#include "check/facts.h"

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct Game;

struct Snapshot {
    QString place;
    QString skin;
    QString music;
    std::bitset<1000> bflag;   // flag n at n - 1
    std::bitset<1000> aflag;
    std::bitset<101> uflag;    // flag n at n - 800
    std::vector<std::pair<int16_t, int16_t>> counters; // the counters that are not 0, rising
    std::array<QString, 12> inv; // slot n at n - 1: the entry, item name + ".jpg"
    std::vector<int16_t> objects; // the objects of the place a player can click, rising
    bool interval = false;     // an interval list is running
    QString intervalScript;
    int16_t intervalStep = 0;
    int intervalMs = 0;

    int16_t counter(int n) const;
    bool operator==(const Snapshot&) const = default;
};

Snapshot capture(const Game& g);
void restore(Game& g, const Snapshot& state);
