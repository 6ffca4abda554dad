/*
 * Judges a finished search: what was reached, where first, and from which states the game can no
 * longer get on. Goals gives every place, item and achievement and the end a bit, and analyse
 * keeps three rows of such bits per state: what it holds itself, what was met on the way to it,
 * and what still lies ahead. The way there is gathered along the parents, the future along the
 * components of the state graph, and comparing the two finds the dead ends. addPlayFindings then
 * words the finished result as findings.
 */
#include "check/analysis.h"

#include "check/gamefiles.h"
#include "check/statestore.h"

#include <QHash>
#include <algorithm>
#include <cstdint>

namespace {

// Everything a player can reach, one bit each: the places, the items, the achievements and the end.
class Goals {
public:
    // Numbers the bits in a fixed order: places, items, achievements, the end. reach and
    // achievementBit count in the same order, so a new kind of goal has to be added in all of
    // them.
    Goals(const GameFiles& files, const GameFacts& facts)
    {
        for (const QString& id : files.places())
            places_.insert(id.toCaseFolded(), count_++);
        placeNames_ = files.places();
        for (auto it = facts.itemsGiven.begin(); it != facts.itemsGiven.end(); ++it) {
            items_.insert(it.key(), count_++);
            itemNames_.append(it.key());
        }
        for (const QString& id : files.achievements()) {
            achievementNames_.append(id);
            // An achievement without a known flag gets 0, which of() passes over, so it keeps its
            // bit but stays unreached.
            achievementFlags_.append(facts.achievementFlags.value(id, 0));
            ++count_;
        }
        end_ = count_++;
        // Rounded up to whole words: 64 goals fit in one word, 65 need two.
        words_ = (count_ + 63) / 64;
    }

    int words() const { return words_; }
    int end() const { return end_; }

    // The goals a state holds: its place, its items, its achievements, and the end when a click ends it.
    void of(const StateStore& store, int index, bool ends, uint64_t* bits) const
    {
        std::fill(bits, bits + words_, 0);
        set(bits, places_.value(store.place(index).toCaseFolded(), -1));
        // An entry is looked up without its last four characters; qMin keeps a shorter entry from
        // being cut by more than it has. What is not found gives -1, which set ignores.
        for (const QString& entry : store.items(index))
            set(bits, items_.value(entry.chopped(qMin<qsizetype>(entry.size(), 4)), -1));
        const int firstAchievement = int(places_.size() + items_.size());
        for (int i = 0; i < achievementFlags_.size(); ++i) {
            const int flag = achievementFlags_[i];
            // The range is tested first, so that the store is asked only for flags from 1 to 1000.
            if (flag >= 1 && flag <= 1000 && store.achievementFlag(index, flag))
                set(bits, firstAchievement + i);
        }
        if (ends)
            set(bits, end_);
    }

    // Bit 70, for example, is bit 6 of word 1; a negative number counts as not held.
    static bool has(const uint64_t* bits, int bit) { return bit >= 0 && (bits[bit / 64] >> (bit % 64) & 1); }

    // Splits names into reached and unreached by the bits.
    void reach(const uint64_t* bits, Reach& places, Reach& items, Reach& achievements) const
    {
        int bit = 0;
        for (const QString& name : placeNames_)
            (has(bits, bit++) ? places.reached : places.unreached).append(name);
        for (const QString& name : itemNames_)
            (has(bits, bit++) ? items.reached : items.unreached).append(name);
        for (const QString& name : achievementNames_)
            (has(bits, bit++) ? achievements.reached : achievements.unreached).append(name);
    }

    int achievementBit(int i) const { return int(places_.size() + items_.size()) + i; }
    const QStringList& achievementNames() const { return achievementNames_; }

private:
    static void set(uint64_t* bits, int bit)
    {
        if (bit >= 0)
            bits[bit / 64] |= uint64_t(1) << (bit % 64);
    }

