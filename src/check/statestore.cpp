/*
 * Turns a Snapshot into byte strings and numbers, and back again. For a new state a search calls
 * key(), then find(), and add() only when find() gives -1; snapshot() later rebuilds the state
 * from its number. Two encodings run side by side: the key drops or clamps what scripts cannot
 * tell apart, while the packed state keeps everything. Both draw their numbers from the same
 * texts_ and parts_ pools, so a number means something only within the store that gave it out.
 */
#include "check/statestore.h"

#include <QSet>
#include <algorithm>
#include <cstring>

namespace {

// Writes the number in the machine's own byte order, so the bytes are only fit to be read back by
// take() with the same type.
template <typename Number>
void put(std::string& out, Number n)
{
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

// Reads must follow the writes in type and order, since the bytes carry no marks of their own and
// nothing here checks the end. The copy through memcpy allows offsets that are not aligned for
// Number.
template <typename Number>
Number take(std::string_view bytes, size_t& at)
{
    Number n;
    std::memcpy(&n, bytes.data() + at, sizeof n);
    at += sizeof n;
    return n;
}

// The numbers of the set flags: a count, then the numbers.
template <typename Bits>
void putSet(std::string& out, const Bits& bits, int first)
{
    const size_t countAt = out.size();
    // Holds the place of the count, which is known only after the loop; it is remembered as an
    // offset because appending may move the buffer.
    put<uint16_t>(out, 0);
    uint16_t count = 0;
    for (size_t i = bits._Find_first(); i < bits.size(); i = bits._Find_next(i)) {
        put<uint16_t>(out, uint16_t(int(i) + first));
        ++count;
    }
    std::memcpy(out.data() + countAt, &count, sizeof count);
}

// Only ever sets bits, so the set passed in has to start out clear.
template <typename Bits>
void takeSet(std::string_view bytes, size_t& at, Bits& bits, int first)
{
    const uint16_t count = take<uint16_t>(bytes, at);
    for (uint16_t k = 0; k < count; ++k)
        bits[size_t(take<uint16_t>(bytes, at) - first)] = true;
}

// The order bflag, aflag, uflag, counters is relied on by snapshot() and by achievementFlag(),
// which skips the first set to reach the second.
std::string packMemory(const Snapshot& s)
{
    std::string out;
    putSet(out, s.bflag, 1);
    putSet(out, s.aflag, 1);
    putSet(out, s.uflag, 800);
    put<uint16_t>(out, uint16_t(s.counters.size()));
    for (const auto& [n, value] : s.counters) {
        put<int16_t>(out, n);
        put<int16_t>(out, value);
    }
    return out;
}

std::string packObjects(const Snapshot& s)
{
    return std::string(reinterpret_cast<const char*>(s.objects.data()), s.objects.size() * sizeof(int16_t));
}

// Each step can be undone (a shifted xor, or a product with an odd number), so different inputs
// never give the same result; collisions come only from cutting the hash down to a bucket.
uint64_t mix(uint64_t x)
{
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    return x ^ (x >> 33);
}

// The numbers a map of the facts holds, rising.
template <typename Value>
std::vector<int> numbersOf(const QMap<int, Value>& map)
{
    const QList<int> numbers = map.keys();
    return {numbers.begin(), numbers.end()};
}

} // namespace

InternedBytes::InternedBytes() { id({}); }

uint32_t InternedBytes::id(std::string_view bytes)
{
    if (const auto found = ids_.find(bytes); found != ids_.end())
        return found->second;
    const uint32_t next = uint32_t(values_.size());
    values_.emplace_back(bytes);
    // The view has to point into the kept string, not at the argument, whose bytes may be gone
    // after the call.
    ids_.emplace(std::string_view(values_.back()), next);
    return next;
}

InternedTexts::InternedTexts() { id(QString()); }

uint32_t InternedTexts::id(const QString& text)
{
    const auto found = ids_.constFind(text);
    if (found != ids_.constEnd())
        return *found;
    const uint32_t next = uint32_t(values_.size());
    values_.push_back(text);
    ids_.insert(text, next);
    return next;
}

StateKeys::StateKeys(const GameFacts& facts) : inventoryOrder_(facts.inventoryOrderMatters)
{
    flags_ = numbersOf(facts.flagsTested);
    // The set merges flags named by both sources; its order is arbitrary, so the list is sorted to
    // give each flag a fixed bit in the key.
    QSet<int> achievements;
    for (int flag : facts.achievementFlags)
        achievements.insert(flag);
    for (int flag : facts.achievementFlagsTested.keys())
        achievements.insert(flag);
    achievements_.assign(achievements.begin(), achievements.end());
    std::sort(achievements_.begin(), achievements_.end());
    imageFlags_ = numbersOf(facts.imageFlagsInRules);
    for (auto it = facts.counters.begin(); it != facts.counters.end(); ++it) {
        const CounterUse& use = it.value();
        if (!use.tested)
            continue;
        // With a highest compared number of 5, a counter that is only raised gets the ceiling 6,
        // so 6, 7 and 40 give one key. A counter that is both raised and lowered gets no bound, as
        // it may come back into the compared range.
        Counter c{it.key(), std::nullopt, std::nullopt};
        if (use.raised && !use.lowered)
            c.ceiling = use.highest + 1;
        if (use.lowered && !use.raised)
            c.floor = use.lowest - 1;
        counters_.push_back(c);
    }
}

// The lists are fixed at construction, so every key has the same length and layout and needs no
// counts or separators.
std::string StateKeys::memory(const Snapshot& s) const
{
    std::string key;
    auto appendBits = [&](const auto& bits, const std::vector<int>& numbers, int first) {
        uint8_t byte = 0;
        int used = 0;
        for (int n : numbers) {
            byte = uint8_t(byte << 1 | (bits[size_t(n - first)] ? 1 : 0));
            if (++used % 8 == 0) {
                key.push_back(char(byte));
                byte = 0;
            }
        }
        // Pushed even when no bits are left over: 10 numbers give two bytes, the second with the
        // last two bits at its low end, and 8 numbers give a full byte and a zero one.
        key.push_back(char(byte));
    };
    appendBits(s.bflag, flags_, 1);
    appendBits(s.aflag, achievements_, 1);
    appendBits(s.uflag, imageFlags_, 800);
    for (const Counter& c : counters_) {
        int value = s.counter(c.number);
        if (c.ceiling)
            value = std::min(value, *c.ceiling);
        if (c.floor)
            value = std::max(value, *c.floor);
        put<int32_t>(key, value);
    }
    return key;
}

std::string StateKeys::items(const Snapshot& s, InternedTexts& texts) const
{
    std::vector<uint32_t> ids;
    for (const QString& entry : s.inv)
        if (inventoryOrder_ || !entry.isEmpty())
            ids.push_back(texts.id(entry));
    if (!inventoryOrder_)
        std::sort(ids.begin(), ids.end()); // equal numbers are equal entries: any fixed order will do
    return std::string(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof(uint32_t));
}

// The bucket count must be a power of two, because bucketOf() masks with the size less one;
// doubling in add() keeps it so.
StateStore::StateStore(const GameFacts& facts) : keys_(facts) { rehash(1024); }

namespace {

// Unlike StateKeys::items(), this keeps every slot in its position, empty ones as 0.
std::string packInventory(const Snapshot& s, InternedTexts& texts)
{
    std::string out;
    for (const QString& entry : s.inv)
        put<uint32_t>(out, texts.id(entry));
    return out;
}

// No running interval gives the empty string, thus number 0; a running one always fills ten bytes
// and cannot be mistaken for it.
std::string packInterval(const Snapshot& s, InternedTexts& texts)
{
    std::string out;
    if (!s.interval)
        return out;
    put<uint32_t>(out, texts.id(s.intervalScript));
    put<int16_t>(out, s.intervalStep);
    put<int32_t>(out, s.intervalMs);
    return out;
}

} // namespace

StateKey StateStore::key(const Snapshot& s)
{
    StateKey key;
    // Folding case serves comparison only; add() keeps the place's own spelling under
    // PackedState::place.
    key.place = texts_.id(s.place.toCaseFolded());
    key.memory = parts_.id(keys_.memory(s));
    key.items = parts_.id(keys_.items(s, texts_));
    key.objects = parts_.id(packObjects(s));
    key.interval = parts_.id(packInterval(s, texts_));
    return key;
}

size_t StateStore::bucketOf(const StateKey& k) const
{
    // The inner mix keeps the words from cancelling out when both pairs hold equal numbers.
    const uint64_t h = mix((uint64_t(k.place) << 32 | k.memory) ^ mix(uint64_t(k.items) << 32 | k.objects) ^
                           mix(uint64_t(k.interval) + 0x9e3779b97f4a7c15ULL));
    return size_t(h) & (table_.size() - 1);
}

int StateStore::find(const StateKey& key) const
{
    // The walk ends because at least half the buckets are free, and since states are never
    // removed, a free bucket proves that the key is absent.
    for (size_t b = bucketOf(key);; b = (b + 1) & (table_.size() - 1)) {
        const int32_t index = table_[b];
        if (index < 0)
            return -1;
        if (stateKeys_[size_t(index)] == key)
            return index;
    }
}

void StateStore::rehash(size_t buckets)
{
    table_.assign(buckets, -1);
    for (size_t i = 0; i < stateKeys_.size(); ++i) {
        size_t b = bucketOf(stateKeys_[i]);
        while (table_[b] >= 0)
            b = (b + 1) & (table_.size() - 1);
        table_[b] = int32_t(i);
    }
}

int StateStore::add(const Snapshot& s, const StateKey& key)
{
    PackedState packed;
    packed.place = texts_.id(s.place);
    packed.skin = texts_.id(s.skin);
    packed.music = texts_.id(s.music);
    packed.memory = parts_.id(packMemory(s));
    packed.inventory = parts_.id(packInventory(s, texts_));
    // Taken over from the key, which holds these two parts in full; so the key must come from
    // key() of this store for this same state.
    packed.objects = key.objects;
    packed.interval = key.interval;
    states_.push_back(packed);
    stateKeys_.push_back(key);
    // The 513th state doubles 1024 buckets to 2048. The rehash already enters the new state, as
    // its key was pushed before, so only the other branch places it by hand.
    if (states_.size() * 2 > table_.size()) {
        rehash(table_.size() * 2);
    } else {
        size_t b = bucketOf(key);
        while (table_[b] >= 0)
            b = (b + 1) & (table_.size() - 1);
        table_[b] = int32_t(states_.size() - 1);
    }
    return int(states_.size()) - 1;
}

Snapshot StateStore::snapshot(int index) const
{
    const PackedState& p = states_[size_t(index)];
    Snapshot s;
    s.place = texts_.text(p.place);
    s.skin = texts_.text(p.skin);
    s.music = texts_.text(p.music);
    const std::string_view memory = parts_.bytes(p.memory);
    size_t at = 0;
    takeSet(memory, at, s.bflag, 1);
    takeSet(memory, at, s.aflag, 1);
    takeSet(memory, at, s.uflag, 800);
    const uint16_t counters = take<uint16_t>(memory, at);
    for (uint16_t k = 0; k < counters; ++k) {
        // Read in a statement of its own, because the order in which two arguments of one call are
        // evaluated is not fixed.
        const int16_t n = take<int16_t>(memory, at);
        s.counters.emplace_back(n, take<int16_t>(memory, at));
    }
    const std::string_view inventory = parts_.bytes(p.inventory);
    at = 0;
    for (QString& entry : s.inv)
        entry = texts_.text(take<uint32_t>(inventory, at));
    const std::string_view objects = parts_.bytes(p.objects);
    s.objects.resize(objects.size() / sizeof(int16_t));
    std::memcpy(s.objects.data(), objects.data(), objects.size());
    const std::string_view interval = parts_.bytes(p.interval);
    if (!interval.empty()) {
        at = 0;
        s.interval = true;
        s.intervalScript = texts_.text(take<uint32_t>(interval, at));
        s.intervalStep = take<int16_t>(interval, at);
        s.intervalMs = take<int32_t>(interval, at);
    }
    return s;
}

QStringList StateStore::items(int index) const
{
    QStringList out;
    const std::string_view inventory = parts_.bytes(states_[size_t(index)].inventory);
    // Number 0 is the empty text, so empty slots are read past and left out.
    for (size_t at = 0; at < inventory.size();)
        if (const uint32_t id = take<uint32_t>(inventory, at))
            out.append(texts_.text(id));
    return out;
}

bool StateStore::achievementFlag(int index, int flag) const
{
    const std::string_view memory = parts_.bytes(states_[size_t(index)].memory);
    size_t at = 0;
    // The right side runs first: with three numbers, take() moves at to 2, then 6 is added, and at
    // 8 the aflag count begins.
    at += sizeof(uint16_t) * take<uint16_t>(memory, at); // past the bflag numbers
    const uint16_t count = take<uint16_t>(memory, at);
    for (uint16_t k = 0; k < count; ++k)
        if (take<uint16_t>(memory, at) == flag)
            return true;
    return false;
}
