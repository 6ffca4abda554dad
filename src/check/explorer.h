// The search that plays a game by itself, for the checker's exploration (explore.h) and for the player's
// hints (hints.h): breadth first over the states of the game, from the fresh game or from a state of a game
// in play, trying every click a player can make in each, on a game of its own on the headless backend. The
// states are kept in a StateStore; a node adds how the search came there and where each click leads.
#pragma once

#include "check/explore.h"
#include "check/snapshot.h"
#include "check/statestore.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

class ExplorationPlatform;
struct ExplorationBox;
struct Game;

class Explorer {
public:
    Explorer(const CommandTable& commands, const GameFiles& files, const GameFacts& facts, const Findings& known,
             const QString& folder, const ExploreOptions& options);
    ~Explorer();

    // Starts the game as the program does; false, with the reason, when it does not start or its start ends
    // it. The search then begins at the fresh game, or at `from`, a state of a game in play.
    bool start(QString& why, const Snapshot* from = nullptr);
    // Explores until every state is explored or a bound is hit; with stopAtEnd, also once a state is
    // explored from which a click ends the game (the first such state is a nearest one).
    void run(bool stopAtEnd = false);

    // The checker's report of the search.
    ExploreResult result(const GameFacts& facts);

    int states() const { return store_.size(); }
    // "states" or "seconds" when a bound stopped the search, else "".
    const QString& stoppedBy() const { return stoppedBy_; }
    // The first state from which a click ends the game; -1 when none was explored.
    int firstEnd() const;
    // The state's click that ends the game.
    Step endStep(int index) const;
    bool ends(int index) const { return nodes_[size_t(index)].ends; }
    bool expanded(int index) const { return nodes_[size_t(index)].expanded; }
    Snapshot state(int index) const { return store_.snapshot(index); }
    bool achievementFlag(int index, int flag) const { return store_.achievementFlag(index, flag); }
    // The clicks from the start of the search to the state, and the states on the way (the start first).
    Walkthrough pathTo(int index) const;
    std::vector<int> chainTo(int index) const;

private:
    // How the search reached a state and where its clicks lead. A step is kept without its place and skin,
    // which are those of the state it is made in.
    struct PackedStep {
        uint32_t item = 0; // a text of the store
        int32_t waitMs = 0;
        int16_t object = 0;
        uint8_t kind = 0;
        uint8_t slot = 0;
        bool video = false;
    };
    struct Node {
        int32_t parent = -1;
        uint32_t firstEdge = 0; // the states one click leads to: edges_[firstEdge] on, edgeCount of them
        uint32_t edgeCount = 0;
        PackedStep step;        // the click from the parent
        PackedStep endStep;     // the first click from here that ends the game
        bool expanded = false;
        bool ends = false;
    };
    struct Outcome;

    std::vector<Step> stepsFrom(const Snapshot& s) const;
    Outcome perform(const Snapshot& s, const Step& step);
    void settle(Outcome& outcome);
    void expand(int index);
    int add(const Snapshot& state, int parent, const Step& step);
    void noteBoxes(int index, const Step* step, const std::vector<ExplorationBox>& boxes);
    PackedStep pack(const Step& step);
    Step unpack(const PackedStep& step, int madeIn) const;

    const GameFiles& files_;
    const Findings& known_;
    ExploreOptions options_;
    std::unique_ptr<ExplorationPlatform> platform_;
    std::unique_ptr<Game> game_;
    StateStore store_;
    std::vector<Node> nodes_;
    std::vector<int32_t> edges_;
    mutable QHash<QString, bool> itemsuche_;  // place (case-folded) -> it has an Itemsuche script
    mutable QHash<QString, bool> itemScript_; // item -> it has a script of its own
    QElapsedTimer clock_;
    QString stoppedBy_;
    QList<Finding> metWhilePlaying_;
    QSet<QString> metKeys_;
};