    QHash<QString, int> places_;
    QHash<QString, int> items_;
    QStringList placeNames_, itemNames_, achievementNames_;
    QList<int> achievementFlags_;
    int count_ = 0;
    int end_ = 0;
    int words_ = 1;
};

// The strongly connected components of the state graph (Tarjan's algorithm, without recursion: games have
// long chains of states). Components come out successors first, so one pass can gather what each reaches.
std::vector<std::vector<int>> components(const std::vector<ExploredState>& states)
{
    // index is the order of discovery (-1: not visited yet), low the smallest index known to be
    // reachable within the open part of the graph. For 0 -> 1 -> 2 -> 1, state 2 gets low 1, so
    // {2, 1} comes out first and {0} after it.
    const int n = int(states.size());
    std::vector<int> index(size_t(n), -1), low(size_t(n), 0);
    std::vector<bool> onStack(size_t(n), false);
    std::vector<int> stack;
    std::vector<std::vector<int>> out;
    int counter = 0;
    // Stands in for a recursive call: edge is the next successor to try, so a state goes on where
    // it left off once a successor is done.
    struct Frame {
        int node;
        size_t edge;
    };
    for (int root = 0; root < n; ++root) {
        if (index[size_t(root)] >= 0)
            continue;
        std::vector<Frame> frames{{root, 0}};
        index[size_t(root)] = low[size_t(root)] = counter++;
        stack.push_back(root);
        onStack[size_t(root)] = true;
        while (!frames.empty()) {
            Frame& f = frames.back();
            const std::span<const int32_t> next = states[size_t(f.node)].next;
            if (f.edge < next.size()) {
                const int to = next[f.edge++];
                if (index[size_t(to)] < 0) {
                    index[size_t(to)] = low[size_t(to)] = counter++;
                    stack.push_back(to);
                    onStack[size_t(to)] = true;
                    // This may move the frames in memory and leave f dangling, so f is not used
                    // after it; the next round fetches it anew.
                    frames.push_back({to, 0});
                } else if (onStack[size_t(to)]) {
                    // Only a state still on the stack can belong to the same component; an edge
                    // into a finished one must not lower low.
                    low[size_t(f.node)] = std::min(low[size_t(f.node)], index[size_t(to)]);
                }
                continue;
            }
            const int node = f.node;
            frames.pop_back();
            // The step after a recursive call: what the finished state could reach, the state that
            // led to it can reach too.
            if (!frames.empty())
                low[size_t(frames.back().node)] = std::min(low[size_t(frames.back().node)], low[size_t(node)]);
            // Only the first discovered state of a component keeps low equal to its index; the
            // others wait on the stack until it takes them off.
            if (low[size_t(node)] != index[size_t(node)])
                continue;
            std::vector<int> component;
            int member = -1;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[size_t(member)] = false;
                component.push_back(member);
            } while (member != node);
            out.push_back(std::move(component));
        }
    }
    return out;
}

} // namespace

Analysis analyse(const GameFiles& files, const GameFacts& facts, const StateStore& store,
                 const std::vector<ExploredState>& states)
{
    Analysis a;
    const Goals goals(files, facts);
    const int w = goals.words();
    const size_t n = states.size();
    // One flat block per table, with w words for each state; row finds the start of a state's
    // words.
    std::vector<uint64_t> own(n * size_t(w)), future(n * size_t(w)), history(n * size_t(w)), reached(size_t(w), 0);
    auto row = [w](std::vector<uint64_t>& v, size_t i) { return v.data() + i * size_t(w); };

    for (size_t i = 0; i < n; ++i) {
        goals.of(store, int(i), states[i].ends, row(own, i));
        uint64_t* h = row(history, i);
        const uint64_t* o = row(own, i);
        const int parent = states[i].parent;
        for (int k = 0; k < w; ++k) {
            // Reads the parent's finished row, which is why parents must come before their
            // children in states.
            h[k] = o[k] | (parent >= 0 ? row(history, size_t(parent))[k] : 0);
            reached[size_t(k)] |= o[k];
        }
        a.allExpanded = a.allExpanded && states[i].expanded;
        // The states come breadth first, so the first match is also a nearest one; the same holds
        // for the achievements below.
        if (states[i].ends && a.firstEnd < 0)
            a.firstEnd = int(i);
        for (int k = 0; k < goals.achievementNames().size(); ++k) {
            const QString& id = goals.achievementNames()[k];
            if (!a.firstAchievement.contains(id) && Goals::has(o, goals.achievementBit(k)))
                a.firstAchievement.insert(id, int(i));
        }
    }
    goals.reach(reached.data(), a.places, a.items, a.achievements);

    // What each state can still reach, and whether all of that was explored.
    std::vector<bool> unknown(n, false);
    std::vector<int> component(n, -1);
    const std::vector<std::vector<int>> parts = components(states);
    for (size_t c = 0; c < parts.size(); ++c) {
        std::vector<uint64_t> bits(size_t(w), 0);
        bool open = false;
        // All members are numbered before any edge is followed. Otherwise an edge to a later
        // member would look like one leaving the component, and its still empty future would be
        // read.
        for (int member : parts[c])
            component[size_t(member)] = int(c);
        for (int member : parts[c]) {
            for (int k = 0; k < w; ++k)
                bits[size_t(k)] |= row(own, size_t(member))[k];
            // One state that was not fully tried leaves the future of the whole component open,
            // and through unknown that of every state leading into it.
            open = open || !states[size_t(member)].expanded;
            for (int to : states[size_t(member)].next) {
                if (component[size_t(to)] == int(c))
                    continue;
                // The successor's component came out earlier, so its future row is already
                // complete.
                for (int k = 0; k < w; ++k)
                    bits[size_t(k)] |= row(future, size_t(to))[k];
                open = open || unknown[size_t(to)];
            }
        }
        for (int member : parts[c]) {
            // Members of a component can all reach each other, so they share one future.
            std::copy(bits.begin(), bits.end(), row(future, size_t(member)));
            unknown[size_t(member)] = open;
        }
    }

    const bool endReachable = a.firstEnd >= 0;
    std::vector<bool> dead(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (unknown[i])
            continue;
        const uint64_t* f = row(future, i);
        const uint64_t* h = row(history, i);
        if (endReachable) {
            // The future includes the state's own bits, so a state from which a click ends the
            // game is not dead.
            dead[i] = !Goals::has(f, goals.end());
        } else {
            bool nothingNew = true, somethingLeft = false;
            for (int k = 0; k < w; ++k) {
                // With bits 0 and 1 met on the way, only bit 1 ahead and bits 0 to 2 reached
                // somewhere in the search, nothing new lies ahead while bit 2 is missing: a dead
                // end. Had the search reached only bits 0 and 1, the state would simply have seen
                // everything.
                nothingNew = nothingNew && (f[k] & ~h[k]) == 0;
                somethingLeft = somethingLeft || (reached[size_t(k)] & ~h[k]) != 0;
            }
            dead[i] = nothingNew && somethingLeft;
        }
        if (!dead[i])
            continue;
        ++a.deadEndStates;
        const int parent = states[i].parent;
        // Only the step from a living state into a dead one is an entry. The parent was judged
        // earlier in this loop; one with an unknown future counts as not dead.
        if (parent < 0 || !dead[size_t(parent)])
            a.deadEndEntries.append(int(i));
    }
    return a;
}

