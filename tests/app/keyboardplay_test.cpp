// Keyboard play, as a player presses the keys on the window: the order Tab goes through (objects with and
// without a script, hidden and disabled ones, with and without a held item, the filled slots, the menu
// buttons), Enter on each kind of target, Escape with and without a held item, the hotspots of H and the
// middle button, the chooser answering Tab and Enter itself, and the keys that a text box, the editor's
// panels, the chooser and a video keep from the highlight.
#include "support/itemgame.h"

#include "app/events.h"
#include "data/conversions.h"
#include "editor/editorevents.h"
#include "items/itemuse.h"
#include "support/case_name.h"
#include "support/placeview.h"
#include "toolkit/events.h"

#include <QFile>

using namespace itemgame;

namespace {

constexpr int kTab = 9, kEnter = 13, kEscape = 27, kShift = 1;

// Place 01: object 1 with a script, 2 without one, 3 disabled, 4 hidden by the test, 5 with a script that
// loads the place again; "Itemsuche" sets bflag 62. Place 04 has one object.
const QString kPlace01 = QStringLiteral(
    "[01]\r\n"
    "Image1=0;0;True;10;10;1;1;False;aktionen\\a.png;True;0\r\nAktion1=bflg%61%True\r\n"
    "Image2=0;0;True;10;60;1;1;False;aktionen\\a.png;True;0\r\n"
    "Image3=0;0;False;10;110;1;1;False;aktionen\\a.png;True;0\r\nAktion3=bflg%63%True\r\n"
    "Image4=0;0;True;10;160;1;1;False;aktionen\\a.png;True;0\r\nAktion4=bflg%64%True\r\n"
    "Image5=0;0;True;10;210;1;1;False;aktionen\\a.png;True;0\r\nAktion5=Mult2;cflg%5%+;lade01\r\n"
    "Itemsuche=bflg%62%True\r\n"
    "[04]\r\nImage1=0;0;True;10;10;1;1;False;aktionen\\a.png;True;0\r\nAktion1=lade01\r\n"
    "[Items]\r\nKarte=bflg%42%True\r\n");

struct PlayWorld : ItemWorld {
    explicit PlayWorld(bool holding = false, QStringList carried = {"Stein", "Seil"})
    {
        folder.writePicture("data/aktionen/a.png", 20, 20, Qt::blue);
        folder.write("data/skript.txt", kPlace01);
        start();
        wireEvents(g(), &editorEvents());
        g().frmMain.skinimage(4)->setVisible(false); // as a script hides it
        carry(carried);
        if (holding)
            pickUpItem(g(), 1);
        afterEvents(g());
    }

    // A key as the window delivers it: to the control with the focus, or to the window. True when taken.
    bool key(int keyCode, int shift = 0, EventType type = EventType::KeyDown)
    {
        Event e;
        e.type = type;
        e.keyCode = keyCode;
        e.shift = shift;
        return g().frmMain.raise(g().frmMain.focus(), e);
    }

    // The highlighted target, as "skinimage 1": the one frame drawn, which has the focus too.
    QString highlight()
    {
        const std::vector<const Control*>& frames = g().frmMain.frames();
        if (frames.empty())
            return "none";
        if (frames.size() > 1)
            return "hotspots";
        const Control* c = frames.front();
        EXPECT_EQ(g().frmMain.focus(), c) << "the highlighted target has the focus";
        return QStringLiteral("%1 %2").arg(c->name()).arg(c->index().value_or(0));
    }

