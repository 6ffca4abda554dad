/*
 * Plays a game on a headless backend and searches its states breadth first. start() brings the
 * game up and stores the root, then run() takes the nodes in index order and expand() plays each
 * step that stepsFrom() finds: perform() restores the state, makes the step and lets it settle,
 * and add() gives a new outcome its node. nodes_ and store_ share one numbering and must grow
 * together. The tries run on the same Game, which is why each begins with restore(). result()
 * hands the graph to the analysis and turns indices back into click paths.
 */
#include "check/explorer.h"

#include "app/events.h"
#include "check/analysis.h"
#include "check/gamefiles.h"
#include "game/game.h"
#include "items/itemuse.h"
#include "scene/skinswitch.h"
#include "script/media.h"
#include "toolkit/headless/headless_platform.h"

#include <algorithm>

// A box the game showed during one try.
struct ExplorationBox {
    QString title;
    QString text;
    std::optional<RuntimeError> error; // the error the box tells of, with its place
};

// The headless backend as the exploration needs it: an end of the game ends one try, not the search, and
// the next try starts afresh; boxes are kept per try; sounds are not kept at all.
class ExplorationPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::messageBox;
    int messageBox(const QString& text, int buttons, MsgIcon icon, const QString& title) override
    {
        boxes.push_back(ExplorationBox{title, text, std::nullopt});
        const bool asks = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel;
        return asks ? MsgResult::Yes : MsgResult::Ok;
    }
    // Keeps the error itself beside its text, so that noteBoxes() can place the finding where the
    // error arose and not just at the step that led to it.
    int errorBox(const QString& text, const RuntimeError& error, const QString& title) override
    {
        boxes.push_back(ExplorationBox{title, text, error});
        return MsgResult::Ok;
    }
    void playSound(const QString&) override {}
    void endProgram(int) override { ended_ = true; }
    bool ending() const override { return ended_; }

    // Has to run before whatever is to be recorded; otherwise an end or a box left from earlier
    // would count for the new try.
    void beginTry()
    {
        ended_ = false;
        boxes.clear();
    }

    std::vector<ExplorationBox> boxes;

private:
    bool ended_ = false;
};

struct Explorer::Outcome {
    bool ended = false;
    bool video = false;
    Snapshot state;
    std::vector<ExplorationBox> boxes;
};

namespace {

// An inventory entry without its last four characters: "key.jpg" gives "key". qMin keeps chopped()
// within the length, so an entry shorter than four gives an empty name.
QString itemName(const QString& entry) { return entry.chopped(qMin<qsizetype>(entry.size(), 4)); }

// The entry whose script a step runs first, for a fault met on the way.
Location siteOf(const Step& step)
{
    switch (step.kind) {
    case Step::Kind::Click:
        return inScript(step.place, QStringLiteral("Aktion") + QString::number(step.object));
    case Step::Kind::UseItem:
        return inScript(step.place, QStringLiteral("Itemsuche"));
    case Step::Kind::ItemScript:
        return inScript(QStringLiteral("Items"), step.item);
    case Step::Kind::Wait:
        return inScript(step.place); // the interval may have been started anywhere
    }
    return inScript(step.place);
}

} // namespace

// files and known are kept as references and must outlive the explorer. game_ is built on
// *platform_, so platform_ has to stay declared before it, which also makes the game go first on
// destruction.
Explorer::Explorer(const CommandTable& commands, const GameFiles& files, const GameFacts& facts, const Findings& known,
                   const QString& folder, const ExploreOptions& options)
    : files_(files), known_(known), options_(options), platform_(std::make_unique<ExplorationPlatform>()),
      game_(std::make_unique<Game>(*platform_, commands, folder)), store_(facts)
{
    game_->aids.followed = false; // no player reads or highlights anything here
}

// Defined here because the header only declares the types behind platform_ and game_, and
// unique_ptr needs them complete to delete them.
Explorer::~Explorer() = default;