namespace {

// The dead ends a report lists: the nearest ones, each with its way there.
constexpr int kDeadEndsListed = 20;

} // namespace

// Changes result in place: findings are appended, and the list of dead ends in its exploration is
// shortened as well.
void addPlayFindings(const GameFiles& files, const GameFacts& facts, const Findings& known, ExploreResult& result)
{
    Exploration& e = result.exploration;
    QList<Finding>& out = result.findings;
    auto add = [&](Severity severity, const Location& at, const QString& message,
                   std::optional<Walkthrough> way = std::nullopt) {
        out.append(Finding{severity, at.file, at.section, at.entry, at.field, message, std::move(way)});
    };
    if (e.endPresent && !e.endReachable) {
        // Only a complete search proves that no way exists; a search that was cut short gives a
        // warning instead of an error.
        if (e.complete)
            add(Severity::Error, facts.firstEnd,
                QStringLiteral("Das Spiel lässt sich nicht beenden: kein Weg führt vom Start zu „ende“."));
        else
            add(Severity::Warning, facts.firstEnd,
                QStringLiteral("In den durchsuchten Zuständen wurde „ende“ nicht erreicht; die Suche war nicht vollständig."));
    }
    if (e.deadEnds.size() > kDeadEndsListed)
        e.deadEnds = e.deadEnds.mid(0, kDeadEndsListed);
    for (const DeadEnd& dead : e.deadEnds)
        add(Severity::Warning, inScript(dead.place),
            e.endReachable ? QStringLiteral("Sackgasse: auf diesem Weg ist das Ende nicht mehr zu erreichen.")
                           : QStringLiteral("Sackgasse: auf diesem Weg ist nichts Neues mehr zu erreichen."),
            dead.walkthrough);
    if (!e.complete)
        return; // what a partial search did not reach may still be reachable
    for (const QString& place : e.places.unreached) {
        // A place without a section of its own in the script is reported at its picture file.
        const Location at = files.script().hasSection(place)
                                ? inScript(place)
                                : Location{QStringLiteral("\\data\\bilder\\") + place + QStringLiteral(".jpg"), {}, {}, {}, {}, {}};
        // A fault already reported at this location is not followed by a second finding about the
        // same place.
        if (!known.reported(at))
            add(Severity::Warning, at, QStringLiteral("Beim Spielen wird dieser Ort nie erreicht."));
    }
    for (const QString& item : e.items.unreached)
        add(Severity::Warning, facts.itemsGiven.value(item),
            QStringLiteral("Beim Spielen kommt das Item ") + quoted(item) + QStringLiteral(" nie ins Inventar."));
    for (const QString& id : e.achievements.unreached) {
        const Location at{QStringLiteral("\\data\\achievements\\verweise.dat"), QStringLiteral("Achievements"), id, {}, {}};
        if (!known.reported(at))
            add(Severity::Warning, at, QStringLiteral("Beim Spielen ist dieses Achievement nie zu bekommen."));
    }
}
