// Layout scaling: the factor and the centring shift on screens of several sizes, the rules of each group
// of controls (Int for buttons, labels and boxes, none for bild and the images, which grow around bild's
// corner), the tags that exempt or redirect a control, the twip panels, scaling only the images, and a
// design size that cannot be used.
#include "skin/layout.h"

#include "app/skingame.h"
#include "data/errors.h"
#include "skin/skinbuilder.h"

#include <gtest/gtest.h>

namespace {

using skintest::Box;
using skintest::expectBox;
using skintest::kSkinName;
using skintest::SkinGame;

Box boxOf(const Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

// ---------------------------------------------------------------------------------------------------------
// Factor and shift.

struct ScreenCase {
    const char* name;
    int screenWidth, screenHeight;
    const char* designSize; // height;width
    float factor;
    int shift;        // of the left edge
    int shiftY = 0;   // of the top edge
    bool byWidth = false; // the design is relatively wider than the screen
};

const ScreenCase kScreenCases[] = {
    {"the worked example", 960, 540, "300;400", 1.8f, 120},
    {"120.5 goes to the even 120", 961, 540, "300;400", 1.8f, 120},
    {"121.5 goes to the even 122", 963, 540, "300;400", 1.8f, 122},
    {"design of the screen's size moves nothing", 1366, 768, "768;1366", 1.0f, 0},
    {"4:3 design on a 16:9 screen is centred", 1366, 768, "768;1024", 1.0f, 171},
    {"4:3 design on a full HD screen", 1920, 1080, "768;1024", 1.40625f, 240},
    {"4:3 design on a smaller 4:3 screen", 800, 600, "768;1024", 0.78125f, 0},
    // A 4:3 design on the common screen shapes: only the 5:4 screen is relatively narrower than the design.
    {"4:3 design on a 4:3 screen", 1024, 768, "768;1024", 1.0f, 0},
    {"4:3 design on a 5:4 screen fits by its width", 1280, 1024, "768;1024", 1.25f, 0, 32, true},
    {"4:3 design on a 16:9 screen", 1920, 1080, "768;1024", 1.40625f, 240},
    {"4:3 design on a 16:10 screen", 1680, 1050, "768;1024", 1.3671875f, 140},
    {"4:3 design on a 21:9 screen", 2560, 1080, "768;1024", 1.40625f, 560},
    // A 16:9 design is wider than every shape but 21:9.
    {"16:9 design on a 4:3 screen fits by its width", 1024, 768, "768;1366", 1024.0f / 1366, 0, 96, true},
    {"16:9 design on a 5:4 screen fits by its width", 1280, 1024, "768;1366", 1280.0f / 1366, 0, 152, true},
    {"16:9 design on a 16:10 screen fits by its width", 1680, 1050, "768;1366", 1680.0f / 1366, 0, 53, true},
    {"16:9 design on a 16:9 screen", 1366, 768, "768;1366", 1.0f, 0},
    {"less than a pixel too wide keeps its factor", 1920, 1080, "768;1366", 1.40625f, 0},
    {"16:9 design on a 21:9 screen", 2560, 1080, "768;1366", 1.40625f, 320},
};

class ScreenSizes : public ::testing::TestWithParam<ScreenCase> {};
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ScreenSizes, GiveFactorAndShift)
{
    const ScreenCase& c = GetParam();
    SkinGame game(c.screenWidth, c.screenHeight);
    game.g().state.designSize = c.designSize;
    // bild at the design's top left corner ends at the shifts.
    game.w().bild.setGeometry(0, 0, 100, 100);

    scaleLayout(game.g(), 0);

    EXPECT_FLOAT_EQ(game.w().vergrößerungsfaktor, c.factor);
    EXPECT_FLOAT_EQ(game.w().bild.left(), float(c.shift));
    EXPECT_FLOAT_EQ(game.w().bild.top(), float(c.shiftY));
    EXPECT_FLOAT_EQ(game.w().bild.width(), 100 * c.factor);
    // Where the design fits, its height fills the screen as it always did.
    const float byHeight = float(double(c.screenHeight) / QString(c.designSize).section(';', 0, 0).toDouble());
    EXPECT_EQ(game.w().vergrößerungsfaktor == byHeight, !c.byWidth);
}

INSTANTIATE_TEST_SUITE_P(Layout, ScreenSizes, ::testing::ValuesIn(kScreenCases), CaseName());

// ---------------------------------------------------------------------------------------------------------
// The worked example: design 300 by 400 on a screen of 960 by 540, factor 1.8, shift 120.

class WorkedExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.folder.writePicture("data/vase.png", 30, 20);
        game.writeSkinWithObjects({"Button1=Los;10;20;30;50;Arial;8;False;True;0",
                                   "Label1=Text;10;20;30;50;Arial;8;False;0;0;True;0;0",
                                   "PictureBox1=1;0;True;10;20;30;50;True;False;0;0;True;0"});
        loadSkinFile(game.g(), kSkinName, 0, true, false);
        applyBildEntry(game.g(), "test");
        scaleLayout(game.g(), 0);
    }

    // A place with one object at top 10, left 20, built on the scaled bild.
    void buildPlace()
    {
        game.writeSkin({"[Objekte]", "Image1=0;0;True;10;20;1;1;False;vase.png;True;0"}, "data/01.txt");
        loadSkinFile(game.g(), "\\data\\01.txt", 0, false, false);
    }

    SkinGame game{960, 540};
};

