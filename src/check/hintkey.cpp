#include "check/hintkey.h"

#include "data/profile.h"
#include "game/game.h"
#include "saves/chooser.h"
#include "script/status.h"
#include "toolkit/events.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <chrono>
#include <thread>

namespace {

const QString kThinking = QStringLiteral("Ich denke nach…");
constexpr int kTickMs = 100;
constexpr int kThinkingAfterMs = 500;

// An answer the hint thread is working on; `way` is its own until `done` is set. `cancel` asks it to stop
// at the next state, when the game that asked goes away.
struct PendingHint {
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    HintWay way;
};

// One thread for every hint of the process, started at the first ask and kept until the process ends: the
// data layer keeps a cache of files for each thread that plays, and this one keeps its own warm. Never
// destroyed, as the thread it runs may still be waiting when the process ends.
class HintThread {
public:
    static HintThread& instance()
    {
        static HintThread* thread = new HintThread;
        return *thread;
    }

    void ask(std::function<HintWay()> search, const std::shared_ptr<PendingHint>& pending)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.emplace_back(std::move(search), pending);
        }
        wake_.notify_one();
    }

private:
    HintThread() { std::thread([this] { serve(); }).detach(); }

    void serve()
    {
        for (;;) {
            std::pair<std::function<HintWay()>, std::shared_ptr<PendingHint>> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return !jobs_.empty(); });
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                job.second->way = job.first();
            } catch (...) {
                job.second->way = HintWay{};
            }
            job.second->done.store(true, std::memory_order_release);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<std::function<HintWay()>, std::shared_ptr<PendingHint>>> jobs_;
};

} // namespace

struct HintSession {
    HintSearch search;
    HintBounds bounds;
    Control* timer = nullptr;
    // The ask being answered.
    std::shared_ptr<PendingHint> pending;
    Snapshot asked;
    QString heldItem;
    int waitedMs = 0;
    // The last hint given: its step, the state the step leads to and how plainly it was told.
    std::optional<Step> lastStep;
    std::optional<Snapshot> lastAfter;
    int lastLevel = 0;

    // A search still running for a game that goes away stops first: it must not outlive what it was asked
    // for, nor run on while the process takes itself apart.
    ~HintSession()
    {
        if (!pending)
            return;
        pending->cancel.store(true);
        while (!pending->done.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

namespace {

HintSession& session(Game& g)
{
    if (!g.hints)
        g.hints = std::make_shared<HintSession>();
    return *g.hints;
}

Control& hintTimer(Game& g)
{
    HintSession& s = session(g);
    if (!s.timer) {
        s.timer = &g.frmMain.add(ControlKind::Timer, QStringLiteral("Tippzeitgeber"));
        s.timer->setInterval(kTickMs);
        s.timer->setEnabled(false);
    }
    return *s.timer;
}

// The item on the pointer, by its name; "" when none is held.
QString heldItem(const Game& g)
{
    if (!g.frmMain.Itembenutzung)
        return {};
    const QString entry = g.state.inv.get(g.frmMain.Itempicture.tag().toInt());
    return entry.chopped(qMin<qsizetype>(entry.size(), 4));
}

bool sameStep(const Step& a, const Step& b)
{
    return a.kind == b.kind && a.place.compare(b.place, Qt::CaseInsensitive) == 0 && a.object == b.object &&
           a.item == b.item;
}

void ask(Game& g)
{
    HintSession& s = session(g);
    s.asked = capture(g);
    s.heldItem = heldItem(g);
    s.waitedMs = 0;
    s.pending = std::make_shared<PendingHint>();
    HintSearch search = s.search;
    HintBounds bounds = s.bounds;
    bounds.cancel = &s.pending->cancel;
    if (!search)
        search = [bounds](const CommandTable& commands, const QString& folder, const Snapshot& from) {
            return findHintWay(commands, folder, from, bounds);
        };
    const CommandTable& commands = g.commands;
    // The job holds the pending answer, whose cancel flag its bounds point at, for as long as it runs.
    HintThread::instance().ask([search, &commands, folder = g.programFolder, from = s.asked, pending = s.pending] {
        return search(commands, folder, from);
    }, s.pending);
    hintTimer(g).setEnabled(true);
}

// How plainly to tell the way's step: more plainly than before while it is the step told last and the
// player has not taken it, else from the start.
int levelFor(const HintSession& s, const HintWay& way)
{
    if (!way.next || !s.lastStep || !sameStep(way.next->step, *s.lastStep))
        return 1;
    if (s.lastAfter && sameProgress(s.asked, *s.lastAfter))
        return 1; // the same step once more, now that it was taken
    return std::min(s.lastLevel + 1, 3);
}

void answer(Game& g, const HintWay& way)
{
    HintSession& s = session(g);
    if (Control* line = g.frmMain.skinlabel(1); line && line->caption() == u' ' + kThinking)
        statusTimerTick(g);
    const int level = levelFor(s, way);
    if (way.next) {
        s.lastStep = way.next->step;
        s.lastAfter = way.next->after;
        s.lastLevel = level;
        ++g.state.hintsShown;
    } else {
        s.lastStep.reset();
        s.lastAfter.reset();
        s.lastLevel = 0;
    }
    g.platform.messageBox(hintText(way, level, g.scriptFile(), s.heldItem), MsgButtons::Ok, MsgIcon::None,
                          QStringLiteral("Tipp"));
}

void tick(Game& g)
{
    HintSession& s = session(g);
    if (!s.pending) {
        hintTimer(g).setEnabled(false);
        return;
    }
    if (!s.pending->done.load(std::memory_order_acquire)) {
        const bool wasShort = s.waitedMs < kThinkingAfterMs;
        s.waitedMs += kTickMs;
        if (wasShort && s.waitedMs >= kThinkingAfterMs)
            showStatus(g, kThinking, 30);
        return;
    }
    hintTimer(g).setEnabled(false);
    const HintWay way = std::move(s.pending->way);
    s.pending.reset();
    answer(g, way);
}

} // namespace

bool hintsEnabled(const Game& g)
{
    const QString setting = readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Optionen"), QStringLiteral("Tipps"));
    return setting.trimmed() != u"0";
}

bool hintKeyPressed(Game& g, Control* focus, const Event& e)
{
    if (e.keyCode != KeyCode::F1 || e.shift != ShiftMask::None || focus == &g.frmMain.Text1 || !hintsEnabled(g))
        return false;
    if (chooserOpen(g))
        return false; // the open chooser takes no key but Escape
    if (e.autoRepeat || hintPending(g) || g.frmMain.WindowsMediaPlayer1.visible())
        return true;
    ask(g);
    return true;
}

bool hintEvent(Game& g, Control& control, const Event& e)
{
    if (!g.hints || &control != g.hints->timer || e.type != EventType::Tick)
        return false;
    tick(g);
    return true;
}

void setHintSearch(Game& g, HintSearch search) { session(g).search = std::move(search); }

void setHintBounds(Game& g, const HintBounds& bounds) { session(g).bounds = bounds; }

bool hintPending(const Game& g) { return g.hints && g.hints->pending; }

bool hintAnswerWaiting(const Game& g)
{
    return hintPending(g) && g.hints->pending->done.load(std::memory_order_acquire);
}
