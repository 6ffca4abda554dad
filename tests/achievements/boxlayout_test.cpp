// The achievement box's layout: from the "Achievement" section of the skin that config.ini names, relative
// to bild (the box) and to the box (icon, heading, text), styled once at start-up and placed again by every
// scaling; and what a skin without the section or with a broken entry gives.
#include "achievements/achievements.h"

#include "app/skingame.h"
#include "data/errors.h"
#include "skin/layout.h"
#include "skin/skinbuilder.h"

#include <gtest/gtest.h>

namespace {

using skintest::kBild;
using skintest::kForm;
using skintest::Box;
using skintest::expectBox;
using skintest::kSkinName;
using skintest::SkinGame;

// The order matters: WithAFactorAndWithoutStyleOnlyPlaces cuts this list by index, keeping entries
// 0 and 1 and everything from 3 on, to put its own Icon line in place of entry 2.
const QStringList kAchievement = {
    "[Achievement]",
    "Picturebox=170;8;box.jpg;300;76",
    "Icon=10;10;56;56",
    "Überschrift=76;8;214;26",
    "Überschriftstyle=Comic Sans MS;993350;12",
    "Text=76;36;214;32",
    "Textstyle=Tahoma;1977660;9",
    "Anzeigezeit=4",
};

class BoxLayout : public ::testing::Test {
protected:
    BoxLayout()
    {
        game.folder.writePicture("data/achievements/box.jpg", 30, 8);
        // The picture is 30 by 8 while its entry says 300 by 76, so a box sized from the picture
        // instead of the entry would fail the tests.
        game.writeSkin(QStringList{"[Form]", kForm, kBild} + kAchievement);
        // Neither coordinate is 0 and the two differ, so a layout that forgets to add bild's
        // corner, or swaps the axes, shows up.
        game.w().bild.setGeometry(32, 40, 640, 480);
    }