bool Explorer::start(QString& why, const Snapshot* from)
{
    clock_.start();
    platform_->beginTry();
    if (!startGame(*game_)) {
        why = platform_->ending() && platform_->boxes.empty() ? QStringLiteral("nicht möglich, das Start-Skript beendet das Spiel.")
                                                             : QStringLiteral("nicht möglich, das Spiel startet nicht.");
        return false;
    }
    Outcome first;
    settle(first);
    noteBoxes(-1, nullptr, first.boxes);
    if (first.ended) {
        why = QStringLiteral("nicht möglich, das Spiel endet gleich nach dem Start.");
        return false;
    }
    if (!from) {
        add(first.state, -1, Step{});
        return true;
    }
    // The slots and objects lie as the skin in play lays them out; a skin switch rebuilds the place.
    if (from->skin != game_->state.currentSkin && !from->skin.isEmpty())
        atBoundary(*game_, [&] { switchSkin(*game_, from->skin); });
    platform_->beginTry();
    // The state in play becomes node 0 in place of the fresh one, so paths are told from where the
    // player stands.
    add(*from, -1, Step{});
    return true;
}

// Every click a player can make here. An item is tried once per name, from its first slot; a place without
// Itemsuche only says the item's remark, which changes nothing, so its objects are not tried with items.
std::vector<Step> Explorer::stepsFrom(const Snapshot& s) const
{
    std::vector<Step> steps;
    for (int16_t n : s.objects)
        steps.push_back(Step{Step::Kind::Click, s.place, n, {}, 0, 0, false, s.skin});
    const QString placeKey = s.place.toCaseFolded();
    auto itemsuche = itemsuche_.find(placeKey);
    if (itemsuche == itemsuche_.end())
        itemsuche = itemsuche_.insert(placeKey, !files_.scriptValue(s.place, QStringLiteral("Itemsuche")).isEmpty());
    QStringList tried;
    for (int slot = 1; slot <= 12; ++slot) {
        const QString entry = s.inv[size_t(slot - 1)];
        if (entry.isEmpty() || tried.contains(entry))
            continue;
        tried.append(entry);
        const QString item = itemName(entry);
        auto own = itemScript_.find(item);
        if (own == itemScript_.end())
            own = itemScript_.insert(item, !files_.scriptValue(QStringLiteral("Items"), item).isEmpty());
        // Picking up such an item is the whole step, as perform() shows, so it is not combined
        // with the objects.
        if (*own) {
            steps.push_back(Step{Step::Kind::ItemScript, s.place, 0, item, slot, 0, false, s.skin});
            continue;
        }
        if (*itemsuche)
            for (int16_t n : s.objects)
                steps.push_back(Step{Step::Kind::UseItem, s.place, n, item, slot, 0, false, s.skin});
    }
    if (s.interval)
        steps.push_back(Step{Step::Kind::Wait, s.place, 0, {}, 0, s.intervalMs, false, s.skin});
    return steps;
}

// Videos end and the game settles; what it shows and where it stands is the outcome.
void Explorer::settle(Outcome& outcome)
{
    Game& g = *game_;
    Control& video = g.frmMain.WindowsMediaPlayer1;
    // Ending one video may start the next, hence the loop; a chain of three takes three rounds.
    // The limit of 16 keeps endless videos from hanging the search.
    for (int k = 0; k < 16 && !platform_->ending() && video.visible(); ++k) {
        outcome.video = true;
        if (!platform_->endMedia(video))
            atBoundary(g, [&] { videoDoubleClicked(g); });
    }
    outcome.ended = platform_->ending();
    outcome.boxes = std::move(platform_->boxes);
    platform_->boxes.clear();
    if (!outcome.ended)
        outcome.state = capture(g);
}

Explorer::Outcome Explorer::perform(const Snapshot& s, const Step& step)
{
    Game& g = *game_;
    // Restoring comes before beginTry(), so that boxes or an end it might bring about are not put
    // down to the step.
    restore(g, s);
    platform_->beginTry();
    switch (step.kind) {
    case Step::Kind::Click:
        platform_->mouseDown(*g.frmMain.skinimage(step.object), MouseButton::Left, 0, 0);
        break;
    case Step::Kind::UseItem:
        atBoundary(g, [&] { pickUpItem(g, step.slot); });
        // Picking up may leave Itembenutzung unset or end the game; the object is then not
        // clicked.
        if (g.frmMain.Itembenutzung && !platform_->ending())
            platform_->mouseDown(*g.frmMain.skinimage(step.object), MouseButton::Left, 0, 0);
        dropHeldItem(g);
        break;
    case Step::Kind::ItemScript:
        atBoundary(g, [&] { pickUpItem(g, step.slot); });
        break;
    case Step::Kind::Wait:
        platform_->advance(step.waitMs);
        break;
    }
    Outcome outcome;
    settle(outcome);
    return outcome;
}

