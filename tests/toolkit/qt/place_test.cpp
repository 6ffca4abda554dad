// A place change in real widgets: the widgets take the model's z-order (objects by number, the achievement
// box above them, images below buttons) as soon as the game hands control back, though they are restacked
// only once; the music fade sleeps between its steps instead of burning the thread; the media players are
// made only once the window has shown its first picture, and then take what the game gave them before.
#include "scene/scene.h"
#include "script/media.h"
#include "toolkit/qt/mediaview.h"
#include "toolkit/qt/qtgame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QWidget>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Five objects of place 01 lie over each other at the same spot; place 02 has three.
struct QtPlaceGame : QtGame {
    QtPlaceGame() : QtGame(QStringLiteral("[Optionen]\r\nMusicFade=True\r\n"))
    {
        QString script = "[01]\r\n";
        for (int n = 1; n <= 5; ++n)
            script += QStringLiteral("Image%1=0;0;True;100;100;1;1;False;aktionen\\o%1.png;True;0\r\n").arg(n);
        script += "[02]\r\n";
        for (int n = 1; n <= 3; ++n)
            script += QStringLiteral("Image%1=0;0;True;50;50;1;1;False;aktionen\\o%1.png;True;0\r\n").arg(n);
        folder.write("data/skript.txt", script);
        folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
        folder.writePicture("data/bilder/02.jpg", 600, 400, QColor(10, 80, 10));
        for (int n = 1; n <= 5; ++n)
            folder.writePicture(QStringLiteral("data/aktionen/o%1.png").arg(n), 40, 30, QColor::fromHsv(n * 60, 200, 200));
        start().startingUp = false;
    }

    // Back to front, as the widgets lie on the window.
    int stackPlace(const Control& c)
    {
        const QObjectList children = window()->children();
        return int(children.indexOf(widget(c)));
    }
};

void expectModelOrder(QtPlaceGame& t, int objects)
{
    MainWindow& w = t.game->frmMain;
    for (int n = 1; n < objects; ++n)
        EXPECT_LT(t.stackPlace(*w.skinimage(n)), t.stackPlace(*w.skinimage(n + 1))) << "object " << n;
    for (Control* box : {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4})
        EXPECT_GT(t.stackPlace(*box), t.stackPlace(*w.skinimage(objects))) << box->name().toStdString();
    EXPECT_GT(t.stackPlace(*w.skinbutton(1)), t.stackPlace(*w.Picture3.form().element("skinimage", objects)))
        << "images lie below buttons";
}

TEST(QtPlace, WidgetsTakeTheModelsOrderWhenTheGameHandsControlBack)
{
    QtPlaceGame t;
    // A click: the game runs inside the platform's delivery and hands control back at its end.
    t.platform.deliver([&] { loadBild(*t.game, QStringLiteral("01")); });
    expectModelOrder(t, 5);

    // The same place built again, and another: the new widgets lie as the model says, without an event
    // loop turn in between.
    t.platform.deliver([&] { loadBild(*t.game, QStringLiteral("01")); });
    expectModelOrder(t, 5);
    t.platform.deliver([&] { loadBild(*t.game, QStringLiteral("02")); });
    expectModelOrder(t, 3);
}

double threadCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// A fade in is a hundred steps of 5 ms on the event loop; between them the thread sleeps. A wait that polled
// would keep the thread busy for the whole fade.
TEST(QtPlace, TheMusicFadeSleepsBetweenItsSteps)
{
    QtPlaceGame t;
    Game& g = *t.game;
    g.frmMain.Player.setVolume(0);
    QElapsedTimer wall;
    wall.start();
    const double cpu = threadCpuSeconds();
    fadeMusic(g, false);
    const double busy = threadCpuSeconds() - cpu;
    const double waited = wall.elapsed() / 1000.0;
    EXPECT_EQ(g.frmMain.Player.volume(), 100);
    EXPECT_GE(waited, 0.4) << "a hundred steps of 5 ms";
    EXPECT_LT(busy, 0.25 * waited) << busy << " s of the thread's time in a wait of " << waited << " s";
}

TEST(QtPlace, TheMediaPlayersAreMadeAfterTheFirstPictureWithWhatTheGameGaveThem)
{
    QtPlaceGame t;
    Game& g = *t.game;
    FormView& view = *t.platform.viewOf(g.frmMain);
    const QString file = t.folder.write("data/hintergrundmusik/wald.mp3", "keine Musik");
    g.frmMain.Player.setVolume(37);
    g.frmMain.Player.setUrl(file);
    EXPECT_EQ(view.mediaOf(g.frmMain.Player), nullptr) << "nothing of the media framework before the window shows";
    EXPECT_EQ(view.mediaOf(g.frmMain.WindowsMediaPlayer1), nullptr);

    // The window shows and paints; soon after, and long before the players would be made without a picture
    // (two seconds), they are there.
    g.frmMain.setVisible(true);
    QElapsedTimer shown;
    shown.start();
    while (!view.mediaOf(g.frmMain.Player) && shown.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    MediaView* music = view.mediaOf(g.frmMain.Player);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->player().source(), QUrl::fromLocalFile(file));
    EXPECT_NE(view.mediaOf(g.frmMain.WindowsMediaPlayer1), nullptr);
    EXPECT_NE(t.widget(g.frmMain.WindowsMediaPlayer1), nullptr) << "the video area has its widget";
}

} // namespace
