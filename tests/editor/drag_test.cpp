// Dragging an object with the left button in developer mode: the distance that makes a press a drag, the
// stored position (design pixels at a scale factor of 2, halves to even), the object where a load would put
// it, the status text, one undo step, Escape, the other buttons, and play, where a press acts at once.
#include "editor/objects.h"

#include "data/profile.h"
#include "editor/placeeditor.h"
#include "script/status.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

// On a screen of 1280 by 960 the 640 by 480 design doubles: object 1 at design 10, 20 lies 20 and 40 window
// pixels from bild's corner.
const QStringList kPlace = {"[01]", "Onload=playonload", "Image1=" + image(10, 20, "a.png"), "Aktion1=playeins",
                            "Image2=" + image(50, 60, "b.png"), "Aktion2=playzwei"};

struct DragGame : EditorGame {
    DragGame() : EditorGame(kPlace, 1280, 960) {}

    // The left button down on object n, the pointer moved by (dx, dy) window pixels in one step, the button
    // up. Events over an object come in twips.
    void drag(int n, double dx, double dy, bool release = true)
    {
        Control& o = object(n);
        platform().mouseDown(o, MouseButton::Left, 15 * 3, 15 * 3);
        const double left = o.left(), top = o.top();
        // The pointer's position over the object as the window reports it: the object may have moved already.
        auto over = [&](double x, double y) { return std::pair{15 * (x - o.left()), 15 * (y - o.top())}; };
        const auto [x, y] = over(left + 3 + dx, top + 3 + dy);
        platform().mouseMove(o, x, y, MouseButton::Left);
        if (release)
            platform().mouseUp(o, MouseButton::Left, x, y);
    }
};

struct DistanceCase {
    const char* name;
    double dx, dy;
    bool drags;
};

const DistanceCase kDistances[] = {
    {"four pixels across are a click", 4, 0, false},
    {"four pixels up and four left are a click", -4, -4, false},
    {"five pixels across drag", 5, 0, true},
    {"five pixels down drag", 0, 5, true},
    {"four and a half pixels drag", 0, -4.5, true},
};

void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.name; }

class DragDistance : public testing::TestWithParam<DistanceCase> {};

TEST_P(DragDistance, DecidesBetweenAClickAndADrag)
{
    const DistanceCase& c = GetParam();
    DragGame game;
    const QByteArray before = game.script();
    const double left = game.object(1).left(), top = game.object(1).top();
    game.drag(1, c.dx, c.dy);
    if (!c.drags) {
        EXPECT_EQ(game.played(), (QStringList{"onload", "eins"})) << "a click runs the action";
        EXPECT_EQ(game.script(), before);
        EXPECT_EQ(game.object(1).left(), left);
        EXPECT_EQ(game.object(1).top(), top);
        return;
    }
    EXPECT_EQ(game.played(), QStringList{"onload"}) << "a drag runs no action";
    EXPECT_NE(game.script(), before);
}

INSTANTIATE_TEST_SUITE_P(Drag, DragDistance, testing::ValuesIn(kDistances), CaseName());

TEST(Drag, TheObjectFollowsThePointerWhileTheButtonIsDown)
{
    DragGame game;
    const double left = game.object(2).left(), top = game.object(2).top();
    game.drag(2, 30, -12, false);
    EXPECT_EQ(game.object(2).left(), left + 30);
    EXPECT_EQ(game.object(2).top(), top - 12);
    Control& o = game.object(2);
    game.platform().mouseMove(o, 15 * 3, 15 * 3 + 15 * 10, MouseButton::Left); // 10 below where it was pressed on it
    EXPECT_EQ(game.object(2).left(), left + 30);
    EXPECT_EQ(game.object(2).top(), top - 12 + 10);
}

TEST(Drag, LettingGoStoresThePositionInDesignPixelsAsOneUndoStep)
{
    DragGame game;
    const QByteArray before = game.script();
    game.drag(1, 25, -10); // design 10 + (-10 / 2) = 5 down, 20 + 25 / 2 = 32.5 to the even 32 across
    const QString expected = "0;0;True;5;32;1;1;False;aktionen\\a.png;True;0";
    EXPECT_EQ(readIniUncut(game.g().scriptFile(), "01", "Image1"), expected);
    QByteArray file = before;
    file.replace(image(10, 20, "a.png").toLatin1(), expected.toLatin1());
    EXPECT_EQ(game.script(), file) << "only the object's entry changed";
    const MainWindow& w = game.g().frmMain;
    EXPECT_EQ(game.object(1).left(), w.bild.left() + 32 * 2) << "where loading the place puts it";
    EXPECT_EQ(game.object(1).top(), w.bild.top() + 5 * 2);
    EXPECT_EQ(game.status(), "Image 1 verschoben: T/L 5/32");
    EXPECT_TRUE(game.platform().boxes().empty()) << "no question";
    EXPECT_EQ(game.played(), QStringList{"onload"}) << "the place is not loaded again";

    game.undo();
    EXPECT_EQ(game.script(), before);
    EXPECT_EQ(game.object(1).left(), w.bild.left() + 20 * 2);
    EXPECT_EQ(game.status(), "Rückgängig: Image 1 verschoben: T/L 5/32");
    game.redo();
    EXPECT_EQ(game.script(), file);
}

TEST(Drag, EscapePutsTheObjectBackAndWritesNothing)
{
    DragGame game;
    const QByteArray before = game.script();
    Control& o = game.object(1);
    const double left = o.left(), top = o.top();
    game.drag(1, 40, 40, false);
    ASSERT_NE(o.left(), left);
    game.pressOnWindow(KeyCode::Escape, ShiftMask::None);
    EXPECT_EQ(o.left(), left);
    EXPECT_EQ(o.top(), top);
    game.platform().mouseMove(o, 15 * 80, 15 * 80, MouseButton::Left);
    game.platform().mouseUp(o, MouseButton::Left, 15 * 80, 15 * 80);
    EXPECT_EQ(o.left(), left) << "the rest of the drag does nothing";
    EXPECT_EQ(game.script(), before);
    EXPECT_EQ(game.played(), QStringList{"onload"}) << "nor is it a click";
    EXPECT_TRUE(game.platform().boxes().empty()) << "Escape asks nothing either";
    EXPECT_FALSE(game.g().platform.ending());
}

TEST(Drag, OtherButtonsAndPlayDoNotDrag)
{
    DragGame game;
    const QByteArray before = game.script();
    Control& o = game.object(1);
    const double left = o.left();
    game.platform().mouseDown(o, MouseButton::Right, 45, 45); // the object's menu, which the test leaves closed
    game.platform().mouseMove(o, 45 + 15 * 30, 45, MouseButton::Right);
    game.platform().mouseUp(o, MouseButton::Right, 45 + 15 * 30, 45);
    EXPECT_EQ(o.left(), left);

    game.g().state.devMode = false;
    game.drag(1, 30, 0);
    EXPECT_EQ(o.left(), left) << "a player's press acts at once and moves nothing";
    EXPECT_EQ(game.played(), (QStringList{"onload", "eins"}));
    EXPECT_EQ(game.script(), before);
}

} // namespace