    QStringList framed()
    {
        QStringList names;
        for (const Control* c : g().frmMain.frames())
            names << QStringLiteral("%1 %2").arg(c->name()).arg(c->index().value_or(0));
        return names;
    }
};

// ---------------------------------------------------------------------------------------------------------
// The order of Tab and Shift+Tab.

struct OrderCase {
    const char* name;
    bool holding;
    QStringList carried;
    int shift;
    QStringList seen; // the highlight after each press, from the start of the game
};

const QStringList kPlain = {"skinbutton 1", "skinbutton 2", "skinbutton 3", "skinimage 1", "skinimage 5",
                            "skinpicturebox 1", "skinpicturebox 2", "skinbutton 1"};

const OrderCase kOrders[] = {
    {"buttons first, then the objects with a script, then the filled slots, and round again", false,
     {"Stein", "Seil"}, 0, kPlain},
    {"an item held: every object that shows and is enabled, with or without a script", true, {"Stein", "Seil"}, 0,
     {"skinbutton 1", "skinbutton 2", "skinbutton 3", "skinimage 1", "skinimage 2", "skinimage 5", "skinpicturebox 1",
      "skinpicturebox 2"}},
    {"no item carried: no slot", false, {}, 0,
     {"skinbutton 1", "skinbutton 2", "skinbutton 3", "skinimage 1", "skinimage 5", "skinbutton 1"}},
    {"Shift+Tab goes the other way, from the target before the first button", false, {"Stein", "Seil"}, kShift,
     {"skinpicturebox 2", "skinpicturebox 1", "skinimage 5", "skinimage 1", "skinbutton 3", "skinbutton 2",
      "skinbutton 1", "skinpicturebox 2"}},
};

class TabOrder : public ::testing::TestWithParam<OrderCase> {};
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

TEST_P(TabOrder, GoesThroughTheTargetsInTheirOrder)
{
    const OrderCase& c = GetParam();
    PlayWorld t(c.holding, c.carried);
    ASSERT_EQ(t.highlight(), "none");
    QStringList seen;
    for (qsizetype i = 0; i < c.seen.size(); ++i) {
        EXPECT_TRUE(t.key(kTab, c.shift)) << "Tab is the game's: the window moves no focus of its own";
        seen << t.highlight();
    }
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(t.g().frmMain.frameColour(), toColour(t.g().state.statusForeColor))
        << "the skin's text colour, the status line's";
    EXPECT_FALSE(t.g().state.bflag[61]) << "the highlight changes nothing of the game";
}

INSTANTIATE_TEST_SUITE_P(KeyboardPlay, TabOrder, ::testing::ValuesIn(kOrders), CaseName());

TEST(KeyboardPlay, AfterItsObjectWentWithThePlaceTheNextTabBeginsAtTheFirstObject)
{
    PlayWorld t;
    for (int i = 0; i < 5; ++i)
        t.key(kTab);
    ASSERT_EQ(t.highlight(), "skinimage 5");
    ASSERT_TRUE(t.key(kEnter)); // its script loads the place again
    EXPECT_EQ(t.g().state.cflag[5], 1);
    EXPECT_EQ(t.highlight(), "none") << "the object went with the place it belonged to";
    EXPECT_EQ(t.g().frmMain.focus(), nullptr);
    t.key(kTab);
    EXPECT_EQ(t.highlight(), "skinimage 1");
}

TEST(KeyboardPlay, APointerThatMovesLetsTheHighlightGoOneThatStaysDoesNot)
{
    PlayWorld t;
    MainWindow& w = t.g().frmMain;
    ASSERT_TRUE(t.platform().mouseMove(w.bild, 300, 300));
    for (int i = 0; i < 4; ++i)
        t.key(kTab);
    ASSERT_EQ(t.highlight(), "skinimage 1");
    // The same point of the window, told by the object that now lies under it (in its own twips).
    Control& object = *w.skinimage(1);
    const double x = (w.bild.left() + 20 - object.left()) * 15, y = (w.bild.top() + 20 - object.top()) * 15;
    ASSERT_TRUE(t.platform().mouseMove(object, x, y));
    EXPECT_EQ(t.highlight(), "skinimage 1") << "a pointer that did not move";
    ASSERT_TRUE(t.platform().mouseMove(object, x + 150, y));
    EXPECT_EQ(t.highlight(), "none");
    t.key(kTab);
    EXPECT_EQ(t.highlight(), "skinbutton 1") << "after the pointer, Tab begins again where it began at the start";
}

// ---------------------------------------------------------------------------------------------------------
// Enter on each kind of target.

enum class Done { Aktion, Itemsuche, Held, ItemScript, SaveChooser, Nothing };

struct EnterCase {
    const char* name;
    bool holding;
    int tabs; // from the start of the game
    Done done;
    bool taken;
};

const EnterCase kEnters[] = {
    {"an object runs its script as the left button does", false, 4, Done::Aktion, true},
    {"an object with an item held tries the item on it", true, 4, Done::Itemsuche, true},
    {"a slot picks its item up as a double click does", false, 6, Done::Held, true},
    {"a slot whose item has a script of its own runs it", false, 7, Done::ItemScript, true},
    {"a menu button presses it", false, 2, Done::SaveChooser, true},
    {"without a highlight Enter does nothing and is the window's", false, 0, Done::Nothing, false},
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {};
void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

TEST_P(EnterKey, DoesWhatThePointerWould)
{
    const EnterCase& c = GetParam();
    PlayWorld t(c.holding, {"Stein", "Karte"});
    for (int i = 0; i < c.tabs; ++i)
        t.key(kTab);
    EXPECT_EQ(t.key(kEnter), c.taken);
    const Game& g = t.g();
    EXPECT_EQ(g.state.bflag[61], c.done == Done::Aktion);
    EXPECT_EQ(g.state.bflag[62], c.done == Done::Itemsuche);
    EXPECT_EQ(g.state.bflag[42], c.done == Done::ItemScript);
    EXPECT_EQ(g.frmMain.Itembenutzung, c.done == Done::Held || c.holding);
    if (c.done == Done::Held) {
        EXPECT_EQ(g.frmMain.Itempicture.tag(), "1");
    }
    EXPECT_EQ(g.frmMain.Picture2.visible(), c.done == Done::SaveChooser);
    if (c.done == Done::SaveChooser) {
        EXPECT_EQ(g.frmMain.Picture2.tag(), "Speichern");
        EXPECT_TRUE(g.frmMain.frames().empty()) << "no highlight over the open chooser";
    }
    EXPECT_TRUE(t.platform().boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(KeyboardPlay, EnterKey, ::testing::ValuesIn(kEnters), CaseName());

// ---------------------------------------------------------------------------------------------------------
// Escape lets go of a held item before anything else.

TEST(KeyboardPlay, EscapeLetsGoOfAHeldItemFirst)
{
    struct Case {
        const char* name;
        bool holding;
        bool chooser;
        bool heldAfter, chooserAfter, question;
    };
    const Case kCases[] = {
        {"a held item is let go, nothing else happens", true, false, false, false, false},
        {"a held item goes before the open chooser closes", true, true, false, true, false},
        {"without a held item the chooser closes", false, true, false, false, false},
        {"without a held item and a chooser the game asks whether to quit", false, false, false, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayWorld t(c.holding);
        if (c.chooser) {
            ASSERT_TRUE(t.platform().click(*t.g().frmMain.skinbutton(2)));
        }
        t.platform().answerNext(MsgResult::Cancel);
        EXPECT_TRUE(t.key(kEscape));
        const MainWindow& w = t.g().frmMain;
        EXPECT_EQ(w.Itembenutzung, c.heldAfter);
        EXPECT_EQ(w.Itempicture.visible(), c.heldAfter);
        EXPECT_EQ(w.Picture2.visible(), c.chooserAfter);
        EXPECT_EQ(t.platform().boxes().size(), c.question ? 1u : 0u);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The hotspots.

const QStringList kActive = {"skinimage 1", "skinimage 5"};

TEST(KeyboardPlay, HHeldFramesEveryObjectThatDoesSomethingAndLetGoTheHighlightAgain)
{
    PlayWorld t;
    EXPECT_TRUE(t.key('H'));
    EXPECT_EQ(t.framed(), kActive);
    EXPECT_TRUE(t.key('H', 0, EventType::KeyUp));
    EXPECT_TRUE(t.framed().isEmpty());

    for (int i = 0; i < 6; ++i)
        t.key(kTab);
    ASSERT_EQ(t.highlight(), "skinpicturebox 1");
    t.key('H');
    EXPECT_EQ(t.framed(), kActive) << "the hotspots cover the highlight while H is held";
    t.key('H', 0, EventType::KeyUp);
    EXPECT_EQ(t.highlight(), "skinpicturebox 1");
}

TEST(KeyboardPlay, TheMiddleButtonHeldShowsTheHotspotsWherePressed)
{
    PlayWorld t;
    MainWindow& w = t.g().frmMain;
    ASSERT_TRUE(t.platform().mouseDown(w.bild, MouseButton::Middle, 3000, 3000));
    EXPECT_EQ(t.framed(), kActive);
    ASSERT_TRUE(t.platform().mouseMove(w.bild, 3000, 3000, MouseButton::Middle));
    EXPECT_EQ(t.framed(), kActive) << "moving with the button held";
    ASSERT_TRUE(t.platform().mouseUp(w.bild, MouseButton::Middle, 3000, 3000));
    EXPECT_TRUE(t.framed().isEmpty());

    // Pressed on an object it still does what another button does there in play; a move without the button
    // ends the hotspots when its release went elsewhere.
    ASSERT_TRUE(t.platform().mouseDown(*w.skinimage(1), MouseButton::Middle, 15, 15));
    EXPECT_TRUE(t.g().state.bflag[61]);
    EXPECT_EQ(t.framed(), kActive);
    ASSERT_TRUE(t.platform().mouseMove(w.bild, 3000, 3000));
    EXPECT_TRUE(t.framed().isEmpty());
}

// ---------------------------------------------------------------------------------------------------------
// Who else keeps the keys.

TEST(KeyboardPlay, TextBoxesTheEditorsPanelsTheChooserAndAVideoKeepTheirKeys)
{
    {
        SCOPED_TRACE("a text box types Tab and H");
        PlayWorld t;
        t.g().frmMain.setFocus(&t.g().frmMain.Text1);
        EXPECT_FALSE(t.key(kTab));
        EXPECT_FALSE(t.key('H'));
        EXPECT_TRUE(t.framed().isEmpty());
    }
    {
        SCOPED_TRACE("the position panel of developer mode keeps H for hiding its object");
        PlayWorld t;
        t.g().state.devMode = true;
        t.g().frmMain.Picture1.setVisible(true);
        t.g().frmMain.setFocus(&t.g().frmMain.Picture1);
        EXPECT_FALSE(t.key('H'));
        EXPECT_TRUE(t.framed().isEmpty());
    }
    {
        SCOPED_TRACE("a video: Tab, Enter and H do nothing under it");
        PlayWorld t;
        t.g().frmMain.WindowsMediaPlayer1.setVisible(true);
        EXPECT_TRUE(t.key(kTab));
        EXPECT_TRUE(t.key('H'));
        EXPECT_TRUE(t.framed().isEmpty());
        EXPECT_EQ(t.g().frmMain.focus(), nullptr);
    }
}

TEST(KeyboardPlay, UnderTheChooserTabAndEnterGoThroughItsButtons)
{
    PlayWorld t;
    MainWindow& w = t.g().frmMain;
    ASSERT_TRUE(t.platform().click(*w.skinbutton(2)));
    ASSERT_TRUE(w.Picture2.visible());
    t.key('H');
    EXPECT_TRUE(t.framed().isEmpty()) << "no hotspots over the chooser";
    t.key(kTab, kShift);
    EXPECT_EQ(w.focus(), &w.Spielstand(8)) << "Shift+Tab: the last button, abbrechen";
    t.key(kTab);
    EXPECT_EQ(w.focus(), &w.Spielstand(0)) << "the first slot; the delete buttons of free slots are disabled";
    t.key(kTab);
    EXPECT_EQ(w.focus(), &w.Spielstand(1));
    t.key(kTab, kShift);
    ASSERT_EQ(w.focus(), &w.Spielstand(0));
    EXPECT_TRUE(t.key(kEnter));
    EXPECT_TRUE(QFile::exists(t.folder.realPath("data/Spielstände/Save1.ini"))) << "Enter saved into slot 1";
    EXPECT_FALSE(w.Picture2.visible());
}

} // namespace
