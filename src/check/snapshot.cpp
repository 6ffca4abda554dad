#include "check/snapshot.h"

#include "game/game.h"
#include "script/media.h"

#include <algorithm>

namespace {

const QString kSkinimage = QStringLiteral("skinimage");

template <typename Bits, typename Array>
void copyFlags(Bits& bits, const Array& array)
{
    for (int n = Array::first; n <= Array::last; ++n)
        bits[size_t(n - Array::first)] = array[n];
}

template <typename Bits, typename Array>
void putFlags(const Bits& bits, Array& array)
{
    array.clear();
    for (int n = Array::first; n <= Array::last; ++n)
        if (bits[size_t(n - Array::first)])
            array.set(n, true);
}

void appendText(QByteArray& key, const QString& text)
{
    key.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    key.append('\0').append('\0');
}

void appendNumber(QByteArray& key, int n) { key.append(reinterpret_cast<const char*>(&n), sizeof n); }

// The numbers a map of the facts holds, rising.
template <typename Value>
std::vector<int> numbersOf(const QMap<int, Value>& map)
{
    const QList<int> numbers = map.keys();
    return {numbers.begin(), numbers.end()};
}

} // namespace

int16_t Snapshot::counter(int n) const
{
    const auto it = std::lower_bound(counters.begin(), counters.end(), std::pair<int16_t, int16_t>(int16_t(n), INT16_MIN));
    return it != counters.end() && it->first == n ? it->second : 0;
}

Snapshot capture(const Game& g)
{
    const GameState& state = g.state;
    const MainWindow& w = g.frmMain;
    Snapshot s;
    s.place = state.currentBild;
    s.skin = state.currentSkin;
    s.music = state.currentMusic;
    copyFlags(s.bflag, state.bflag);
    copyFlags(s.aflag, state.aflag);
    copyFlags(s.uflag, state.uflag);
    for (int n = state.cflag.first; n <= state.cflag.last; ++n)
        if (state.cflag[n] != 0)
            s.counters.emplace_back(int16_t(n), state.cflag[n]);
    for (int i = 1; i <= 12; ++i)
        s.inv[size_t(i - 1)] = state.inv[i];
    for (int n : w.elementIndices(kSkinimage)) {
        const Control* c = w.skinimage(n);
        if (n > 0 && c->visible() && c->enabled())
            s.objects.push_back(int16_t(n));
    }
    s.interval = w.intervaltimer.enabled() && w.intervaltimer.interval() > 0;
    if (s.interval) {
        s.intervalScript = state.intervalScript;
        s.intervalStep = w.internummer;
        s.intervalMs = w.intervaltimer.interval();
    }
    return s;
}

void restore(Game& g, const Snapshot& s)
{
    GameState& state = g.state;
    MainWindow& w = g.frmMain;
    state.currentBild = s.place;
    state.currentSkin = s.skin;
    state.currentMusic = s.music;
    putFlags(s.bflag, state.bflag);
    putFlags(s.aflag, state.aflag);
    putFlags(s.uflag, state.uflag);
    state.cflag.clear();
    for (const auto& [n, value] : s.counters)
        state.cflag.set(n, value);
    for (int i = 1; i <= 12; ++i)
        state.inv.set(i, s.inv[size_t(i - 1)]);
    state.bagFull = false;
    state.afterVideoScript = QStringLiteral("kein");
    state.statusColorChanged = false;

    for (int n : w.elementIndices(kSkinimage))
        if (n > 0)
            w.unload(kSkinimage, n);
    for (int16_t n : s.objects) {
        Control& c = w.load(kSkinimage, n);
        c.setEnabled(true);
        c.setVisible(true);
    }
    w.Itempicture.setVisible(false);
    w.Itempicture.setTag(QString());
    w.Itembenutzung = false;
    w.geklicktesbild = 0;
    w.WindowsMediaPlayer1.setVisible(false);
    if (w.WindowsMediaPlayer1.playState() != PlayState::Stopped)
        w.WindowsMediaPlayer1.stop();

    // The music as it played in this state, at full volume, so that a place change fades exactly as it
    // did from here the first time.
    for (Control* timer : {&w.Timer1, &w.achievementtimer, &w.Fade})
        timer->setEnabled(false);
    if (s.music.isEmpty()) {
        w.Player.stop();
    } else {
        const QString file = mediaFilePath(g, QStringLiteral("\\data\\Hintergrundmusik\\") + s.music);
        if (w.Player.url() != file)
            w.Player.setUrl(file);
        w.Player.play();
    }
    w.Player.setVolume(100);

    state.intervalScript = s.intervalScript;
    w.internummer = s.intervalStep;
    if (s.interval)
        w.intervaltimer.setInterval(s.intervalMs);
    w.intervaltimer.setEnabled(s.interval);
}

StateKeys::StateKeys(const GameFacts& facts) : inventoryOrder_(facts.inventoryOrderMatters)
{
    flags_ = numbersOf(facts.flagsTested);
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
        Counter c{it.key(), std::nullopt, std::nullopt};
        if (use.raised && !use.lowered)
            c.ceiling = use.highest + 1;
        if (use.lowered && !use.raised)
            c.floor = use.lowest - 1;
        counters_.push_back(c);
    }
}

QByteArray StateKeys::key(const Snapshot& s) const
{
    QByteArray key;
    key.reserve(128);
    appendText(key, s.place.toCaseFolded());
    auto appendBits = [&](const auto& bits, const std::vector<int>& numbers, int first) {
        quint8 byte = 0;
        int used = 0;
        for (int n : numbers) {
            byte = quint8(byte << 1 | (bits[size_t(n - first)] ? 1 : 0));
            if (++used % 8 == 0) {
                key.append(char(byte));
                byte = 0;
            }
        }
        key.append(char(byte));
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
        appendNumber(key, value);
    }
    if (inventoryOrder_) {
        for (const QString& entry : s.inv)
            appendText(key, entry);
    } else {
        QStringList items;
        for (const QString& entry : s.inv)
            if (!entry.isEmpty())
                items.append(entry);
        items.sort();
        for (const QString& entry : items)
            appendText(key, entry);
    }
    key.append('\x01');
    for (int16_t n : s.objects)
        appendNumber(key, n);
    key.append('\x02');
    if (s.interval) {
        appendText(key, s.intervalScript);
        appendNumber(key, s.intervalStep);
        appendNumber(key, s.intervalMs);
    }
    return key;
}