// Shortens a step for storage: the item becomes a text id of the store, and place and skin are
// dropped. Slots run from 1 to 12 and fit the byte.
Explorer::PackedStep Explorer::pack(const Step& step)
{
    PackedStep p;
    p.item = store_.textId(step.item);
    p.waitMs = step.waitMs;
    p.object = int16_t(step.object);
    p.kind = uint8_t(step.kind);
    p.slot = uint8_t(step.slot);
    p.video = step.video;
    return p;
}

// madeIn has to be the state the step was made in, since place and skin are read from it: the
// parent for a node's step, the node itself for its endStep.
Step Explorer::unpack(const PackedStep& p, int madeIn) const
{
    return Step{Step::Kind(p.kind), store_.place(madeIn), p.object, store_.text(p.item), p.slot, p.waitMs, p.video,
                store_.skin(madeIn)};
}

// Returns the index of the state, old or new, or -1 when it is new and the bound is reached. A
// known state keeps its first parent, which in breadth-first order lies on a shortest path.
int Explorer::add(const Snapshot& state, int parent, const Step& step)
{
    const StateKey key = store_.key(state);
    if (const int found = store_.find(key); found >= 0)
        return found;
    if (store_.size() >= options_.maxStates) {
        stoppedBy_ = QStringLiteral("states");
        return -1;
    }
    Node node;
    node.parent = parent;
    node.step = pack(step);
    nodes_.push_back(node);
    return store_.add(state, key);
}

void Explorer::expand(int index)
{
    const Snapshot state = store_.snapshot(index);
    bool whole = true;
    std::vector<int32_t> edges;
    for (Step step : stepsFrom(state)) {
        Outcome outcome = perform(state, step);
        // Known only after the try; set before the step is packed, so that the walkthrough can
        // tell of the video.
        step.video = outcome.video;
        noteBoxes(index, &step, outcome.boxes);
        if (outcome.ended) {
            // Fetched anew here and after the loop, because add() may reallocate nodes_.
            Node& node = nodes_[size_t(index)];
            if (!node.ends)
                node.endStep = pack(step);
            node.ends = true;
            continue;
        }
        const int next = add(outcome.state, index, step);
        if (next < 0) {
            // A state that could not be stored leaves this node unexpanded, so the search cannot
            // pass as complete.
            whole = false;
            continue;
        }
        // Steps without effect and second ways to the same state give no edge: from node 4,
        // results 4, 7, 7, 9 leave 7 and 9.
        if (next != index && std::find(edges.begin(), edges.end(), next) == edges.end())
            edges.push_back(next);
    }
    Node& node = nodes_[size_t(index)];
    // A node's edges lie side by side because they are appended in one go: with 10 stored and 3
    // new ones, the node owns 10 to 12.
    node.firstEdge = uint32_t(edges_.size());
    node.edgeCount = uint32_t(edges.size());
    edges_.insert(edges_.end(), edges.begin(), edges.end());
    node.expanded = whole;
}

void Explorer::run(bool stopAtEnd)
{
    // nodes_ doubles as the queue: expand() appends to it and the size is read again each round,
    // so nearer states come first.
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (!stoppedBy_.isEmpty())
            return;
        // Checked only between states, so the last expansion may overrun the time. A cancel is
        // reported as "seconds" as well.
        if (clock_.elapsed() > options_.maxSeconds * 1000 || (options_.cancel && options_.cancel->load())) {
            stoppedBy_ = QStringLiteral("seconds");
            return;
        }
        expand(int(i));
        if (stopAtEnd && nodes_[i].ends)
            return;
    }
}

