// Granting achievements and the box's display time. An id that the achievement list does not know shows
// nothing and sets no flag (a game that names a missing achievement keeps going); an icon that cannot be
// loaded leaves the icon empty while heading, text and flag still come. The display time is the start-up
// skin's "Anzeigezeit" in seconds: 0 is a timer that never ticks, so the box stays until the next grant
// shows another; a time past the 65535 ms of the old 16-bit timers is honoured (held at the longest the
// window's timers count, about 24 days); where the value is missing, no number or negative, the box stays
// kDefaultDisplayTime.
#include "achievements/achievements.h"

#include "data/conversions.h"
#include "data/errors.h"
#include "data/fields.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "game/game.h"
#include "script/media.h"
#include "toolkit/picture.h"

#include <algorithm>

namespace {

constexpr int kDefaultDisplayTime = 3000; // ms

// The skin of start-up, named in config.ini, also after a skin switch.
QString startUpSkinFile(const Game& g)
{
    const QString skin = readIni(g.path(QStringLiteral("\\config.ini")), QStringLiteral("Skin"), QStringLiteral("Skin"));
    return g.path(QStringLiteral("\\skins\\") + skin + QStringLiteral(".fim"));
}

int displayTime(const Game& g)
{
    const QString text = readIni(startUpSkinFile(g), QStringLiteral("Achievement"), QStringLiteral("Anzeigezeit"));
    return commandTimeMs(text).value_or(kDefaultDisplayTime);
}

Picture achievementPicture(const Game& g, const QString& file)
{
    const QString real = resolveGamePath(g.path(QStringLiteral("\\data\\achievements\\") + file));
    if (file.isEmpty() || real.isEmpty())
        return {};
    try {
        return loadPicture(real);
    } catch (const RuntimeError&) {
        return {};
    }
}

// Steps shared by a grant and the test button: the display time counted from now, the box in front with the
// texts over the icon over the background, shown.
void showBox(Game& g)
{
    MainWindow& w = g.frmMain;
    w.achievementtimer.setInterval(displayTime(g));
    w.achievementtimer.setEnabled(false);
    w.achievementtimer.setEnabled(true);
    for (Control* c : {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4})
        w.bringToFront(*c);
    for (Control* c : {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4})
        c->setVisible(true);
}

} // namespace

void grantAchievement(Game& g, const QString& id)
{
    QString entry = readIni(g.path(QStringLiteral("\\data\\achievements\\verweise.dat")),
                            QStringLiteral("Achievements"), id);
    if (entry.isEmpty())
        return;
    MainWindow& w = g.frmMain;
    w.Picture4.setPicture(achievementPicture(g, getField(1, entry)));
    w.Label3.setCaption(getField(2, entry));
    w.Label4.setCaption(getField(3, entry));
    const QString told = w.Label4.caption().isEmpty() ? w.Label3.caption()
                                                      : w.Label3.caption() + QStringLiteral(" – ") + w.Label4.caption();
    g.aids.log.add(MessageLog::Kind::Achievement, told);
    const QString flag = getField(4, entry);
    if (isNumber(flag)) {
        const int n = int(roundToLong(std::clamp(toNumber(flag), -1.0, 1001.0)));
        const bool before = g.state.aflag[n];
        g.state.aflag.set(n, true); // outside 1 to 1000: none
        if (g.state.aflag.inRange(n))
            traceChange(g, QStringLiteral("Achievement-Merker"), n, truthText(before), truthText(true));
    }
    showBox(g);
}

void achievementTimerTick(Game& g)
{
    MainWindow& w = g.frmMain;
    w.achievementtimer.setEnabled(false);
    for (Control* c : {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4})
        c->setVisible(false);
}

void showTestAchievement(Game& g)
{
    MainWindow& w = g.frmMain;
    w.Picture4.setPicture(w.bild.picture());
    w.Label3.setCaption(QStringLiteral("Test"));
    w.Label4.setCaption(QStringLiteral("Test"));
    showBox(g);
    w.setFocus(w.skinbutton(0));
}
