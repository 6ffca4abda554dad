// The watch (Ctrl+W in developer mode): after a table of actions it shows the place, the held item, the
// inventory, the running interval and every flag and counter that differs from its start value, and it
// follows the game after every event; a double click switches a flag or asks a counter's value, as the
// author's own change, which the status line tells. Below it the last lines of the trace.
#include "editor/editorgame.h"

#include "editor/watch.h"
#include "support/printqstring.h"
#include "script/interpreter.h"
#include "toolkit/events.h"

using namespace editorgame;

namespace {

// Object 1 sets a flag and gives an item, object 2 sets a counter and an Image flag, so two clicks
// produce each kind of line the tests need. Place 02 is there to be loaded by a script.
const QStringList kScript = {
    "[01]",
    "Name=Lichtung",
    "Image1=" + image(10, 10, "a.png"),
    "Aktion1=Mult2;bflg%3%True;inv+Seil",
    "Image2=" + image(10, 100, "b.png"),
    "Aktion2=Mult2;cflg%7%4;unlo%2%812",
    "[02]",
    "Name=Hütte",
    "Image1=" + image(10, 10, "a.png"),
};

struct WatchWorld : EditorWorld {
    WatchWorld() : EditorWorld(kScript) {}
    void pressCtrlW() { platform().keyDown(*w().skinbutton(0), 'W', ShiftMask::Control); }
    // Reads the lines out of the list box itself, so it shows what the window displays at that
    // moment, not what watchLines would return now.
    QStringList shown() { return w().Beobachtungsliste.listItems(); }
};

// The four lines a fresh game in place 01 shows. Lines for changed flags and counters come after
// them, so these four keep the indexes 0 to 3.
const QStringList kStart = {"Ort: 01 – Lichtung", "Gehaltenes Item: keines", "Inventar: leer", "Intervall: keines"};

struct WatchCase {
    const char* name;
    const char* script; // run before the watch looks
    // Cases that change one of the first four lines cannot just add to them; they give the
    // complete list and set `whole`.
    QStringList more;   // the lines after the four of the start, or instead of them when `whole`
    bool whole = false;
};

// A flag that is back at its start value has no line again. Each item is taken once, so the 2 in
// "2 Stein" is its place in the inventory and not an amount. The interval's 5 from the script is
// shown as 5000 ms.
const WatchCase kActions[] = {
    {"nothing changed", "", {}},
    {"a flag set and cleared again", "Mult2;bflg%3%True;bflg%3%False", {}},
    {"a flag, a counter, an Image flag and an achievement flag", "Mult3;bflg%3%True;cflg%7%-2;unlo%9%812",
     {"Merker 3: True", "Zähler 7: -2", "Objekt-Merker 812: True"}},
    {"items taken", "Mult2;inv+Seil;inv+Stein",
     {"Ort: 01 – Lichtung", "Gehaltenes Item: keines", "Inventar: 1 Seil, 2 Stein", "Intervall: keines"}, true},
    {"another place", "lade02", {"Ort: 02 – Hütte", "Gehaltenes Item: keines", "Inventar: leer", "Intervall: keines"}, true},
    {"an interval running", "intr%5%mesgA%mesgB",
     {"Ort: 01 – Lichtung", "Gehaltenes Item: keines", "Inventar: leer",
      "Intervall: nächster Schritt 1 von mesgA%mesgB%, alle 5000 ms"}, true},
};

TEST(Watch, ShowsTheStateAfterATableOfActions)
{
    for (const WatchCase& c : kActions) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no flag or item of one row reaches the next.
        WatchWorld t;
        // The empty script of the first case is not run at all; that row shows the untouched start
        // state.
        if (*c.script)
            runScript(t.g(), QString::fromUtf8(c.script), 0);
        QStringList expected = c.whole ? c.more : kStart + c.more;
        EXPECT_EQ(watchLines(t.g()).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    }
}

TEST(Watch, CtrlWOpensItAndItFollowsTheGameAfterEveryEvent)
{
    WatchWorld t;
    EXPECT_FALSE(t.w().Beobachtung.visible());
    t.pressCtrlW();
    ASSERT_TRUE(t.w().Beobachtung.visible());
    EXPECT_EQ(t.shown(), kStart);
    // The list is not refreshed by hand after the click; the handling of the event has to do it.
    t.clickObject(1); // sets flag 3 and takes a rope
    EXPECT_EQ(t.shown(), (QStringList{"Ort: 01 – Lichtung", "Gehaltenes Item: keines", "Inventar: 1 Seil",
                                      "Intervall: keines", "Merker 3: True"}));
    ASSERT_TRUE(t.platform().doubleClick(*t.w().skinpicturebox(1)));
    EXPECT_EQ(t.shown()[1], "Gehaltenes Item: Seil (Platz 1)");
    EXPECT_TRUE(t.w().Spurliste.listItems().contains("Merker 3: False → True"))
        << t.w().Spurliste.listItems().join('\n').toStdString();
    t.pressCtrlW();
    EXPECT_FALSE(t.w().Beobachtung.visible());
}

TEST(Watch, ADoubleClickSwitchesAFlagOrAsksACounterAsTheAuthorsChange)
{
    WatchWorld t;
    t.pressCtrlW();
    // Object 2 goes first, yet the order of the clicks does not matter here, because the rows are
    // looked up by their text.
    t.clickObject(2); // counter 7 to 4, Image flag 812
    t.clickObject(1); // flag 3
    const QStringList lines = t.shown();
    const int flag = int(lines.indexOf("Merker 3: True"));
    const int counter = int(lines.indexOf("Zähler 7: 4"));
    // indexOf gives -1 for a line that is missing, and that must not be passed on as a row.
    ASSERT_GE(flag, 0);
    ASSERT_GE(counter, 0);

    t.w().Beobachtungsliste.setListIndex(flag);
    ASSERT_TRUE(t.platform().doubleClick(t.w().Beobachtungsliste));
    EXPECT_FALSE(t.g().state.bflag[3]);
    EXPECT_EQ(t.status(), "Beobachtung: Merker 3 ist jetzt False.");
    EXPECT_FALSE(t.shown().contains("Merker 3: True"));
    EXPECT_TRUE(t.g().trace.last().contains("Beobachtung: Merker 3: True → False"));

    // Looked up again, because the flag's line has left the list since and the rows below it have
    // moved up by one.
    const int counterNow = int(t.shown().indexOf("Zähler 7: 4"));
    t.w().Beobachtungsliste.setListIndex(counterNow);
    // The answer has to be laid down before the double click, which asks for the value while it is
    // being handled.
    t.platform().answerNextInput(QStringLiteral("12"));
    ASSERT_TRUE(t.platform().doubleClick(t.w().Beobachtungsliste));
    EXPECT_EQ(t.g().state.cflag[7], 12);
    EXPECT_EQ(t.status(), "Beobachtung: Zähler 7 ist jetzt 12.");
    // One prompt so far, so switching the flag before did not ask anything.
    ASSERT_EQ(t.platform().inputPrompts().size(), 1);
    EXPECT_TRUE(t.platform().inputPrompts()[0].startsWith("Neuer Wert für Zähler 7"));

    t.platform().answerNextInput(QStringLiteral("viele"));
    // The line's text contains the value, so after the change it has to be searched with 12
    // instead of 4.
    t.w().Beobachtungsliste.setListIndex(int(t.shown().indexOf("Zähler 7: 12")));
    ASSERT_TRUE(t.platform().doubleClick(t.w().Beobachtungsliste));
    EXPECT_EQ(t.g().state.cflag[7], 12) << "a value that is no number changes nothing";
    EXPECT_TRUE(t.status().contains("Zähler 7 bleibt 12"));

    // An empty optional stands for Cancel, unlike a text that is no number. The row selected in
    // the step before is used again.
    t.platform().answerNextInput(std::nullopt);
    ASSERT_TRUE(t.platform().doubleClick(t.w().Beobachtungsliste));
    EXPECT_EQ(t.g().state.cflag[7], 12) << "Cancel changes nothing";

    const int imageFlag = int(t.shown().indexOf("Objekt-Merker 812: True"));
    t.w().Beobachtungsliste.setListIndex(imageFlag);
    ASSERT_TRUE(t.platform().doubleClick(t.w().Beobachtungsliste));
    EXPECT_FALSE(t.g().state.uflag[812]);
}

TEST(Watch, IsDraggedByItsSurface)
{
    WatchWorld t;
    t.pressCtrlW();
    Control& panel = t.w().Beobachtung;
    // Read before the press, as the drag changes both values.
    const double left = panel.left(), top = panel.top();
    ASSERT_TRUE(t.platform().mouseDown(panel, MouseButton::Left, 100, 300));
    ASSERT_TRUE(t.platform().mouseMove(panel, 130, 310, MouseButton::Left));
    // The panel moves by the distance between press and pointer: 130 - 100 = 30 to the right and
    // 310 - 300 = 10 down.
    EXPECT_EQ(panel.left(), left + 30);
    EXPECT_EQ(panel.top(), top + 10);
}

// Builds the game by hand instead of using WatchWorld, with a config.ini that holds nothing but
// the skin.
TEST(Watch, IsNoPlayersKey)
{
    GameFolder folder;
    folder.write("config.ini", "[Skin]\r\nSkin=haupt\r\n");
    folder.write("skins/haupt.fim", itemgame::skinText(12));
    folder.write("data/skript.txt", kScript.join("\r\n") + "\r\n");
    folder.writePicture("data/bilder/01.jpg", 600, 400, QColor(10, 10, 80));
    folder.writePicture("data/aktionen/a.png", 10, 10, Qt::blue);
    folder.writePicture("data/aktionen/b.png", 10, 10, Qt::blue);
    TestGame test(folder.path());
    // The editor's events are handed over here as well, so the panel does not stay hidden merely
    // because they were left out.
    ASSERT_TRUE(startGame(test.game, &editorEvents()));
    test.platform.keyDown(*test.game.frmMain.skinbutton(0), 'W', ShiftMask::Control);
    EXPECT_FALSE(test.game.frmMain.Beobachtung.visible());
    EXPECT_TRUE(test.game.trace.lines.empty()) << "a player's game keeps no trace";
}

} // namespace