int Explorer::firstEnd() const
{
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].ends)
            return int(i);
    return -1;
}

// Meaningful only where ends(index) is true; otherwise it unpacks a default step.
Step Explorer::endStep(int index) const { return unpack(nodes_[size_t(index)].endStep, index); }

// A box the game showed while playing is a fault a player meets. Those that the static checks already
// reported (the same box, or an error at the same entry) are not reported again.
void Explorer::noteBoxes(int index, const Step* step, const std::vector<ExplorationBox>& boxes)
{
    const Location site = step ? siteOf(*step) : inScript(QStringLiteral("Start"), QStringLiteral("Start"));
    for (const ExplorationBox& box : boxes) {
        const QString key = boxKey(box.title, box.text);
        if (known_.predicts(key))
            continue;
        const Location at = box.error ? locationOf(*box.error, site) : locationOfBox(box.text, site);
        if (known_.hasErrorAt(at.section, at.entry))
            continue;
        const QString seen = at.section.toCaseFolded() + u'\n' + at.entry.toCaseFolded() + u'\n' + key;
        if (metKeys_.contains(seen))
            continue;
        metKeys_.insert(seen);
        Walkthrough way = index < 0 ? Walkthrough() : pathTo(index);
        if (step)
            way.append(*step);
        metWhilePlaying_.append(Finding{Severity::Error, at.file, at.section, at.entry, at.field,
                                        QStringLiteral("Beim Spielen erscheint die Meldung „") + at.cause +
                                            QStringLiteral("“."),
                                        way});
    }
}

std::vector<int> Explorer::chainTo(int index) const
{
    std::vector<int> chain;
    for (int i = index; i >= 0; i = nodes_[size_t(i)].parent)
        chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

Walkthrough Explorer::pathTo(int index) const
{
    Walkthrough way;
    // A step is stored in the child but was made in the parent, hence the parent's index for
    // unpack(). The root has no step, so its path is empty.
    for (int i = index; i >= 0 && nodes_[size_t(i)].parent >= 0; i = nodes_[size_t(i)].parent)
        way.prepend(unpack(nodes_[size_t(i)].step, nodes_[size_t(i)].parent));
    return way;
}

ExploreResult Explorer::result(const GameFacts& facts)
{
    std::vector<ExploredState> states;
    states.reserve(nodes_.size());
    // The spans point into edges_, which must stay unchanged until analyse() is done.
    for (const Node& node : nodes_)
        states.push_back(ExploredState{node.parent, std::span<const int32_t>(edges_.data() + node.firstEdge, node.edgeCount),
                                       node.expanded, node.ends});
    Analysis analysis = analyse(files_, facts, store_, states);

    ExploreResult out;
    Exploration& e = out.exploration;
    e.ran = true;
    e.states = int(nodes_.size());
    e.complete = stoppedBy_.isEmpty() && analysis.allExpanded;
    e.stoppedBy = stoppedBy_;
    // The time limit is also given when nothing stopped the search; stoppedBy tells whether a
    // bound was hit.
    e.bound = stoppedBy_ == u"states" ? options_.maxStates : options_.maxSeconds;
    e.seconds = clock_.elapsed() / 1000.0;
    e.places = analysis.places;
    e.items = analysis.items;
    e.achievements = analysis.achievements;
    for (auto it = analysis.firstAchievement.begin(); it != analysis.firstAchievement.end(); ++it)
        e.achievementWalkthroughs.insert(it.key(), pathTo(it.value()));
    e.endPresent = facts.endPresent;
    if (analysis.firstEnd >= 0) {
        e.endReachable = true;
        e.endWalkthrough = pathTo(analysis.firstEnd);
        e.endWalkthrough.append(endStep(analysis.firstEnd));
    }
    // At most 20 dead ends get a walkthrough; deadEndStates is passed on uncut.
    for (int index : analysis.deadEndEntries.mid(0, 20))
        e.deadEnds.append(DeadEnd{store_.place(index), pathTo(index)});
    e.deadEndStates = analysis.deadEndStates;
    out.findings = metWhilePlaying_;
    return out;
}
