// The layout after a skin switch: the new skin's buttons, labels, slots and place area are fitted to the screen
// as start-up fits the first skin, the place's objects follow the fitted place area, the fixed controls keep
// the one scaling of start-up, and switching back and forth never scales anything twice.
#include "support/itemgame.h"

#include "skin/layout.h"
#include "scene/skinswitch.h"

using namespace itemgame;

namespace {

// A screen 1.5 times the design's height (600), wider than the design: factor 1.5, shift (1600 - 1200) / 2.
constexpr int kScreenW = 1600, kScreenH = 900;
constexpr double kFactor = 1.5, kShift = 200;

// Another layout on the same design size: the place area on the right, the menu and slots on the left.
const QString kOtherSkin = QStringLiteral(
    "[Form]\r\nForm=Neu;600;800;0;Tahoma;8;False;0;0\r\nBild=20;180;400;600;1;0;0\r\n[Objekte]\r\n"
    "Button1=Beenden;100;20;30;140;Tahoma;8;False;True;0\r\n"
    "Button2=Speichern;140;20;30;140;Tahoma;8;False;True;0\r\n"
    "Button3=Laden;180;20;30;140;Tahoma;8;False;True;0\r\n"
    "Label1=;440;180;20;600;Tahoma;10;False;16777215;0;True;0;0\r\n"
    "PictureBox1=1;1;True;240;20;40;40;False;False;16777215;0;True;0\r\n");

struct Box {
    double left, top, width, height;
};

Box boxOf(const Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

void expectBox(const Control& c, const Box& want, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_DOUBLE_EQ(c.left(), want.left);
    EXPECT_DOUBLE_EQ(c.top(), want.top);
    EXPECT_DOUBLE_EQ(c.width(), want.width);
    EXPECT_DOUBLE_EQ(c.height(), want.height);
}

struct SwitchLayoutTest : ItemGame {
    void SetUp() override
    {
        folder.write("skins/neu.fim", kOtherSkin);
        folder.write("data/skript.txt", "[01]\r\nImage1=0;0;True;10;20;1;1;False;aktionen\\o.png;True;0\r\n");
        folder.writePicture("data/aktionen/o.png", 10, 10);
        platform().setScreenPixels(kScreenW, kScreenH);
        g().state.currentSkin = QStringLiteral("haupt");
        loadSkinFile(g(), QStringLiteral("\\skins\\haupt.fim"), 0, true, false);
        applyBildEntry(g(), QStringLiteral("haupt"));
        scaleLayout(g(), 0); // start-up scales everything once
        loadBild(g(), QStringLiteral("01"));
        g().startingUp = false;
    }
};

TEST_F(SwitchLayoutTest, TheNewSkinFillsTheScreenAsTheFirstOneDid)
{
    MainWindow& w = g().frmMain;
    const Box chooser = boxOf(w.Picture2);
    switchSkin(g(), QStringLiteral("neu"));

    expectBox(w.bild, {180 * kFactor + kShift, 20 * kFactor, 600 * kFactor, 400 * kFactor}, "place area");
    expectBox(*w.skinbutton(1), {20 * kFactor + kShift, 100 * kFactor, 140 * kFactor, 30 * kFactor}, "button 1");
    expectBox(*w.skinlabel(1), {180 * kFactor + kShift, 440 * kFactor, 600 * kFactor, 20 * kFactor}, "status line");
    expectBox(slot(1), {20 * kFactor + kShift, 240 * kFactor, 40 * kFactor, 40 * kFactor}, "slot 1");
    EXPECT_DOUBLE_EQ(w.skinlabel(1)->font().size, 10 * kFactor);
    ASSERT_NE(w.skinimage(1), nullptr);
    expectBox(*w.skinimage(1), {w.bild.left() + 20 * kFactor, w.bild.top() + 10 * kFactor, 10 * kFactor, 10 * kFactor},
              "the place's object on the fitted place area");
    expectBox(w.Picture2, chooser, "the chooser, a fixed control, keeps the scaling of start-up");
}

TEST_F(SwitchLayoutTest, SwitchingBackAndForthScalesNothingTwice)
{
    MainWindow& w = g().frmMain;
    const Box bild = boxOf(w.bild), button = boxOf(*w.skinbutton(1)), box = boxOf(slot(12));
    const double font = w.skinbutton(1)->font().size;
    switchSkin(g(), QStringLiteral("neu"));
    switchSkin(g(), QStringLiteral("haupt"));
    switchSkin(g(), QStringLiteral("haupt"));

    expectBox(w.bild, bild, "place area");
    expectBox(*w.skinbutton(1), button, "button 1");
    expectBox(slot(12), box, "slot 12");
    EXPECT_DOUBLE_EQ(w.skinbutton(1)->font().size, font);
}

} // namespace
