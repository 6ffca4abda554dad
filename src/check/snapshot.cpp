/*
 * Copies the changeable state of a running game into a plain value and writes such a value back,
 * so that a search can return to a state and try another action from there. capture() leaves the
 * game as it is and stores counters, objects and interval data only where they matter, which lets
 * equal situations compare equal. restore() overwrites the same parts and sets others, such as a
 * held item, to fixed values. A new part of the state has to be added to both.
 */
#include "check/snapshot.h"

#include "game/game.h"
#include "script/media.h"

#include <algorithm>

namespace {

const QString kSkinimage = QStringLiteral("skinimage");

template <typename Bits, typename Array>
void copyFlags(Bits& bits, const Array& array)
{
    // Arrays start at different numbers but bits at 0, so flag 800 of `uflag` goes to bit 0. The
    // bitset must be as large as the array's range, as its index operator checks nothing.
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

} // namespace

int16_t Snapshot::counter(int n) const
{
    // Pairs compare by number first, so the lowest possible value finds the entry of `n` whatever
    // its value is. This needs the list in rising order, as capture() builds it; a number not in
    // it is a counter at 0.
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
    // While no interval runs, these fields keep their defaults; otherwise leftovers of an old
    // interval would make two like states differ.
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
    // Counters at 0 are not in the snapshot, so the old values must be cleared first.
    state.cflag.clear();
    for (const auto& [n, value] : s.counters)
        state.cflag.set(n, value);
    for (int i = 1; i <= 12; ++i)
        state.inv.set(i, s.inv[size_t(i - 1)]);
    state.bagFull = false;
    state.afterVideoScript = QStringLiteral("kein");
    state.statusColorChanged = false;

    // The objects of the state left behind go first, or they could still be clicked; element 0
    // stays.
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
    // The length is set before the timer is switched on. A stopped timer may keep an old one,
    // since capture() ignores it then.
    if (s.interval)
        w.intervaltimer.setInterval(s.intervalMs);
    w.intervaltimer.setEnabled(s.interval);
}
