// What the program shows beside the skin's design grows with the screen: the interface scale that the layout
// sets with its factor, the panels that are drawn at it while the model keeps their design numbers, and the
// developer toolbar, made for the window's design width, fitted to a play area narrower than it.
#include "app/skingame.h"

#include "app/startup.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using skintest::expectBox;
using skintest::SkinGame;

struct ScaleCase {
    const char* name;
    float factor;
    int width, height;
    double scale;
};

const ScaleCase kScales[] = {
    {"the window's design size", 1.0f, 1366, 768, 1.0},
    {"a 768 high design on 3840x2160", 2.8125f, 3840, 2160, 3840.0 / 1366},
    {"a design for 1080 lines on 3840x2160 keeps the skin's proportions", 2.0f, 3840, 2160, 2.0},
    {"a small design on a large screen: no more than 1366x768 fits", 3.6f, 3840, 2160, 3840.0 / 1366},
    {"the worked example: a small design on a small screen", 1.8f, 960, 540, 1.0},
    {"a design larger than the screen: never below 1", 0.75f, 1024, 768, 1.0},
    {"a 5:4 screen scaled by its width", 1.25f, 1280, 1024, 1.0},
    {"a window of 2560x1440 on 3840x2160", 1.875f, 2560, 1440, 2560.0 / 1366},
};

class InterfaceScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(InterfaceScales, FollowTheSkinsFactorWithinTheWindowsDesign)
{
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(interfaceScaleFor(c.factor, QSize(c.width, c.height)), c.scale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Layout, InterfaceScales, ::testing::ValuesIn(kScales), CaseName());

// Builds the window from a skin of the demo's design size, 768 by 1024.
void buildDemoSized(SkinGame& game)
{
    game.writeSkin({"[Form]", "Form=Test;768;1024;0;Arial;9;False;0;0", "Bild=40;32;480;640;1;0;0", "[Objekte]",
                    "Button1=Los;434;708;44;280;Arial;12;True;True;0"});
    buildWindow(game.g());
}

// The program's own panels, the picture boxes on the window tagged "Noscale", are drawn at the scale with all
// they hold; in the model they keep their design numbers, which the editor works with. The chooser and the
// background are laid out with the skin and are not drawn larger once more.
TEST(InterfaceScale, TheProgramsPanelsAreDrawnAtItAndKeepTheirNumbers)
{
    SkinGame game(3840, 2160);
    buildDemoSized(game);
    MainWindow& w = game.w();
    const double scale = 3840.0 / 1366;
    EXPECT_NEAR(w.interfaceScale(), scale, 1e-6);
    for (const Control* panel : {&w.Picture5, &w.Picture1, &w.Picture6, &w.Beobachtung}) {
        EXPECT_TRUE(panel->followsInterfaceScale()) << panel->name().toStdString();
        EXPECT_NEAR(panel->drawnScale(), scale, 1e-6);
    }
    for (const Control* inside : {&w.Command1, &w.Text1, &w.Label5, &w.cmdInfo, &w.Label8, &w.Beobachtungsliste})
        EXPECT_NEAR(inside->drawnScale(), scale, 1e-6) << inside->name().toStdString();
    const Control* const others[] = {&w.Picture2, &w.Spielstand(0), &w.Background, &w.bild, &w.varbutton,
                                     w.skinbutton(1)};
    for (const Control* other : others)
        EXPECT_EQ(other->drawnScale(), 1.0) << other->name().toStdString();
    expectBox(w.Picture5, {704, 136, 601, 161});
    expectBox(w.Command1, {520, 8, 65, 25});
    EXPECT_EQ(w.Text1.font().size, 8.25);
}

TEST(InterfaceScale, IsOneOnTheWindowsDesignSize)
{
    SkinGame game(1366, 768);
    buildDemoSized(game);
    EXPECT_EQ(game.w().interfaceScale(), 1.0);
    EXPECT_EQ(game.w().Picture5.drawnScale(), 1.0);
}

// ---------------------------------------------------------------------------------------------------------
// The developer toolbar.

struct ToolbarCase {
    const char* name;
    int width, height;
    const char* form;  // the skin's Form entry
    const char* bild;  // and its Bild entry
    bool shrinks;      // one row, buttons and fonts a little smaller
    bool wraps;        // more than one row
};

const ToolbarCase kToolbars[] = {
    {"as wide as the demo's design", 1024, 768, "Form=T;768;1024;0;Arial;9;False;0;0", "Bild=40;32;480;640;1;0;0",
     true, false},
    {"the demo's design on 800x600", 800, 600, "Form=T;768;1024;0;Arial;9;False;0;0", "Bild=40;32;480;640;1;0;0",
     true, false},
    {"the worked example's small design", 960, 540, "Form=T;300;400;0;Arial;9;False;0;0", "Bild=20;0;200;400;1;0;0",
     false, true},
    {"room beside the design", 1366, 768, "Form=T;768;1024;0;Arial;9;False;0;0", "Bild=40;32;480;640;1;0;0",
     false, false},
    {"3840x2160", 3840, 2160, "Form=T;768;1024;0;Arial;9;False;0;0", "Bild=40;32;480;640;1;0;0", false, false},
};

class ToolbarFit : public ::testing::TestWithParam<ToolbarCase> {
protected:
    struct Shape {
        double left, top, width, height, font;
    };
    std::map<const Control*, Shape> shapesOf(const MainWindow& w)
    {
        std::map<const Control*, Shape> all;
        for (const Control* c : w.developerToolbar())
            all[c] = {c->left(), c->top(), c->width(), c->height(), c->font().size};
        return all;
    }
    void build(SkinGame& game)
    {
        const ToolbarCase& c = GetParam();
        game.writeSkin({"[Form]", c.form, c.bild, "[Objekte]"});
        buildWindow(game.g());
    }
};

TEST_P(ToolbarFit, LiesWholeOnThePlayArea)
{
    const ToolbarCase& c = GetParam();
    SkinGame player(c.width, c.height);
    build(player);
    SkinGame developer(c.width, c.height, QStringLiteral("developer"));
    build(developer);
    const auto laidOut = shapesOf(player.w()); // a player's start keeps what the layout made
    const auto fitted = shapesOf(developer.w());

    bool changed = false, wrapped = false;
    for (const Control* c0 : player.w().developerToolbar()) {
        const Control* c1 = developer.w().find(c0->name(), c0->index());
        const Shape& before = laidOut.at(c0);
        const Shape& after = fitted.at(c1);
        const std::string name = c0->name().toStdString();
        EXPECT_GE(after.left, 0) << name;
        EXPECT_LE(after.left + after.width, c.width) << name << " reaches past the right edge";
        EXPECT_GE(after.font, before.font * 0.8 - 1e-6) << name << "'s caption shrinks too far";
        EXPECT_NEAR(after.width / before.width, after.font / before.font, 1e-6) << name << ": caption and button alike";
        changed = changed || after.left != before.left || after.width != before.width;
        wrapped = wrapped || after.top != before.top;
        if (!c.wraps) {
            EXPECT_LE(after.top + after.height, developer.w().bild.top() + 1) << name << " covers the place area";
        }
    }
    EXPECT_EQ(changed, c.shrinks || c.wraps);
    EXPECT_EQ(wrapped, c.wraps);
    // The buttons do not lie on one another ("G" lies on the first by design).
    std::vector<Control*> row = developer.w().developerToolbar();
    row.erase(row.begin());
    for (size_t i = 0; i < row.size(); ++i)
        for (size_t j = i + 1; j < row.size(); ++j) {
            const bool apart = row[i]->left() + row[i]->width() <= row[j]->left() + 1e-6 ||
                               row[j]->left() + row[j]->width() <= row[i]->left() + 1e-6 ||
                               row[i]->top() + row[i]->height() <= row[j]->top() + 1e-6 ||
                               row[j]->top() + row[j]->height() <= row[i]->top() + 1e-6;
            EXPECT_TRUE(apart) << row[i]->name().toStdString() << " and " << row[j]->name().toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Layout, ToolbarFit, ::testing::ValuesIn(kToolbars), CaseName());

// A window and back: the fitted toolbar comes back exactly as it was.
TEST(ToolbarFitWindowed, ComesBackAsItWas)
{
    SkinGame game(1024, 768, QStringLiteral("developer"));
    game.writeSkin({"[Form]", "Form=T;768;1024;0;Arial;9;False;0;0", "Bild=40;32;480;640;1;0;0", "[Objekte]"});
    buildWindow(game.g());
    std::vector<ControlShape> before;
    for (const Control* c : game.w().developerToolbar())
        before.push_back({c->left(), c->top(), c->width(), c->height(), c->font().size});
    setWindowed(game.g(), true);
    for (const Control* c : game.w().developerToolbar())
        EXPECT_LE(c->left() + c->width(), game.w().width()) << c->name().toStdString();
    setWindowed(game.g(), false);
    size_t i = 0;
    for (const Control* c : game.w().developerToolbar()) {
        const ControlShape now{c->left(), c->top(), c->width(), c->height(), c->font().size};
        EXPECT_EQ(now, before[i++]) << c->name().toStdString();
    }
}

} // namespace
