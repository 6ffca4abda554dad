// Background music: each place names its piece, and a change of place that changes the piece fades the old
// one out and the new one in. Fade steps the volume of Player by one every 5 ms; the fade waits on the
// event loop, so the game stays alive (clicks, interval steps, the status line) while it fades, and the
// thread sleeps between the steps.
#include "script/media.h"

#include "data/profile.h"
#include "game/game.h"
#include "toolkit/platform.h"

namespace {

constexpr int kSilent = 0;
constexpr int kFull = 100;

// Read at every fade, so that editing config.ini takes effect at the next place change.
bool fadingIsOn(const Game& g)
{
    const QString setting = readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Optionen"),
                                    QStringLiteral("MusicFade"));
    return !setting.isEmpty() && setting != QStringLiteral("False");
}

// The player starts out stopped without any music. Only music that the game started and that was stopped
// since counts as stopped for a place change: otherwise the first place would never start its music.
bool musicWasStopped(const Control& player)
{
    return player.playState() == PlayState::Stopped && !player.url().isEmpty();
}

} // namespace

void fadeMusic(Game& g, bool out)
{
    if (!fadingIsOn(g))
        return;
    MainWindow& w = g.frmMain;
    const int target = out ? kSilent : kFull;
    w.FadeIn = !out;
    if (w.Player.volume() == target)
        return;
    w.Fade.setEnabled(true);
    // Only a fade ends Fade. Disabled short of the target, another fade has taken over meanwhile (a click
    // changed the place again and faded its own music in) and finished; waiting on would never end, and
    // stepping the volume back would silence the music that fade just started.
    g.platform.runEventsUntil([&] { return w.Player.volume() == target || !w.Fade.enabled(); });
    // An event meanwhile ended the game ("ende", quitting, the window closed): no tick comes any more, and
    // the place change that waits here, with the script that started it, must not go on.
    if (g.platform.ending())
        throw EndProgram{};
}

void fadeTick(Game& g)
{
    MainWindow& w = g.frmMain;
    Control& player = w.Player;
    player.setVolume(player.volume() + (w.FadeIn ? 1 : -1));
    if (player.volume() == kSilent || player.volume() == kFull)
        w.Fade.setEnabled(false);
}

void changeMusicForPlace(Game& g)
{
    const QString music = readIni(g.scriptFile(), g.state.currentBild, QStringLiteral("Hintergrundmusik"));
    if (music.isEmpty())
        return; // a place without music keeps what plays
    Control& player = g.frmMain.Player;
    if (musicWasStopped(player) || music.compare(g.state.currentMusic, Qt::CaseInsensitive) == 0)
        return;

    const int load = g.placeLoads;
    fadeMusic(g, true);
    if (g.placeLoads != load) {
        // A place that a click loaded during the fade has had its say on the music; the piece that plays
        // now is that place's, brought back to full volume if this fade took it down.
        fadeMusic(g, false);
        return;
    }
    player.stop();
    player.setUrl(mediaFilePath(g, QStringLiteral("\\data\\Hintergrundmusik\\") + music));
    g.state.currentMusic = music;
    player.play();
    fadeMusic(g, false);
}
