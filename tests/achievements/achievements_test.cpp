// Achievements: granting ("achi"), the box with its texts and icon, its display time from the start-up skin's
// "Anzeigezeit" (a German decimal comma), its z-order, the developer's test button, and the start-up skin's
// section still ruling after a skin switch.
#include "support/locale_scope.h"
#include "support/itemgame.h"

#include "achievements/achievements.h"
#include "app/events.h"
#include "editor/editorevents.h"
#include "saves/savefile.h"
#include "script/interpreter.h"
#include "scene/skinswitch.h"

#include <QLocale>
#include <algorithm>

using namespace itemgame;

namespace {

const QString kBoxKeys = "Picturebox=20;30;kasten.png;300;80\r\nIcon=10;20;64;64\r\nÜberschrift=80;5;200;20\r\n"
                         "Überschriftstyle=Tahoma;255;12\r\nText=80;30;200;40\r\nTextstyle=Tahoma;0;8\r\n";

// The skin text with its "Achievement" section completed by the box keys.
QString skinWithBox(int slotCount, const QString& caption, const QString& displayTime, const QString& keys = kBoxKeys)
{
    return skinText(slotCount, caption, displayTime) + keys;
}

struct AchievementWorld : ItemWorld {
    explicit AchievementWorld(const QString& displayTime = "2,5")
    {
        folder.write("skins/haupt.fim", skinWithBox(12, "Haupt", displayTime));
        folder.write("data/achievements/verweise.dat",
                     "[Achievements]\r\nSchatz=schatz.png;Reich!;Du hast den Schatz gefunden.;12\r\n"
                     "Karte=karte.png;Kartograf;Die Karte ist dein.;13\r\n");
        folder.writePicture("data/achievements/kasten.png", 30, 8, Qt::gray);
        folder.writePicture("data/achievements/schatz.png", 8, 8, Qt::yellow);
        folder.writePicture("data/achievements/karte.png", 8, 8, Qt::cyan);
    }

    void startWithBox()
    {
        start();
        layoutAchievementBox(g(), 0, true);
        wireEvents(g(), &editorEvents());
    }

