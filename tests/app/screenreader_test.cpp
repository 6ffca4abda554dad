// What a screen reader is told of the game, in the model that both backends follow: the roles and names the
// controls get after every event (the place and its objects that do something, the filled slots, the
// status line, the chooser, the achievement box, the fixed controls' descriptions), and what is announced
// after a table of things the game does.
#include "support/itemgame.h"

#include "app/events.h"
#include "data/profile.h"
#include "editor/editorevents.h"
#include "items/itemuse.h"
#include "script/interpreter.h"
#include "support/case_name.h"
#include "toolkit/events.h"

using namespace itemgame;

namespace {

// Place 01, "Die Lichtung": the gate (named) and a stone without a name, both with scripts, and a bush
// without one; place 04 without a name.
const QString kScript = QStringLiteral(
    "[01]\r\nName=Die Lichtung\r\nOnload=mesgVögel singen.\r\n"
    "Image1=0;0;True;10;10;1;1;False;aktionen\\tor.png;True;0\r\nName1=Altes Tor\r\nAktion1=lade04\r\n"
    "Image2=0;0;True;10;60;1;1;False;aktionen\\stein.png;True;0\r\nAktion2=Mult2;mesgEin Stein.;achiWerfer\r\n"
    "Image3=0;0;True;10;110;1;1;False;aktionen\\busch.png;True;0\r\nName3=Busch\r\n"
    "[04]\r\nOnload=mesgAm Wasser.\r\nImage1=0;0;True;10;10;1;1;False;aktionen\\tor.png;True;0\r\nAktion1=lade01\r\n");

// A started game standing in place 01, with its events wired and the first announcement still
// unread. Tests act on it through click() or run(), or change a control and call afterEvents()
// themselves, and then read the controls' texts with of() or the announcements with heard().
struct ReaderWorld : ItemWorld {
    ReaderWorld()
    {
        // Object 2 has no name in the script, so the file name "stein" written here is what the
        // reader is expected to say for it.
        for (const char* picture : {"tor", "stein", "busch"})
            folder.writePicture(QStringLiteral("data/aktionen/%1.png").arg(picture), 20, 20, Qt::blue);
        folder.writePicture("data/achievements/w.png", 8, 8, Qt::green);
        // The key Werfer is what achiWerfer in the stone's script refers to. The second and third
        // fields return as the heading and text of the achievement.
        folder.write("data/achievements/verweise.dat",
                     "[Achievements]\r\nWerfer=w.png;Meisterwerfer;Alle Fische sind fort.;3\r\n");
        folder.write("data/skript.txt", kScript);
        start();
        wireEvents(g(), &editorEvents());
        // Brings the texts up to date once before a test looks at them.
        afterEvents(g());
    }
    // The numbered controls come as pointers; a null one yields a default text instead of being
    // dereferenced.
    AccessibleText of(const Control* c) { return c ? c->accessible() : AccessibleText{}; }
    // What happened since the last look, as the screen reader heard it.
    QStringList heard()
    {
        // Held by value, so that the clearing on the next line cannot empty what is returned.
        // Because of that clearing, each call gives only what came after the previous one.
        const QStringList told = platform().announcements();
        platform().clearAnnouncements();
        return told;
    }
    // Pressing the button is enough to run an object's script; no release is sent. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void click(int n) { ASSERT_TRUE(platform().mouseDown(*g().frmMain.skinimage(n), MouseButton::Left, 15, 15)); }
    // A script as an event runs it, with what follows every event.
    void run(const QString& script)
    {
        // The script is started directly and not by a wired event, so the step after events must
        // be called by hand.
        runScript(g(), script, 0);
        afterEvents(g());
    }
};

TEST(ScreenReader, ThePlaceIsAGroupOfTheObjectsThatDoSomethingByTheirNames)
{
    ReaderWorld t;
    MainWindow& w = t.g().frmMain;
    // The comparison covers role, name and description together, so an unexpected description
    // fails as well.
    EXPECT_EQ(t.of(&w.bild), (AccessibleText{AccessRole::Place, "Die Lichtung", "Bild des Ortes"}));
    EXPECT_EQ(t.of(w.skinimage(1)), (AccessibleText{AccessRole::Object, "Altes Tor", ""}));
    EXPECT_EQ(t.of(w.skinimage(2)), (AccessibleText{AccessRole::Object, "stein", ""})) << "named by its picture";
    EXPECT_EQ(t.of(w.skinimage(3)).role, AccessRole::Hidden) << "an object without a script does nothing";
    EXPECT_EQ(t.of(w.skinimage(0)).role, AccessRole::Hidden) << "the template";

    t.carry({"Seil"});
    // The double click takes the item from slot 1 into the hand. From here on the bush counts as
    // an object, though it has no script.
    ASSERT_TRUE(t.platform().doubleClick(*w.skinpicturebox(1)));
    EXPECT_EQ(t.of(w.skinimage(3)).role, AccessRole::Object) << "with an item held, every object";
    EXPECT_EQ(t.of(w.skinimage(3)).name, "Busch");

    // Set directly on the control, so afterEvents() has to follow before the text changes. The
    // item is still held, which shows that a disabled object stays hidden even then.
    w.skinimage(1)->setEnabled(false);
    afterEvents(t.g());
    EXPECT_EQ(t.of(w.skinimage(1)).role, AccessRole::Hidden) << "a disabled object";
}

TEST(ScreenReader, FilledSlotsAreButtonsNamedByTheirItems)
{
    ReaderWorld t;
    MainWindow& w = t.g().frmMain;
    t.carry({"Seil", "Karte"});
    // The items were put in without an event, so the slots get their texts only through this call.
    afterEvents(t.g());
    EXPECT_EQ(t.of(w.skinpicturebox(1)), (AccessibleText{AccessRole::Button, "Seil", "Inventarplatz 1"}));
    EXPECT_EQ(t.of(w.skinpicturebox(2)), (AccessibleText{AccessRole::Button, "Karte", "Inventarplatz 2"}));
    EXPECT_EQ(t.of(w.skinpicturebox(3)).role, AccessRole::Hidden) << "an empty slot";
    // Picking the item up leaves the slot its button role; the description gains the words about
    // the hand.
    ASSERT_TRUE(t.platform().doubleClick(*w.skinpicturebox(1)));
    EXPECT_EQ(t.of(w.skinpicturebox(1)).description, "Inventarplatz 1, in der Hand");
}

TEST(ScreenReader, TheStatusLineTheChooserAndTheAchievementBoxSayWhatTheyAre)
{
    ReaderWorld t;
    MainWindow& w = t.g().frmMain;
    EXPECT_EQ(t.of(w.skinlabel(1)), (AccessibleText{AccessRole::StatusLine, "", "Statuszeile"}));
    // The index counts from 0 and the spoken number from 1, so index 2 is "Spielstand 3".
    EXPECT_EQ(t.of(&w.Löschenbutton(2)).name, "Spielstand 3 löschen") << "a button with a picture for a caption";
    EXPECT_EQ(t.of(&w.Devbutton).description, "Entwicklermodus umschalten") << "a fixed control's role";
    EXPECT_EQ(t.of(&w.Itempicture).role, AccessRole::Hidden);
    ASSERT_TRUE(t.platform().click(*w.skinbutton(3)));
    EXPECT_EQ(t.of(&w.Picture2), (AccessibleText{AccessRole::Dialog, "Spielstand laden", "Bitte Spielstand auswählen:"}));
    // Button 8 is "abbrechen": it leaves the chooser without loading, so that the click on the
    // stone comes in normal play.
    ASSERT_TRUE(t.platform().click(w.Spielstand(8)));
    t.click(2);
    EXPECT_EQ(t.of(&w.Picture3), (AccessibleText{AccessRole::Alert, "Meisterwerfer", "Alle Fische sind fort."}));
    EXPECT_EQ(t.of(&w.Label3).role, AccessRole::Hidden) << "the alert stands for the box's pieces";
}

// ---------------------------------------------------------------------------------------------------------
// What is announced.

struct AnnounceCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the world
    // as their argument.
    void (*act)(ReaderWorld& t);
    // The announcements made by act alone, one string for each; a place and its texts share a
    // single string.
    QStringList heard;
};

