// The states a search has met, kept small enough that a search of hundreds of thousands of them fits in a
// few hundred bytes each. States share most of what they hold: the same place names, skins, music and items
// come back in every state, and so do the same sets of flags and the same objects. So every text is kept
// once and named by a number, and so is every distinct part of a state (its flags and counters, its
// inventory, its objects, its interval); a state is then seven numbers. Its key, which says which states are
// one and the same for the game (StateKeys), is five such numbers, and the store finds a state by it.
#pragma once

#include "check/snapshot.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Byte strings kept once each and named by a number; 0 names the empty one.
class InternedBytes {
public:
    InternedBytes();
    uint32_t id(std::string_view bytes);
    std::string_view bytes(uint32_t id) const { return values_[id]; }

private:
    std::deque<std::string> values_; // a deque never moves what it holds, so the views of the index stay good
    std::unordered_map<std::string_view, uint32_t> ids_;
};

// Texts kept once each and named by a number; 0 names the empty text.
class InternedTexts {
public:
    InternedTexts();
    uint32_t id(const QString& text);
    const QString& text(uint32_t id) const { return values_[id]; }

private:
    std::vector<QString> values_;
    QHash<QString, uint32_t> ids_;
};

// Which states are one and the same for the game: parts of the state that no script can ever look at (a flag
// nobody tests, a counter beyond the largest number it is compared with when it only ever goes up, the order
// of the items when every skin shows all twelve slots) are left out of the key.
class StateKeys {
public:
    explicit StateKeys(const GameFacts& facts);
    // The flags, achievements, Image flags and counters that scripts can tell apart, as bytes.
    std::string memory(const Snapshot& state) const;
    // The inventory as the numbers of its entries: all twelve slots where the order matters, else the filled
    // ones sorted.
    std::string items(const Snapshot& state, InternedTexts& texts) const;

private:
    // A counter that only ever goes up behaves alike at every value above the largest number it is compared
    // with, so those values count as one (ceiling); one that only goes down likewise below the smallest.
    struct Counter {
        int number;
        std::optional<int> ceiling;
        std::optional<int> floor;
    };
    std::vector<int> flags_;          // bflag numbers some condition tests
    std::vector<int> achievements_;   // aflag numbers of achievements or tested
    std::vector<int> imageFlags_;     // uflag numbers of Unload rules
    std::vector<Counter> counters_;   // counters some condition tests
    bool inventoryOrder_;
};

// A state as the store keeps it: numbers of texts (place, skin, music) and of parts (the rest).
struct PackedState {
    uint32_t place = 0, skin = 0, music = 0;
    uint32_t memory = 0;    // the flags, achievements, Image flags and counters
    uint32_t inventory = 0; // the twelve slots
    uint32_t objects = 0;
    uint32_t interval = 0;  // the running interval list, 0 for none
};

// What tells two states apart for the game, as StateKeys decides it: two states with equal keys are one.
struct StateKey {
    uint32_t place = 0;   // the place's id without regard to case
    uint32_t memory = 0;  // the flags, achievements, Image flags and counters that scripts can tell apart
    uint32_t items = 0;   // the inventory, in its order where that matters
    uint32_t objects = 0;
    uint32_t interval = 0;
    bool operator==(const StateKey&) const = default;
};

class StateStore {
public:
    explicit StateStore(const GameFacts& facts);

    // The key of a state, as StateKeys makes it.
    StateKey key(const Snapshot& state);
    // The number of the state kept under this key; -1 when there is none.
    int find(const StateKey& key) const;
    // Keeps a state that find() does not know yet; its number, counted from 0 in the order of adding.
    int add(const Snapshot& state, const StateKey& key);
    int size() const { return int(states_.size()); }

    Snapshot snapshot(int index) const;
    const QString& place(int index) const { return texts_.text(states_[size_t(index)].place); }
    const QString& skin(int index) const { return texts_.text(states_[size_t(index)].skin); }
    // The filled slots' entries (item name + ".jpg"), in slot order.
    QStringList items(int index) const;
    bool achievementFlag(int index, int flag) const;

    // Texts of the store, for what the caller keeps beside the states (the items of its steps).
    uint32_t textId(const QString& text) { return texts_.id(text); }
    const QString& text(uint32_t id) const { return texts_.text(id); }

private:
    void rehash(size_t buckets);
    size_t bucketOf(const StateKey& key) const;

    StateKeys keys_;
    InternedTexts texts_;
    InternedBytes parts_;
    std::vector<PackedState> states_;
    std::vector<StateKey> stateKeys_;
    std::vector<int32_t> table_; // open addressing: state numbers, -1 where free
};