    std::vector<Control*> box()
    {
        MainWindow& w = g().frmMain;
        return {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4};
    }
    // Whether all four are shown (true), all hidden (false); a mix fails the test.
    bool boxShown()
    {
        const auto b = box();
        const bool shown = b[0]->visible();
        for (Control* c : b)
            EXPECT_EQ(c->visible(), shown) << c->name().toStdString();
        return shown;
    }
    QString icon() { return g().frmMain.Picture4.picture().source.section('/', -1); }
};

struct AchievementTest : ::testing::Test {
    GermanLocale german;
};

TEST_F(AchievementTest, AGrantShowsTheBoxForTheDisplayTimeAndSetsTheFlag)
{
    AchievementWorld t;
    t.startWithBox();
    EXPECT_FALSE(t.boxShown());

    runScript(t.g(), "achiSchatz", 0);

    EXPECT_TRUE(t.g().state.aflag[12]);
    EXPECT_EQ(t.icon(), "schatz.png");
    EXPECT_EQ(t.g().frmMain.Label3.caption(), "Reich!");
    EXPECT_EQ(t.g().frmMain.Label4.caption(), "Du hast den Schatz gefunden.");
    EXPECT_TRUE(t.boxShown());
    EXPECT_EQ(t.g().frmMain.achievementtimer.interval(), 2500) << "2,5 seconds on a German system";
    EXPECT_TRUE(t.g().frmMain.achievementtimer.enabled());

    t.platform().advance(2499);
    EXPECT_TRUE(t.boxShown());
    t.platform().advance(1);
    EXPECT_FALSE(t.boxShown());
    EXPECT_FALSE(t.g().frmMain.achievementtimer.enabled());
    EXPECT_TRUE(t.g().state.aflag[12]) << "the flag outlives the box";
    EXPECT_TRUE(t.platform().boxes().empty());
}

TEST_F(AchievementTest, ASecondGrantReplacesTheBoxAndCountsTheTimeAfresh)
{
    AchievementWorld t;
    t.startWithBox();
    runScript(t.g(), "achiSchatz", 0);
    t.platform().advance(2000);
    runScript(t.g(), "achiKARTE", 0); // ids match without regard to case

    EXPECT_EQ(t.icon(), "karte.png");
    EXPECT_EQ(t.g().frmMain.Label3.caption(), "Kartograf");
    EXPECT_EQ(t.g().frmMain.Label4.caption(), "Die Karte ist dein.");
    EXPECT_TRUE(t.g().state.aflag[12]);
    EXPECT_TRUE(t.g().state.aflag[13]);
    t.platform().advance(2499);
    EXPECT_TRUE(t.boxShown());
    t.platform().advance(1);
    EXPECT_FALSE(t.boxShown());
}

// Granting again shows the box again; the achievement is one flag, kept once however often it is granted.
TEST_F(AchievementTest, AnAchievementGrantedAgainShowsAgainAndStaysOneFlag)
{
    AchievementWorld t;
    t.startWithBox();
    runScript(t.g(), "achiSchatz", 0);
    t.platform().advance(3000);
    ASSERT_FALSE(t.boxShown());

    runScript(t.g(), "achiSchatz", 0);
    EXPECT_TRUE(t.boxShown());
    EXPECT_TRUE(t.g().state.aflag[12]);
    t.g().state.cflag.clear();
    saveGame(t.g(), 1);
    EXPECT_EQ(t.folder.readBytes("data/Spielstände/Save1.ini"),
              QByteArray("[AFLAG]\r\n12=1\r\n[Bild]\r\nAktuell=01\r\nSkin=haupt\r\n"));
}

// The heading and the text lie over the icon, the icon over the background, and the box over everything
// else that is drawn on the window, whatever came to the front before.
TEST_F(AchievementTest, TheBoxLiesInFrontInItsOwnOrder)
{
    AchievementWorld t;
    t.startWithBox();
    MainWindow& w = t.g().frmMain;
    for (Control* c : {&w.Label4, &w.Label3, &w.Picture4, &w.Picture3, &w.bild, &w.Label1})
        w.bringToFront(*c);

    runScript(t.g(), "achiSchatz", 0);

    std::vector<Control*> drawn; // images and labels on the window, back to front
    for (Control* c : w.zOrder(nullptr))
        if (c->isLightweight())
            drawn.push_back(c);
    ASSERT_GE(drawn.size(), 4u);
    const std::vector<Control*> front(drawn.end() - 4, drawn.end());
    EXPECT_EQ(front, t.box());
}

// 0 is a timer that never ticks: the box stays. Where the value is no time at all, the box stays 3 s.
TEST_F(AchievementTest, TheDisplayTimeComesFromAnzeigezeit)
{
    struct Case {
        const char* name;
        QString value;
        int ms; // 0: the box stays
    };
    const Case kCases[] = {
        {"whole seconds", "2", 2000},
        {"a decimal comma", "0,75", 750},
        {"milliseconds round to the even neighbour", "1,2345", 1234},
        {"longer than a 16-bit timer counts", "100", 100000},
        {"zero: the timer never ticks", "0", 0},
        {"less than half a millisecond is zero too", "0,0004", 0},
        {"missing: three seconds", "", 3000},
        {"no number: three seconds", "lang", 3000},
        {"negative: three seconds", "-2", 3000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AchievementWorld t(c.value);
        t.startWithBox();
        runScript(t.g(), "achiSchatz", 0);
        EXPECT_EQ(t.g().frmMain.achievementtimer.interval(), c.ms);
        if (c.ms == 0) {
            t.platform().advance(24 * 3600 * 1000);
            EXPECT_TRUE(t.boxShown()) << "a day later";
            continue;
        }
        t.platform().advance(c.ms - 1);
        EXPECT_TRUE(t.boxShown()) << "1 ms before its time";
        t.platform().advance(1);
        EXPECT_FALSE(t.boxShown());
    }
}

// The developer's button: the place's picture as icon, "Test" twice, the display time, no flag.
TEST_F(AchievementTest, TheTestButtonShowsThePlaceAsIconAndSetsNoFlag)
{
    AchievementWorld t;
    t.startWithBox();
    runScript(t.g(), "achiSchatz", 0);
    t.platform().advance(5000);
    GameState& s = t.g().state;
    s.aflag.clear();
    MainWindow& w = t.g().frmMain;

    Event click;
    click.type = EventType::Click;
    t.platform().raiseEvent(w.achibutton, click);

    EXPECT_EQ(w.Picture4.picture().source, w.bild.picture().source);
    EXPECT_TRUE(w.Picture4.picture().source.endsWith("01.jpg"));
    EXPECT_EQ(w.Label3.caption(), "Test");
    EXPECT_EQ(w.Label4.caption(), "Test");
    EXPECT_TRUE(t.boxShown());
    EXPECT_EQ(w.achievementtimer.interval(), 2500);
    EXPECT_EQ(w.focus(), w.skinbutton(0));
    for (int i = 1; i <= 1000; ++i)
        ASSERT_FALSE(s.aflag[i]) << i;
    t.platform().advance(2500);
    EXPECT_FALSE(t.boxShown());
}

TEST_F(AchievementTest, AnIdWithoutEntryShowsNothingAndSetsNoFlag)
{
    AchievementWorld t;
    t.startWithBox();
    runScript(t.g(), "achiGibtsNicht", 0);
    EXPECT_FALSE(t.boxShown());
    for (int i = 1; i <= 1000; ++i)
        ASSERT_FALSE(t.g().state.aflag[i]) << i;
    EXPECT_TRUE(t.platform().boxes().empty());
}

TEST_F(AchievementTest, TheIconIsPlacedInTheBoxByTheScaleFactor)
{
    AchievementWorld t;
    t.start();
    layoutAchievementBox(t.g(), 1.5f, false);
    const MainWindow& w = t.g().frmMain;
    EXPECT_DOUBLE_EQ(w.Picture4.left() - w.Picture3.left(), 15);
    EXPECT_DOUBLE_EQ(w.Picture4.top() - w.Picture3.top(), 30);
    EXPECT_DOUBLE_EQ(w.Picture4.width(), 96);
    EXPECT_DOUBLE_EQ(w.Picture4.height(), 96);
}

// config.ini still names the start-up skin after a switch: the box keeps its places, background and time.
TEST_F(AchievementTest, AfterASkinSwitchTheStartUpSkinsSectionStillRules)
{
    AchievementWorld t;
    t.folder.write("skins/neu.fim",
                   skinWithBox(12, "Neu", "9", "Picturebox=200;100;anders.png;100;50\r\nIcon=1;2;3;4\r\n"));
    t.folder.writePicture("data/achievements/anders.png", 30, 8, Qt::magenta);
    t.startWithBox();

    switchSkin(t.g(), "neu");
    runScript(t.g(), "achiSchatz", 0);

    const MainWindow& w = t.g().frmMain;
    const float k = w.vergrößerungsfaktor;
    EXPECT_EQ(w.achievementtimer.interval(), 2500);
    EXPECT_TRUE(w.Picture3.picture().source.endsWith("kasten.png"));
    EXPECT_DOUBLE_EQ(w.Picture3.left(), float(20) * k + w.bild.left());
    EXPECT_DOUBLE_EQ(w.Picture3.top(), float(30) * k + w.bild.top());
    EXPECT_DOUBLE_EQ(w.Picture4.width(), float(64) * k);
}

} // namespace
