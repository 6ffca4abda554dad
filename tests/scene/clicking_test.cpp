// Clicking the objects of a place: each button in play and in developer mode, with the code panel open and
// with an item held; and the pointer-move rules for the coordinates label and the held item's picture.
// Input goes through the window's event wiring, as the real window delivers it.
#include "scene/clicking.h"
#include "support/printqstring.h"

#include "support/placegame.h"
#include "scene/scene.h"

#include <gtest/gtest.h>

namespace {

// The refusal and the missing-script text are shown in message boxes, while the remark on wrong
// use appears in the status line, so the table below expects them in different columns.
const QString kCodePanelOpen = QStringLiteral(
    "Aktionen ausführen während ein Code Fenster geöffnet ist ist nicht möglich. Bitte schließe es zuerst.");
const QString kMissing = QStringLiteral("Kein Skript vorhanden");
const QString kWrongUse = QStringLiteral("Das wird nicht Funktionieren...");

// Objects 1 to 3 of place 01; object 3 has no Aktion script. The rope lies in slot 2.
QStringList placeLines(const QString& itemsuche)
{
    // The image positions are top first, then left, relative to the place area. With that area at
    // top 40 and left 32, object 2 at (50, 60) lands at top 90 and left 92, the numbers the
    // pointer tests build on.
    QStringList lines = {"[01]",
                         "Image1=" + image(0, 0, "a.png"),
                         "Image2=" + image(50, 60, "c.png"),
                         "Image3=" + image(200, 200, "b.png"),
                         "Aktion0=play0",
                         "Aktion1=play1",
                         "Aktion2=play2"};
    // Without a text the key is left out entirely, which is a different case from holding an item
    // where an Itemsuche script exists.
    if (!itemsuche.isEmpty())
        lines << "Itemsuche=" + itemsuche;
    return lines;
}

// Sets up by hand the state of an item being held. The tag is the inventory slot the item came
// from; the stone in slot 1 makes sure that the tag is really used and not simply the first slot.
void holdRope(Game& g)
{
    g.state.inv.set(1, "Stein.jpg");
    g.state.inv.set(2, "Seil.jpg");
    g.frmMain.Itempicture.setTag("2");
    g.frmMain.Itempicture.setVisible(true);
    g.frmMain.Itembenutzung = true;
}

// ---------------------------------------------------------------------------------------------------------
// A button pressed on an object.

struct ClickCase {
    const char* name;
    int button;
    // Index of the skinimage that is clicked; 0 is the template element, which has a script of its
    // own here.
    int object;
    bool devMode;
    bool codePanel;
    bool holding;
    QString itemsuche;
    QStringList played;  // the scripts that ran, by their "play" trace
    QStringList boxes;
    bool menu;           // the developer menu opened
    bool stillHeld;
    QString shown;       // the status line afterwards
};

// Two steps: the first leaves the trace "suche", the second uses the item. A click on object 1
// with Seil in hand sets bflag 40 and runs playbenutzt. On object 2 the second step does not
// match, so the trace ends at "suche" and the remark follows.
const QString kUse = "Mult2;playsuche;item1%Seil%40%False%playbenutzt";

// Read together, the rows give an order of precedence. For the left button an open code panel
// refuses first, then a held item diverts to Itemsuche, and otherwise Aktion runs. The other
// buttons act like the left one in play and open the menu in developer mode, but with an item held
// a right click just drops it.
const ClickCase kClicks[] = {
    {"left click runs the Aktion script", MouseButton::Left, 1, false, false, false, {}, {"1"}, {}, false, false, ""},
    {"right click in play runs it like a left click", MouseButton::Right, 2, false, false, false, {}, {"2"}, {},
     false, false, ""},
    {"another button in play runs it too", MouseButton::Middle, 1, false, false, false, {}, {"1"}, {}, false, false,
     ""},
    {"an object without Aktion runs the empty script", MouseButton::Left, 3, false, false, false, {}, {}, {kMissing},
     false, false, ""},
    {"the template element 0 runs Aktion0", MouseButton::Left, 0, false, false, false, {}, {"0"}, {}, false, false, ""},
    {"left click with the code panel open is refused", MouseButton::Left, 1, false, true, false, {}, {},
     {kCodePanelOpen}, false, false, ""},
    {"right click in play with the code panel open is refused", MouseButton::Right, 1, false, true, false, {}, {},
     {kCodePanelOpen}, false, false, ""},
    {"right click in developer mode opens the menu", MouseButton::Right, 2, true, false, false, {}, {}, {}, true,
     false, ""},
    {"right click in developer mode opens the menu also with the code panel open", MouseButton::Right, 2, true, true,
     false, {}, {}, {}, true, false, ""},
    {"another button in developer mode opens the menu", MouseButton::Middle, 2, true, false, false, {}, {}, {}, true,
     false, ""},
    {"left click in developer mode runs the script as in play", MouseButton::Left, 1, true, false, false, {}, {"1"},
     {}, false, false, ""},
    {"left click in developer mode with the code panel open is refused", MouseButton::Left, 1, true, true, false, {},
     {}, {kCodePanelOpen}, false, false, ""},
    // With an item held.
    {"holding: Itemsuche runs instead of Aktion and uses the item on its object", MouseButton::Left, 1, false, false,
     true, kUse, {"suche", "benutzt"}, {}, false, false, "Es Funktioniert!"},
    {"holding: Itemsuche on another object remarks on the wrong use", MouseButton::Left, 2, false, false, true, kUse,
     {"suche"}, {}, false, true, kWrongUse},
    {"holding without Itemsuche: the remark, and the item stays held", MouseButton::Left, 1, false, false, true, {},
     {}, {}, false, true, kWrongUse},
    {"holding: a right click only drops the item", MouseButton::Right, 1, false, false, true, kUse, {}, {}, false,
     false, ""},
    {"holding: a right click in developer mode only drops the item", MouseButton::Right, 1, true, false, true, kUse,
     {}, {}, false, false, ""},
    {"holding with the code panel open: the refusal comes first", MouseButton::Left, 1, false, true, true, kUse, {},
     {kCodePanelOpen}, false, true, ""},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ClickCase. It
// makes a failure name the case instead of dumping the struct's bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ObjectPressed : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ObjectPressed, DoesWhatTheButtonAndTheModeSay)
{
    const ClickCase& c = GetParam();
    PlaceGame game(placeLines(c.itemsuche));
    loadBild(game.g(), "01");
    Game& g = game.g();
    g.state.devMode = c.devMode;
    // Picture5 is the code panel, and its visibility alone is what makes a click count as made
    // with the panel open.
    g.frmMain.Picture5.setVisible(c.codePanel);
    if (c.holding)
        holdRope(g);

    // The press and the release, as the window reports a click: in developer mode a left click acts when the
    // button comes up (a press that moves on is a drag).
    Control& object = *g.frmMain.skinimage(c.object);
    // The position is in twips, so 15, 15 is one pixel into the object. The result is asserted
    // because a press that reached no handler would let the rows that expect nothing pass.
    ASSERT_TRUE(game.platform().mouseDown(object, c.button, 15, 15));
    game.platform().mouseUp(object, c.button, 15, 15);

    EXPECT_EQ(game.played(), c.played);
    EXPECT_EQ(game.platform().boxTexts(), c.boxes);
    for (const HeadlessPlatform::ShownBox& box : game.platform().boxes()) {
        EXPECT_EQ(box.title, "Fabelkraft");
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(box.icon, MsgIcon::None);
    }
    if (c.menu) {
        ASSERT_EQ(game.platform().popups().size(), 1u);
        EXPECT_EQ(game.platform().popups()[0].form, "xtra");
        EXPECT_EQ(game.platform().popups()[0].menu, "mnuAktionsmenü");
        // The menu's commands need to know which object was meant, so the click records it. A
        // click that opens no menu leaves the value at 0, also in developer mode.
        EXPECT_EQ(g.state.selectedImage, c.object);
    } else {
        EXPECT_TRUE(game.platform().popups().empty());
        EXPECT_EQ(g.state.selectedImage, 0);
    }
    EXPECT_EQ(g.frmMain.Itembenutzung, c.stillHeld);
    EXPECT_EQ(g.frmMain.Itempicture.visible(), c.stillHeld);
    EXPECT_EQ(game.status(), c.shown);
    if (c.holding) {
        EXPECT_EQ(g.state.inv[2], "Seil.jpg") << "the rope is not used up";
    }
    // The clicked object is remembered just on the way into an Itemsuche script. A refused click,
    // a dropped item, a plain Aktion and a place without Itemsuche all leave it at 0.
    if (c.holding && !c.itemsuche.isEmpty() && c.button == MouseButton::Left && !c.codePanel) {
        EXPECT_EQ(g.frmMain.geklicktesbild, c.object);
    }
    else
        EXPECT_EQ(g.frmMain.geklicktesbild, 0);
    // Flag 40 and the "benutzt" trace belong to the same use of the item, so one must not occur
    // without the other.
    EXPECT_EQ(g.state.bflag.get(40), c.played.contains("benutzt"));
}

INSTANTIATE_TEST_SUITE_P(Clicking, ObjectPressed, ::testing::ValuesIn(kClicks), CaseName());

// The Aktion script is read when the object is clicked, from the place that is current then.
TEST(Clicking, TheScriptIsReadFromTheFileAtEachClick)
{
    PlaceGame game(placeLines({}));
    loadBild(game.g(), "01");
    Control& first = *game.g().frmMain.skinimage(1);
    // In play the press alone runs the script, so no release is needed here.
    game.platform().mouseDown(first, MouseButton::Left, 0, 0);
    // The file changes between two clicks with no new loadBild, so a script text kept from loading
    // the place would play "1" twice.
    game.folder.write("data/skript.txt", placeLines({}).join("\r\n").replace("Aktion1=play1", "Aktion1=playneu"));
    game.platform().mouseDown(first, MouseButton::Left, 0, 0);
    EXPECT_EQ(game.played(), (QStringList{"1", "neu"}));
}

// ---------------------------------------------------------------------------------------------------------
// Pointer moves: Label1 and, while an item is held, Itempicture. Positions of the events are in twips (15
// to the pixel) except over the window itself and over Itempicture, which report pixels.

enum class Over { Window, Bild, Object2, Button, Label, PictureBox, HeldPicture };

// x and y are the event's own position, across first, while the expected place of the picture is
// given with top first.
struct MoveCase {
    const char* name;
    Over over;
    double x, y;
    QString label;   // "" when the label keeps its text
    double top, left; // where Itempicture lands
};

// bild at left 32, top 40; object 2 at left 92, top 90; the skin controls and Itempicture (40 by 20) where
// the fixture puts them.
const MoveCase kMoves[] = {
    {"over the window: window pixels, the picture 10 below and right", Over::Window, 100, 50, "Y: 50 X: 100", 60, 110},
    {"over bild: place-area pixels, the picture 10 below and right", Over::Bild, 150, 300, "Y: 20 X: 10", 70, 52},
    {"over an object: place-area pixels through the object's place", Over::Object2, 150, 300, "Y: 70 X: 70", 120,
     112},
    {"over an object the label rounds halves to even", Over::Object2, 22.5, 7.5, "Y: 50 X: 62", 100.5, 103.5},
    {"over a skin button: the label stays", Over::Button, 150, 300, "", 430, 320},
    {"over a skin label: the label stays", Over::Label, 150, 300, "", 480, 25},
    {"over a skin picture box: the label stays", Over::PictureBox, 150, 300, "", 450, 520},
    {"over the held picture its own pixels are divided all the same", Over::HeldPicture, 150, 300, "", 130, 220},
};

// Serves the same purpose for the pointer cases: a failing test is printed with its name.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class PointerMove : public ::testing::TestWithParam<MoveCase> {};

// A loaded place with one control of each kind at a known position, so that the expected numbers
// in the table can be worked out by hand.
struct MoveWorld {
    explicit MoveWorld(bool holding) : game(placeLines({}))
    {
        loadBild(g(), "01");
        MainWindow& w = g().frmMain;
        // The arguments are left, top, width and height, so the held picture starts at left 200
        // and top 100. These are the values the test without a held item expects to find
        // unchanged.
        w.Itempicture.setGeometry(200, 100, 40, 20);
        if (holding)
            holdRope(g());
        Control& button = w.load("skinbutton", 1);
        button.setGeometry(300, 400, 50, 20);
        button.setVisible(true);
        Control& label = *w.skinlabel(1);
        label.setGeometry(5, 450, 200, 20);
        label.setVisible(true);
        Control& box = w.load("skinpicturebox", 1);
        box.setGeometry(500, 420, 36, 36);
        box.setVisible(true);
    }
    Game& g() { return game.g(); }

    bool move(Over over, double x, double y)
    {
        MainWindow& w = g().frmMain;
        HeadlessPlatform& p = game.platform();
        switch (over) {
        // The window itself is the target here, and it alone of the targets above the held picture
        // takes pixels without conversion.
        case Over::Window: return p.mouseMove(static_cast<Form&>(w), x, y);
        case Over::Bild: return p.mouseMove(w.bild, x, y);
        case Over::Object2: return p.mouseMove(*w.skinimage(2), x, y);
        case Over::Button: return p.mouseMove(*w.skinbutton(1), x, y);
        case Over::Label: return p.mouseMove(*w.skinlabel(1), x, y);
        case Over::PictureBox: return p.mouseMove(*w.skinpicturebox(1), x, y);
        case Over::HeldPicture: return p.mouseMove(w.Itempicture, x, y);
        }
        // Every enumerator returns above; this line covers a value outside the enumeration, which
        // would count as not delivered.
        return false;
    }

    PlaceGame game;
};

TEST_P(PointerMove, MovesTheLabelAndTheHeldPicture)
{
    const MoveCase& c = GetParam();
    MoveWorld world(true);
    Control& held = world.g().frmMain.Itempicture;
    // The expected numbers rest on these two positions, so a change in the fixture's layout stops
    // the test here and not with a puzzling difference later.
    ASSERT_EQ(world.g().frmMain.skinimage(2)->top(), 90);
    ASSERT_EQ(world.g().frmMain.skinimage(2)->left(), 92);

    ASSERT_TRUE(world.move(c.over, c.x, c.y));

    // The first text is the label's initial one, with a semicolon that the written form lacks, so
    // an untouched label can be told from one written with zeros.
    EXPECT_EQ(world.g().frmMain.Label1.caption(), c.label.isEmpty() ? QString("Y: 0; X: 0") : c.label);
    EXPECT_FALSE(world.g().frmMain.Label1.visible()) << "written whether or not it is seen";
    // The picture goes to the control's position plus the pointer plus 10. Over object 2, 150 and
    // 300 twips are 10 and 20 pixels, giving top 90 + 20 + 10 = 120 and left 92 + 10 + 10 = 112.
    // Fractions are kept here: 7.5 twips give top 100.5, while the label rounds 50.5 to 50.
    EXPECT_DOUBLE_EQ(held.top(), c.top);
    EXPECT_DOUBLE_EQ(held.left(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Clicking, PointerMove, ::testing::ValuesIn(kMoves), CaseName());

TEST(Clicking, WithoutAHeldItemOnlyTheLabelFollowsThePointer)
{
    for (Over over : {Over::Window, Over::Bild, Over::Object2, Over::Button}) {
        // A new world for each surface, so a picture moved by one of them could not be blamed on
        // the next.
        MoveWorld world(false);
        ASSERT_TRUE(world.move(over, 150, 300));
        EXPECT_EQ(world.g().frmMain.Itempicture.top(), 100);
        EXPECT_EQ(world.g().frmMain.Itempicture.left(), 200);
    }
    // The label is checked over one surface whose text is known: 150 and 300 twips over bild are X
    // 10 and Y 20, the same as with an item held.
    MoveWorld world(false);
    world.move(Over::Bild, 150, 300);
    EXPECT_EQ(world.g().frmMain.Label1.caption(), "Y: 20 X: 10");
}

} // namespace