TEST_F(WorkedExample, ScalesButtonsLabelsAndBoxesWithTheirFonts)
{
    const MainWindow& w = game.w();
    for (const Control* c : {w.skinbutton(1), w.skinlabel(1), w.skinpicturebox(1)})
        expectBox(*c, {156, 18, 90, 54});
    EXPECT_NEAR(w.skinbutton(1)->font().size, 14.4, 1e-4);
    EXPECT_NEAR(w.skinlabel(1)->font().size, 14.4, 1e-4);
    EXPECT_EQ(w.skinpicturebox(1)->font().size, 8.25) << "picture boxes keep their font";
}

TEST_F(WorkedExample, ScalesBildAndPlaceImagesAroundBildsCorner)
{
    expectBox(game.w().bild, {120, 36, 720, 360});

    buildPlace();
    const Control& vase = *game.w().skinimage(1);
    expectBox(vase, {140, 46, 30, 20});
    EXPECT_FALSE(vase.visible());

    scaleLayout(game.g(), -1);

    expectBox(vase, {156, 54, 54, 36});
    EXPECT_TRUE(vase.visible());
}

TEST_F(WorkedExample, ScalingOnlyImagesLeavesEverythingElse)
{
    buildPlace();
    const MainWindow& w = game.w();
    const Control* unchanged[] = {w.skinbutton(1), w.skinlabel(1), w.skinpicturebox(1), &w.bild,
                                  &w.Itempicture, &w.Command8};
    std::vector<Box> before;
    for (const Control* c : unchanged)
        before.push_back(boxOf(*c));
    const double buttonFont = w.skinbutton(1)->font().size;

    scaleLayout(game.g(), -1);

    for (size_t i = 0; i < before.size(); ++i)
        expectBox(*unchanged[i], before[i]);
    EXPECT_EQ(w.skinbutton(1)->font().size, buttonFont);
}

TEST_F(WorkedExample, TheImageTemplateGrowsWithEveryCallAndIsShown)
{
    const Control& templ = *game.w().skinimage(0);
    EXPECT_NEAR(templ.width(), 57 * 1.8, 1e-3);
    EXPECT_TRUE(templ.visible());
    scaleLayout(game.g(), -1);
    EXPECT_NEAR(templ.width(), 57 * 1.8 * 1.8, 1e-3);
    EXPECT_NEAR(templ.height(), 17 * 1.8 * 1.8, 1e-3);
}

TEST_F(WorkedExample, TagsAndKindsDecideWhatIsScaled)
{
    const MainWindow& w = game.w();
    // "Noscale" keeps place, size and font: the panels and what they mark inside.
    expectBox(w.Picture5, {704, 136, 601, 161});
    expectBox(w.Command2, {520, 40, 65, 25});
    expectBox(w.Picture1, {144, 56, 94, 73});
    expectBox(w.Background, {232, 32, 49, 17});
    EXPECT_EQ(w.Label6.font().size, 12);
    // So do the untagged controls inside the code panel: scaled and shifted they would leave the panel.
    expectBox(w.Command8, {304, 40, 137, 25});
    expectBox(w.Command9, {488, 72, 97, 81});
    expectBox(w.List1, {8, 72, 481, 82});
    expectBox(w.Text2, {40, 40, 257, 27});
    EXPECT_EQ(w.Text2.font().size, 12);
    // Timers, media players and the file list box are never touched.
    expectBox(w.Player, {312, 96, 24, 13});
    expectBox(w.WindowsMediaPlayer1, {320, 456, 384, 245});
    expectBox(w.File1, {8, 72, 577, 84});
    // The untagged fixed controls on the window follow the rules of their groups.
    expectBox(w.Itempicture, {316 + 120, 57, 33 * 1.8, 17 * 1.8});
    expectBox(w.Devbutton, {1396 + 120, 3, 129 * 1.8, 17 * 1.8});
}

TEST_F(WorkedExample, ThePanelsInTwipsMoveByTheShiftInTwips)
{
    const MainWindow& w = game.w();
    // Picture2 itself lies on the window, in pixels.
    expectBox(w.Picture2, {43 + 120, 244, 680 * 1.8, 423 * 1.8});
    // Spielstand(0) lies at 56, 88 pixels inside it: 840, 1320 twips.
    expectBox(game.w().Spielstand(0), {1512 + 120, 2376, 208 * 15 * 1.8, 57 * 15 * 1.8});
    EXPECT_NEAR(game.w().Label2.font().size, 27.75 * 1.8, 1e-3);
}

