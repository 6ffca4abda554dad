// A window instead of the whole screen: the window's size (the design fitted into two thirds of the screen),
// the layout fitted to it, places and skins built while windowed, and the way back, which gives every place,
// size and font of before.
#include "support/itemgame.h"

#include "app/keys.h"
#include "skin/layout.h"
#include "scene/skinswitch.h"
#include "toolkit/events.h"

#include <map>

using namespace itemgame;

namespace {

// The skin "haupt" is 600 high and 800 wide; on the 1366 by 768 screen it is scaled by 1.28 and shifted 171
// to the right. Windowed it fits 910 by 512 (two thirds of the screen): 512 / 600, so 683 by 512.
constexpr double kWindowFactor = 512.0 / 600.0;

struct Shape {
    double left, top, width, height, font;
    bool operator==(const Shape&) const = default;
};

std::map<const Control*, Shape> shapes(const MainWindow& w)
{
    std::map<const Control*, Shape> all;
    for (const Control* c : w.controls())
        all[c] = {c->left(), c->top(), c->width(), c->height(), c->font().size};
    return all;
}

struct WindowModeTest : ItemGame {
    void SetUp() override
    {
        folder.write("data/skript.txt", "[01]\r\nImage1=0;0;True;10;20;1;1;False;aktionen\\o.png;True;0\r\n"
                                        "[04]\r\nImage1=0;0;True;30;40;1;1;False;aktionen\\o.png;True;0\r\n");
        folder.writePicture("data/aktionen/o.png", 10, 10);
        start();
        scaleLayout(g(), 0);
        loadBild(g(), "01");
    }
    MainWindow& w() { return g().frmMain; }
};

TEST_F(WindowModeTest, AWindowFitsTheDesignIntoTwoThirdsOfTheScreen)
{
    setWindowed(g(), true);

    EXPECT_TRUE(w().windowed());
    EXPECT_EQ(w().width(), 683);
    EXPECT_EQ(w().height(), 512);
    EXPECT_FLOAT_EQ(w().vergrößerungsfaktor, float(kWindowFactor));
    // bild (design 40, 10, 600 by 400) and the first menu button (450, 650, 100 by 30, font 8) on the window.
    EXPECT_NEAR(w().bild.left(), 10 * kWindowFactor, 1e-3);
    EXPECT_NEAR(w().bild.top(), 40 * kWindowFactor, 1e-3);
    EXPECT_NEAR(w().bild.width(), 600 * kWindowFactor, 1e-3);
    const Control& beenden = *w().skinbutton(1);
    EXPECT_NEAR(beenden.left(), 650 * kWindowFactor, 1.0);
    EXPECT_NEAR(beenden.top(), 450 * kWindowFactor, 1.0);
    EXPECT_NEAR(beenden.width(), 100 * kWindowFactor, 1e-3);
    EXPECT_NEAR(beenden.font().size, 8 * kWindowFactor, 1e-3);
    // The place's object keeps its distance from bild's corner, in the window's scale.
    const Control& object = *w().skinimage(1);
    EXPECT_NEAR(object.left() - w().bild.left(), 20 * kWindowFactor, 1e-3);
    EXPECT_NEAR(object.top() - w().bild.top(), 10 * kWindowFactor, 1e-3);
    EXPECT_NEAR(object.width(), 10 * kWindowFactor, 1e-3);
}

// Back to the whole screen, every control lies where it lay, as large as it was, with its font: also after
// several trips.
TEST_F(WindowModeTest, GoingBackGivesEveryPlaceSizeAndFontOfBefore)
{
    const auto before = shapes(w());
    const float factor = w().vergrößerungsfaktor;
    for (int trip = 0; trip < 3; ++trip) {
        setWindowed(g(), true);
        setWindowed(g(), false);
    }
    EXPECT_FALSE(w().windowed());
    EXPECT_EQ(w().width(), 1366);
    EXPECT_EQ(w().height(), 768);
    EXPECT_EQ(w().vergrößerungsfaktor, factor);
    const auto after = shapes(w());
    for (const auto& [control, shape] : before) {
        SCOPED_TRACE(control->name().toStdString() + std::to_string(control->index().value_or(-1)));
        EXPECT_EQ(after.at(control), shape);
    }
}

// A place loaded or a skin switched in the window lands where the window's scale puts it, as if it had been
// built on the whole screen and then made a window.
TEST_F(WindowModeTest, PlacesAndSkinsBuiltInTheWindowFitTheWindow)
{
    loadBild(g(), "04");
    setWindowed(g(), true);
    const Shape refitted = shapes(w()).at(w().skinimage(1));

    loadBild(g(), "01");
    loadBild(g(), "04");
    const Shape built = shapes(w()).at(w().skinimage(1));
    EXPECT_NEAR(built.left, refitted.left, 1e-3);
    EXPECT_NEAR(built.top, refitted.top, 1e-3);
    EXPECT_NEAR(built.width, refitted.width, 1e-3);

    const Shape bild = shapes(w()).at(&w().bild);
    switchSkin(g(), "haupt");
    EXPECT_TRUE(w().windowed());
    EXPECT_EQ(w().width(), 683) << "the window keeps its size";
    EXPECT_NEAR(w().bild.left(), bild.left, 1e-3);
    EXPECT_NEAR(w().bild.top(), bild.top, 1e-3);
    EXPECT_NEAR(w().skinbutton(1)->width(), 100 * kWindowFactor, 1e-3);
}

// The editor's panels keep their design size, and so does everything in them: the code panel's name box,
// list and buttons stay where they are inside it, in the window and back.
TEST_F(WindowModeTest, WhatLiesInANoscalePanelKeepsItsPlace)
{
    const auto before = shapes(w());
    setWindowed(g(), true);
    const auto windowed = shapes(w());
    for (Control* panel : {&w().Picture5, &w().Picture1, &w().Picture6}) {
        for (const Control* c : w().controls()) {
            if (c->container() != panel)
                continue;
            SCOPED_TRACE(c->name().toStdString());
            EXPECT_EQ(windowed.at(c), before.at(c));
        }
    }
}

// The slots shrink with the window: an item painted over its slot is painted again at the slot's new size,
// so that it is neither cut nor small; one shown at its own size stays so.
TEST_F(WindowModeTest, InventoryPicturesFollowTheSlotsSize)
{
    carry({"Seil", "Stein", "Karte"});
    removeInventorySlot(g(), 1); // Stein and Karte move down and show at their own size
    carry({"Schlüssel"});
    ASSERT_EQ(shownAs(slot(3), "Schlüssel"), Shown::Stretched);
    Event altEnter;
    altEnter.type = EventType::KeyDown;
    altEnter.keyCode = KeyCode::Return;
    altEnter.shift = ShiftMask::Alt;
    for (bool windowed : {true, false}) {
        ASSERT_TRUE(windowKeyPressed(g(), nullptr, altEnter));
        ASSERT_EQ(w().windowed(), windowed);
        EXPECT_EQ(slot(3).drawing().size(), slot(3).innerPixelSize()) << windowed;
        EXPECT_EQ(shownAs(slot(3), "Schlüssel"), Shown::Stretched) << windowed;
        EXPECT_EQ(shownAs(slot(1), "Stein"), Shown::OwnSize) << windowed;
    }
}

} // namespace