    SkinGame game;
};

TEST_F(BoxLayout, AtStartUpFactorZeroPlacesAndStylesTheBoxInDesignPixels)
{
    // Factor 0 stands for unscaled. Multiplying by it literally would shrink the box to nothing at
    // bild's corner.
    layoutAchievementBox(game.g(), 0, true);

    const MainWindow& w = game.w();
    // bild's corner plus the entry: 32 + 170 = 202 and 40 + 8 = 48. The icon and the labels then
    // count from this corner, so the icon is at 202 + 10 = 212.
    expectBox(w.Picture3, {202, 48, 300, 76});
    EXPECT_TRUE(w.Picture3.picture().source.endsWith("data/achievements/box.jpg"));
    expectBox(w.Picture4, {212, 58, 56, 56});
    expectBox(w.Label3, {278, 56, 214, 26});
    expectBox(w.Label4, {278, 84, 214, 32});
    EXPECT_EQ(w.Label3.font().name, "Comic Sans MS");
    EXPECT_EQ(w.Label3.font().size, 12);
    EXPECT_EQ(w.Label3.foreColor(), 993350);
    EXPECT_EQ(w.Label4.font().name, "Tahoma");
    EXPECT_EQ(w.Label4.font().size, 9);
    EXPECT_EQ(w.Label4.foreColor(), 1977660);
    for (const Control* c : {&w.Picture3, &w.Picture4, &w.Label3, &w.Label4})
        EXPECT_FALSE(c->visible()) << c->name().toStdString() << " stays hidden until a grant";
}

TEST_F(BoxLayout, WithAFactorAndWithoutStyleOnlyPlaces)
{
    game.writeSkin(QStringList{"[Form]", kForm, kBild} + kAchievement.mid(0, 2) + QStringList{"Icon=10;20;64;64"} +
                   kAchievement.mid(3));
    // A font that no style entry names: it survives only if the call without style leaves the
    // label's font alone.
    game.w().Label3.setFont(FontSpec{"Arial", 7, false});

    layoutAchievementBox(game.g(), 1.5f, false);

    const MainWindow& w = game.w();
    // Only the entry is multiplied (170 * 1.5 = 255, 8 * 1.5 = 12); bild's corner is taken as it
    // stands.
    expectBox(w.Picture3, {32 + 255, 40 + 12, 450, 114});
    // 15 pixels right of and 30 below the box's corner, 96 pixels square.
    expectBox(w.Picture4, {w.Picture3.left() + 15, w.Picture3.top() + 30, 96, 96});
    EXPECT_EQ(w.Label3.font(), (FontSpec{"Arial", 7, false}));
}

TEST_F(BoxLayout, ComesFromTheSkinOfConfigIniAlsoAfterASwitch)
{
    // Read by mistake, this section could not give the expected 202, 48, 300, 76: its offsets are
    // 0 and its size is 10 by 10.
    game.writeSkin({"[Achievement]", "Picturebox=0;0;0;10;10", "Icon=1;1;1;1"}, "skins/anders.fim");
    game.g().state.currentSkin = "anders";

    layoutAchievementBox(game.g(), 0, true);

    expectBox(game.w().Picture3, {202, 48, 300, 76});
}

TEST_F(BoxLayout, ASkinWithoutTheSectionLeavesTheBoxWhereItIs)
{
    game.writeSkin({"[Form]", kForm, kBild});

    EXPECT_NO_THROW(layoutAchievementBox(game.g(), 0, true));

    // The places from before the call; bild's 32, 40 is not added to them.
    expectBox(game.w().Picture3, {408, 32, 337, 81});
    expectBox(game.w().Label4, {512, 64, 209, 41});
}

TEST_F(BoxLayout, ScalingPlacesTheBoxAgainRelativeToTheScaledBild)
{
    // 960 by 540 on a design of 300 by 400: factor 1.8, shift 120.
    loadSkinFile(game.g(), kSkinName, 0, true, false);
    applyBildEntry(game.g(), "test");
    layoutAchievementBox(game.g(), 0, true);

    // No layout call follows, so the scaling itself has to place the box again. The factor is the
    // smaller of 540 / 300 = 1.8 and 960 / 400 = 2.4, and the shift centres the width: (960 - 400
    // * 1.8) / 2 = 120.
    scaleLayout(game.g(), 0);

    const MainWindow& w = game.w();
    expectBox(w.bild, {120, 36, 720, 360});
    expectBox(w.Picture3, {120 + 170 * 1.8, 36 + 8 * 1.8, 300 * 1.8, 76 * 1.8});
    expectBox(w.Label3, {w.Picture3.left() + 76 * 1.8, w.Picture3.top() + 8 * 1.8, 214 * 1.8, 26 * 1.8});
    // The labels' fonts are scaled once, as labels; the box layout itself leaves fonts alone.
    EXPECT_NEAR(w.Label3.font().size, 12 * 1.8, 1e-4);
    EXPECT_NEAR(w.Label4.font().size, 9 * 1.8, 1e-4);
}

struct BrokenKeyCase {
    const char* name;
    const char* line;
    // What the message says right after the section's name. Fields count from 1 behind the equals
    // sign: "Text=76;36;214" has three, so field 4 is reported.
    const char* where;
};

const BrokenKeyCase kBrokenKeys[] = {
    {"a position that is no number", "Icon=zehn;10;56;56", "Eintrag Icon, Feld 1"},
    {"a missing size", "Text=76;36;214", "Eintrag Text, Feld 4"},
    {"a missing background picture", "Picturebox=170;8;fehlt.jpg;300;76", "Eintrag Picturebox, Feld 3"},
    {"a colour that is no colour", "Textstyle=Tahoma;blau;9", "Eintrag Textstyle, Feld 2"},
};

class BrokenAchievementKeys : public ::testing::TestWithParam<BrokenKeyCase> {};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of
// BrokenKeyCase; failures then show the case's name instead of its bytes.
void PrintTo(const BrokenKeyCase& c, std::ostream* out) { *out << c.name; }

TEST_P(BrokenAchievementKeys, AreReportedWithSkinKeyAndField)
{
    const BrokenKeyCase& c = GetParam();
    SkinGame game;
    game.folder.writePicture("data/achievements/box.jpg", 30, 8);
    QStringList lines = QStringList{"[Form]", kForm, kBild} + kAchievement;
    const QString key = QString(c.line).section('=', 0, 0);
    // The equals sign belongs to the comparison: "Text" alone would also match the Textstyle line
    // and overwrite it.
    for (QString& line : lines)
        if (line.startsWith(key + "="))
            line = c.line;
    game.writeSkin(lines);

    try {
        layoutAchievementBox(game.g(), 0, true);
        // Reached only when the layout accepts the broken entry; FAIL records the failure and
        // leaves the test.
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.message().startsWith(QString("Fehler in der Skin-Datei \\skins\\test.fim, Abschnitt "
                                                   "Achievement, ") + c.where))
            << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BoxLayout, BrokenAchievementKeys, ::testing::ValuesIn(kBrokenKeys), CaseName());

} // namespace