// ---------------------------------------------------------------------------------------------------------
// Int rounds down, towards minus infinity; bild and the images are not rounded.

TEST(Layout, TopAndLeftOfGroupedControlsGoDownToWholeNumbers)
{
    SkinGame game(1366, 768); // design 512 high: factor 1.5, shift (1366 - 600 * 1.5) / 2 = 233
    game.writeSkin({"[Form]", "Form=T;512;600;0;Arial;8;False;0;0", "Bild=3;3;10;10;1;0;0", "[Objekte]",
                    "Button1=A;3;3;10;10;Arial;8;False;True;0", "Label1=B;-3;-3;10;10;Arial;8;False;0;0;True;0;0",
                    "PictureBox1=1;0;True;1;1;10;10;True;False;0;0;True;0"});
    loadSkinFile(game.g(), kSkinName, 0, true, false);
    applyBildEntry(game.g(), "test");

    scaleLayout(game.g(), 0);

    const MainWindow& w = game.w();
    EXPECT_EQ(w.skinbutton(1)->left(), 4 + 233);
    EXPECT_EQ(w.skinbutton(1)->top(), 4);
    EXPECT_EQ(w.skinlabel(1)->left(), -5 + 233);
    EXPECT_EQ(w.skinlabel(1)->top(), -5);
    EXPECT_EQ(w.skinpicturebox(1)->left(), 1 + 233);
    EXPECT_EQ(w.skinpicturebox(1)->width(), 15);
    EXPECT_EQ(w.bild.left(), 4.5 + 233);
    EXPECT_EQ(w.bild.top(), 4.5);
}

// Scaled by the width, the design is centred from top to bottom: what lies on the window moves down by the
// shift, what lies in a panel moves with its panel, the place's images with bild.
TEST(Layout, ADesignWiderThanTheScreenIsCentredFromTopToBottom)
{
    SkinGame game(1280, 1024); // design 300 by 400: factor 3.2, 960 high, 32 from the top
    game.folder.writePicture("data/vase.png", 30, 20);
    game.writeSkinWithObjects({"Button1=Los;10;20;30;50;Arial;8;False;True;0",
                               "PictureBox1=1;0;True;10;20;30;50;True;False;0;0;True;0"});
    loadSkinFile(game.g(), kSkinName, 0, true, false);
    applyBildEntry(game.g(), "test");
    scaleLayout(game.g(), 0);
    game.writeSkin({"[Objekte]", "Image1=0;0;True;10;20;1;1;False;vase.png;True;0"}, "data/01.txt");
    loadSkinFile(game.g(), "\\data\\01.txt", 0, false, false);
    scaleLayout(game.g(), -1);

    MainWindow& w = game.w();
    EXPECT_FLOAT_EQ(w.vergrößerungsfaktor, 3.2f);
    expectBox(w.bild, {0, 20 * 3.2 + 32, 400 * 3.2, 200 * 3.2});
    expectBox(*w.skinbutton(1), {64, 32 + 32, 160, 96});
    expectBox(*w.skinpicturebox(1), {64, 32 + 32, 160, 96});
    expectBox(*w.skinimage(1), {64, 30 * 3.2 + 32, 96, 64});
    // Picture2 on the window moves down; the slot buttons inside it do not move again.
    expectBox(w.Picture2, {76, 435 + 32, 680 * 3.2, 423 * 3.2});
    EXPECT_NEAR(w.Spielstand(0).top(), 1320 * 3.2, 1e-3);
}

// ---------------------------------------------------------------------------------------------------------
// A design size that cannot be used stops the scaling before anything changed.

struct DesignCase {
    const char* name;
    const char* designSize;
};

const DesignCase kDesignCases[] = {
    {"empty", ""},
    {"height no number", "hoch;400"},
    {"width missing", "300"},
    {"width no number", "300;breit"},
    {"height 0", "0;400"},
};

class UnusableDesign : public ::testing::TestWithParam<DesignCase> {};
void PrintTo(const DesignCase& c, std::ostream* out) { *out << c.name; }

TEST_P(UnusableDesign, ChangesNothing)
{
    SkinGame game;
    game.g().state.designSize = GetParam().designSize;
    game.w().vergrößerungsfaktor = 2;
    const MainWindow& w = game.w();
    const Control* watched[] = {&w.bild, &w.Itempicture, &w.Devbutton, w.skinimage(0)};
    std::vector<Box> before;
    for (const Control* c : watched)
        before.push_back(boxOf(*c));

    EXPECT_THROW(scaleLayout(game.g(), 0), RuntimeError);

    for (size_t i = 0; i < before.size(); ++i)
        expectBox(*watched[i], before[i]);
    EXPECT_EQ(w.vergrößerungsfaktor, 2);
}

INSTANTIATE_TEST_SUITE_P(Layout, UnusableDesign, ::testing::ValuesIn(kDesignCases), CaseName());

} // namespace