// In the first row the gate runs lade04. Place 04 has no Name, so its number stands in, and its
// Onload text follows in the same string: "04. Am Wasser.". An empty list means that nothing may
// be announced.
const AnnounceCase kAnnouncements[] = {
    {"a new place by its name, then the texts it brought",
     [](ReaderWorld& t) { t.click(1); }, {"04. Am Wasser."}},
    {"back again: the place has a name", [](ReaderWorld& t) {
         t.click(1);
         // Drops the announcement of place 04, so that only the way back is compared.
         t.heard();
         t.click(1);
     }, {"Die Lichtung. Vögel singen."}},
    {"the same place built again is no new place", [](ReaderWorld& t) { t.run("lade01"); }, {"Vögel singen."}},
    {"an achievement with its heading and text, after the text before it",
     [](ReaderWorld& t) { t.click(2); }, {"Ein Stein. Achievement: Meisterwerfer – Alle Fische sind fort."}},
    {"the chooser as it opens", [](ReaderWorld& t) { ASSERT_TRUE(t.platform().click(*t.g().frmMain.skinbutton(2))); },
     {"Spielstand speichern."}},
    {"a message box is read as a box, not announced", [](ReaderWorld& t) { t.run("lade99"); }, {}},
    {"a pointer move tells nothing",
     [](ReaderWorld& t) { ASSERT_TRUE(t.platform().mouseMove(t.g().frmMain.bild, 100, 100)); }, {}},
};

class Announcements : public ::testing::TestWithParam<AnnounceCase> {};
void PrintTo(const AnnounceCase& c, std::ostream* out) { *out << c.name; }

// The first heard() checks the opening announcement and also removes it; without that call it
// would head the list of every row.
TEST_P(Announcements, TellWhatHappened)
{
    const AnnounceCase& c = GetParam();
    ReaderWorld t;
    EXPECT_EQ(t.heard(), QStringList({"Die Lichtung. Vögel singen."})) << "the first place";
    c.act(t);
    EXPECT_EQ(t.heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(ScreenReader, Announcements, ::testing::ValuesIn(kAnnouncements), CaseName());

TEST(ScreenReader, ANameTheAuthorWritesIsReadAtTheNextEvent)
{
    // Both names go into the script file while place 01 is open, and the place is not loaded
    // again. Name2 then takes over from the picture name "stein", and the new Name replaces "Die
    // Lichtung".
    ReaderWorld t;
    ASSERT_TRUE(writeIni(t.g().scriptFile(), "01", "Name2", "Flacher Stein"));
    ASSERT_TRUE(writeIni(t.g().scriptFile(), "01", "Name", "Die große Lichtung"));
    afterEvents(t.g());
    EXPECT_EQ(t.g().frmMain.skinimage(2)->accessible().name, "Flacher Stein");
    EXPECT_EQ(t.g().frmMain.bild.accessible().name, "Die große Lichtung");
}

} // namespace
