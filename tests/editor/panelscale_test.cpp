// The editor's panels drawn at an interface scale above 1 (a large screen): they are centred over the place
// area, or put at the window's right edge, by the width they are drawn at, and dragged by their surface they
// follow the pointer, whose positions come in the panel's own (model) pixels.
#include "editorgame.h"

#include <gtest/gtest.h>

namespace {

using editorgame::EditorWorld;

// The drag test reaches Picture1 through the menu of object 1, so the place needs one Image entry;
// the other panels open from a button or a key.
const QStringList kScript = {"[01]", "Image1=0;0;True;10;20;1;1;False;aktionen\\a.png;True;0"};
constexpr double kScale = 1.5;

// The table is built before a window exists, so each row holds functions that pick the button and
// the panel out of whichever window the test passes in. Lambdas without captures convert to these
// plain pointers.
struct OpenCase {
    const char* name;
    Control& (*button)(MainWindow&);
    Control& (*panel)(MainWindow&);
};

const OpenCase kOpenings[] = {
    {"the code panel", [](MainWindow& w) -> Control& { return w.codebutton; },
     [](MainWindow& w) -> Control& { return w.Picture5; }},
    {"the bug-report panel", [](MainWindow& w) -> Control& { return w.bugbutton; },
     [](MainWindow& w) -> Control& { return w.Picture6; }},
};

class ScaledPanels : public ::testing::TestWithParam<OpenCase> {};

TEST_P(ScaledPanels, AreCentredOverThePlaceAreaAsTheyAreDrawn)
{
    EditorWorld t(kScript);
    MainWindow& w = t.w();
    w.setInterfaceScale(kScale);
    Control& panel = GetParam().panel(w);
    // Checked first because the sum below multiplies by kScale, which only means something if the
    // panel is drawn at that scale.
    ASSERT_EQ(panel.drawnScale(), kScale);
    t.click(GetParam().button(w));
    ASSERT_TRUE(panel.visible());
    // left() counts window pixels but width() the panel's own, so only the width is scaled: a
    // panel 200 wide covers 300 pixels at 1.5 and has its centre 150 right of left().
    const double drawnCentre = panel.left() + panel.width() * kScale / 2;
    EXPECT_NEAR(drawnCentre, w.bild.left() + w.bild.width() / 2, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Editor, ScaledPanels, ::testing::ValuesIn(kOpenings), CaseName());

TEST(ScaledPanels, FollowThePointerWhenDragged)
{
    EditorWorld t(kScript);
    MainWindow& w = t.w();
    w.setInterfaceScale(kScale);
    t.click(w.codebutton);
    Control& code = w.Picture5;
    const double left = code.left(), top = code.top();
    ASSERT_TRUE(t.platform().mouseDown(code, MouseButton::Left, 100, 20));
    ASSERT_TRUE(t.platform().mouseMove(code, 120, 10, MouseButton::Left));
    // The pointer went from 100 to 120 in the panel's pixels, which is 30 in the window at 1.5;
    // upwards, 10 become 15.
    EXPECT_EQ(code.left(), left + 20 * kScale);
    EXPECT_EQ(code.top(), top - 10 * kScale);

    t.chooseOnImage(1, QStringLiteral("mnuBearbeiten"));
    Control& position = w.Picture1;
    ASSERT_TRUE(position.visible());
    const double pleft = position.left(), ptop = position.top();
    ASSERT_TRUE(t.platform().mouseDown(position, MouseButton::Left, 10, 10));
    ASSERT_TRUE(t.platform().mouseMove(position, 14, 16, MouseButton::Left));
    // Here 4 and 6 panel pixels become 6 and 9 in the window.
    EXPECT_EQ(position.left(), pleft + 4 * kScale);
    EXPECT_EQ(position.top(), ptop + 6 * kScale);
}

TEST(ScaledPanels, TheWatchOpensWholeAtTheRightEdgeAndFollowsThePointer)
{
    EditorWorld t(kScript);
    MainWindow& w = t.w();
    w.setInterfaceScale(kScale);
    Control& watch = w.Beobachtung;
    ASSERT_EQ(watch.drawnScale(), kScale);
    t.platform().keyDown(*w.skinbutton(0), 'W', ShiftMask::Control);
    ASSERT_TRUE(watch.visible());
    // The drawn width must end 8 pixels before the window's edge. The tolerance covers
    // floating-point error alone, where the centring test allows a whole pixel.
    EXPECT_NEAR(watch.left() + watch.width() * kScale, w.width() - 8, 1e-6);

    const double left = watch.left(), top = watch.top();
    ASSERT_TRUE(t.platform().mouseDown(watch, MouseButton::Left, 50, 300));
    ASSERT_TRUE(t.platform().mouseMove(watch, 40, 310, MouseButton::Left));
    EXPECT_EQ(watch.left(), left - 10 * kScale);
    EXPECT_EQ(watch.top(), top + 10 * kScale);
}

} // namespace
