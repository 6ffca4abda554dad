// The skin builder: the window's form entry, the lists of skin elements and where they end, the fields of
// each kind, the folders pictures and pointers come from, the removal of an earlier skin, the slot count
// for skin switching, the Bild entry, and how a broken entry stops the build with a message that names
// file, entry and field.
#include "skin/skinbuilder.h"

#include "app/skingame.h"
#include "data/errors.h"
#include "data/profile.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using skintest::Box;
using skintest::expectBox;
using skintest::kBild;
using skintest::kForm;
using skintest::kSkinName;
using skintest::SkinGame;

// An image entry at a distance from bild's corner; picture and pointer are names in the skin's folder.
QString imageEntry(int n, int top, int left, const QString& picture = "0", const QString& pointer = "0")
{
    return QString("Image%1=0;0;True;%2;%3;1;1;False;%4;True;%5").arg(n).arg(top).arg(left).arg(picture, pointer);
}

QString pictureBoxEntry(int n)
{
    return QString("PictureBox%1=1;0;True;%2;700;64;64;True;False;8565448;0;True;0").arg(n).arg(10 + 70 * n);
}

int zPosition(const Form& form, const Control* c)
{
    const std::vector<Control*> order = form.zOrder(nullptr);
    return int(std::find(order.begin(), order.end(), c) - order.begin());
}

// ---------------------------------------------------------------------------------------------------------
// The form entry.

TEST(SkinBuilder, FormEntryDressesTheWindowAndCoversTheScreen)
{
    SkinGame game(960, 540);
    // The skin lies in a folder of its own: its pointers come from there, the background from \skins\.
    game.writeSkin({"[Form]", "Form=Mein Spiel;300;400;&H00FF8000;Arial;10;True;hinten.jpg;zeiger.cur",
                    "[Objekte]", "Label1=Status;0;0;20;100;Arial;8;False;0;255;True;0;0"},
                   "skins/wald/test.fim");
    game.folder.writePicture("skins/hinten.jpg", 40, 30, Qt::darkBlue);
    game.folder.writePointer("skins/wald/zeiger.cur");

    loadSkinFile(game.g(), "\\skins\\wald\\test.fim", 0, true, false);

    MainWindow& w = game.w();
    EXPECT_EQ(w.caption(), "Mein Spiel");
    EXPECT_EQ(w.width(), 960);
    EXPECT_EQ(w.height(), 540);
    EXPECT_EQ(w.backColor(), 0xFF8000);
    EXPECT_EQ(w.font(), (FontSpec{"Arial", 10, true}));
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(game.g().state.designSize, "300;400");
    EXPECT_EQ(w.pointer().shape, Pointer::Shape::Custom);
    EXPECT_TRUE(w.pointer().source.endsWith("skins/wald/zeiger.cur")) << w.pointer().source.toStdString();

    // A 4:3 picture as high as the screen, centred across it, whatever the design size.
    const Control& bg = w.Background;
    EXPECT_TRUE(bg.picture().source.endsWith("skins/hinten.jpg"));
    EXPECT_EQ(bg.left(), 120);
    EXPECT_EQ(bg.top(), 0);
    EXPECT_EQ(bg.width(), 720);
    EXPECT_EQ(bg.height(), 540);
    EXPECT_TRUE(bg.visible());
    // Behind every other image and label, also those that came before it and the skin's own.
    EXPECT_EQ(zPosition(w, &bg), 0);
    EXPECT_GT(zPosition(w, w.skinlabel(1)), zPosition(w, &bg));
}

// Where the design is scaled by the screen's width (a 4:3 design on a 5:4 screen), the background is as high
// as the design and starts where it starts, so that it stays behind it.
TEST(SkinBuilder, TheBackgroundStaysBehindADesignCentredFromTopToBottom)
{
    struct Case {
        const char* name;
        int screenWidth, screenHeight;
        const char* designSize;
        Box background;
    };
    const Case kCases[] = {
        {"4:3 design on a 5:4 screen", 1280, 1024, "768;1024", {0, 32, 1280, 960}},
        {"4:3 design on a 4:3 screen: as high as the screen", 1024, 768, "768;1024", {0, 0, 1024, 768}},
        {"16:9 design on a 4:3 screen: narrower than the design", 1024, 768, "768;1366", {128, 96, 768, 576}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SkinGame game(c.screenWidth, c.screenHeight);
        game.writeSkin({"[Form]", QString("Form=Spiel;%1;False;hinten.jpg;0").arg(QString(c.designSize) + ";0;Arial;10")});
        game.folder.writePicture("skins/hinten.jpg", 40, 30, Qt::darkBlue);
        loadSkinFile(game.g(), kSkinName, 0, true, false);
        expectBox(game.w().Background, c.background);
    }
}

TEST(SkinBuilder, ZeroForBackgroundAndPointerDropsThePictureAndKeepsThePointer)
{
    SkinGame game;
    game.folder.writePicture("skins/hinten.jpg", 40, 30);
    game.folder.writePointer("skins/zeiger.cur");
    game.writeSkin({"[Form]", "Form=Erste;300;400;0;Arial;10;False;hinten.jpg;zeiger.cur"});
    loadSkinFile(game.g(), kSkinName, 0, true, false);
    const Pointer first = game.w().pointer();
    ASSERT_EQ(first.shape, Pointer::Shape::Custom);

    game.writeSkin({"[Form]", "Form=Zweite;600;800;0;Arial;10;False;0;0"});
    loadSkinFile(game.g(), kSkinName, 0, true, false);

    EXPECT_EQ(game.w().caption(), "Zweite");
    EXPECT_TRUE(game.w().Background.picture().isEmpty());
    EXPECT_TRUE(game.w().Background.visible()) << "the background keeps its visibility";
    EXPECT_EQ(game.w().pointer(), first);
    EXPECT_EQ(game.g().state.designSize, "600;800");
}

TEST(SkinBuilder, WithoutFormEntryTheWindowStaysAsItWas)
{
    SkinGame game;
    game.g().state.designSize = "768;1024";
    game.writeSkin({"[Objekte]", "Button1=Los;10;20;30;50;Arial;8;False;True;0"});

    loadSkinFile(game.g(), kSkinName, 0, true, false);

    MainWindow& w = game.w();
    EXPECT_EQ(w.caption(), "Fabelkraft");
    EXPECT_EQ(w.backColor(), int32_t(0x8000000D));
    EXPECT_EQ(w.font(), (FontSpec{"Tahoma", 8.25, false}));
    EXPECT_EQ(w.width(), 1366);
    EXPECT_EQ(w.height(), 768);
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(game.g().state.designSize, "768;1024");
    EXPECT_NE(w.skinbutton(1), nullptr) << "the objects are still built";
}

TEST(SkinBuilder, AMissingSkinFileOnlyRemovesTheOldSkin)
{
    SkinGame game;
    game.writeSkinWithObjects({"Button1=Los;10;20;30;50;Arial;8;False;True;0",
                               "Label1=Status;0;0;20;100;Arial;8;False;0;255;True;0;0"});
    loadSkinFile(game.g(), kSkinName, 0, true, false);
    ASSERT_EQ(game.elements("skinbutton"), (std::vector<int>{0, 1}));

    EXPECT_NO_THROW(loadSkinFile(game.g(), "\\skins\\fehlt.fim", 0, true, false));

    EXPECT_EQ(game.elements("skinbutton"), std::vector<int>{0});
    EXPECT_EQ(game.elements("skinlabel"), std::vector<int>{0});
    EXPECT_EQ(game.w().caption(), "Testspiel");
    EXPECT_EQ(game.g().state.designSize, "300;400");
}

// ---------------------------------------------------------------------------------------------------------
// Where the lists of elements end.

struct ListCase {
    const char* name;
    QStringList objects;
    const char* array;
    std::vector<int> elements;
    bool fails = false;
};

const QString kButton = "=Los;10;20;30;50;Arial;8;False;True;0";
const QString kLabel = "=Text;10;20;30;50;Arial;8;False;0;0;True;0;0";

const ListCase kListCases[] = {
    {"buttons 1 2 and 4 end at the missing 3", {"Button1" + kButton, "Button2" + kButton, "Button4" + kButton},
     "skinbutton", {0, 1, 2}},
    {"labels without a first entry give none", {"Label2" + kLabel, "Label3" + kLabel}, "skinlabel", {0}},
    {"picture boxes in a row", {pictureBoxEntry(1), pictureBoxEntry(2), pictureBoxEntry(3)}, "skinpicturebox",
     {0, 1, 2, 3}},
    {"images 1 2 and 9 keep their numbers", {imageEntry(1, 0, 0), imageEntry(2, 0, 0), imageEntry(9, 0, 0)},
     "skinimage", {0, 1, 2, 9}},
    {"images 1 and 13: eleven missing numbers end the list", {imageEntry(1, 0, 0), imageEntry(13, 0, 0)},
     "skinimage", {0, 1}},
    {"images 1 and 12: ten missing numbers are bridged", {imageEntry(1, 0, 0), imageEntry(12, 0, 0)}, "skinimage",
     {0, 1, 12}},
    {"images may begin at 11", {imageEntry(11, 0, 0)}, "skinimage", {0, 11}},
    {"images beginning at 12 are none", {imageEntry(12, 0, 0)}, "skinimage", {0}},
    {"Ungeladen holds its number", {imageEntry(1, 0, 0), "Image2=Ungeladen", imageEntry(3, 0, 0)}, "skinimage",
     {0, 1, 3}},
    // In small letters it is an ordinary entry, made and then refused for its border field.
    {"Ungeladen only as the whole value", {imageEntry(1, 0, 0), "Image2=ungeladen"}, "skinimage", {0, 1, 2}, true},
};

class SkinLists : public ::testing::TestWithParam<ListCase> {};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

TEST_P(SkinLists, EndWhereTheEntriesEnd)
{
    const ListCase& c = GetParam();
    SkinGame game;
    game.writeSkinWithObjects(c.objects);

    if (c.fails)
        EXPECT_THROW(loadSkinFile(game.g(), kSkinName, 0, true, false), RuntimeError);
    else
        EXPECT_NO_THROW(loadSkinFile(game.g(), kSkinName, 0, true, false));

    EXPECT_EQ(game.elements(c.array), c.elements);
}

INSTANTIATE_TEST_SUITE_P(SkinBuilder, SkinLists, ::testing::ValuesIn(kListCases), CaseName());

// ---------------------------------------------------------------------------------------------------------
// The fields of each kind.

TEST(SkinBuilder, ButtonsTakeTheirFieldsAndPointer)
{
    SkinGame game;
    game.folder.writePointer("skins/hand.cur");
    game.writeSkinWithObjects({"Button1=Weiter;10;20;30;50;Times New Roman;12;True;False;hand.cur",
                               "Button2=Zurück;40;20;30;50;Arial;9;False;True;0"});

    loadSkinFile(game.g(), kSkinName, 0, true, false);

    const Control& first = *game.w().skinbutton(1);
    EXPECT_EQ(first.kind(), ControlKind::CommandButton);
    EXPECT_EQ(first.caption(), "Weiter");
    EXPECT_EQ(first.top(), 10);
    EXPECT_EQ(first.left(), 20);
    EXPECT_EQ(first.height(), 30);
    EXPECT_EQ(first.width(), 50);
    EXPECT_EQ(first.font(), (FontSpec{"Times New Roman", 12, true}));
    EXPECT_FALSE(first.visible());
    EXPECT_EQ(first.tag(), "skinbase");
    EXPECT_TRUE(first.pointer().source.endsWith("skins/hand.cur"));

    const Control& second = *game.w().skinbutton(2);
    EXPECT_EQ(second.caption(), "Zurück");
    EXPECT_EQ(second.font(), (FontSpec{"Arial", 9, false}));
    EXPECT_TRUE(second.visible());
    EXPECT_EQ(second.pointer(), game.w().skinbutton(0)->pointer()) << "pointer 0 keeps the template's";
}

TEST(SkinBuilder, LabelsTakeTheirFieldsAndTheFirstGivesTheStatusColour)
{
    SkinGame game;
    game.g().state.statusForeColor = "vorher";
    game.writeSkinWithObjects({"Label1=;536;32;40;640;Tahoma;12;True;792616;&H00C8EBFA;True;0;1",
                               "Label2=Titel;5;6;7;8;Arial;9;False;&HFF;0;False;0;0"});

    loadSkinFile(game.g(), kSkinName, 0, true, false);

    const Control& status = *game.w().skinlabel(1);
    EXPECT_EQ(status.top(), 536);
    EXPECT_EQ(status.left(), 32);
    EXPECT_EQ(status.height(), 40);
    EXPECT_EQ(status.width(), 640);
    EXPECT_EQ(status.font(), (FontSpec{"Tahoma", 12, true}));
    EXPECT_EQ(status.backColor(), 792616);
    EXPECT_EQ(status.foreColor(), 0xC8EBFA);
    EXPECT_TRUE(status.visible());
    EXPECT_EQ(status.borderStyle(), 1);
    // Kept as the text the skin writes, not as the number it stands for.
    EXPECT_EQ(game.g().state.statusForeColor, "&H00C8EBFA");

    const Control& title = *game.w().skinlabel(2);
    EXPECT_EQ(title.caption(), "Titel");
    EXPECT_EQ(title.backColor(), 0xFF);
    EXPECT_FALSE(title.visible());
    EXPECT_EQ(title.borderStyle(), 0);
}

TEST(SkinBuilder, PictureBoxesTakeTheirFieldsPictureAndPointer)
{
    SkinGame game;
    game.folder.writePicture("skins/slot.png", 20, 10);
    game.folder.writePointer("skins/hand.cur");
    game.writeSkinWithObjects({"PictureBox1=0;0;False;84;708;64;64;False;True;8565448;slot.png;False;hand.cur",
                               "PictureBox2=1;1;True;84;780;64;66;True;False;255;0;True;0"});

    loadSkinFile(game.g(), kSkinName, 0, true, false);

    const Control& sizing = *game.w().skinpicturebox(1);
    EXPECT_EQ(sizing.borderStyle(), 0);
    EXPECT_EQ(sizing.appearance(), 0);
    EXPECT_FALSE(sizing.enabled());
    EXPECT_EQ(sizing.top(), 84);
    EXPECT_EQ(sizing.left(), 708);
    EXPECT_FALSE(sizing.autoRedraw());
    EXPECT_TRUE(sizing.autoSize());
    EXPECT_EQ(sizing.backColor(), 8565448);
    EXPECT_TRUE(sizing.picture().source.endsWith("skins/slot.png"));
    EXPECT_EQ(sizing.width(), 20) << "size to picture";
    EXPECT_EQ(sizing.height(), 10);
    EXPECT_FALSE(sizing.visible());
    EXPECT_TRUE(sizing.pointer().source.endsWith("skins/hand.cur"));

    const Control& plain = *game.w().skinpicturebox(2);
    EXPECT_EQ(plain.width(), 66);
    EXPECT_EQ(plain.height(), 64);
    EXPECT_TRUE(plain.autoRedraw());
    EXPECT_TRUE(plain.picture().isEmpty());
    EXPECT_TRUE(plain.visible());
}

TEST(SkinBuilder, ImagesLieOnBildTakeTheirPicturesSizeAndStayHidden)
{
    SkinGame game;
    game.w().bild.setGeometry(32, 40, 640, 480);
    game.w().skinimage(0)->setGeometry(0, 0, 70, 25); // the template's size at this moment
    game.folder.writePicture("skins/vase.png", 30, 20);
    game.folder.writePointer("skins/hand.cur");
    game.writeSkinWithObjects({"Label1=Text;10;20;30;50;Arial;8;False;0;0;True;0;0",
                               "Image1=1;0;False;10;20;1;1;False;vase.png;True;hand.cur", imageEntry(2, 5, 6)});

    loadSkinFile(game.g(), kSkinName, 0, true, false);

    const Control& vase = *game.w().skinimage(1);
    EXPECT_EQ(vase.top(), 50);
    EXPECT_EQ(vase.left(), 52);
    EXPECT_EQ(vase.width(), 30);
    EXPECT_EQ(vase.height(), 20);
    EXPECT_EQ(vase.borderStyle(), 1);
    EXPECT_EQ(vase.appearance(), 0);
    EXPECT_FALSE(vase.enabled());
    EXPECT_TRUE(vase.stretch()) << "set to stretch once it has its natural size";
    EXPECT_FALSE(vase.visible()) << "images are shown by layout scaling";
    EXPECT_TRUE(vase.pointer().source.endsWith("skins/hand.cur"));
    EXPECT_GT(zPosition(game.w(), &vase), zPosition(game.w(), game.w().skinlabel(1)));

    const Control& empty = *game.w().skinimage(2);
    EXPECT_TRUE(empty.picture().isEmpty());
    EXPECT_EQ(empty.width(), 70);
    EXPECT_EQ(empty.height(), 25);
    EXPECT_EQ(empty.top(), 45);
    EXPECT_EQ(empty.left(), 38);
    EXPECT_TRUE(empty.enabled()) << "it still reacts to the pointer where it lies";
}

// ---------------------------------------------------------------------------------------------------------
// Rebuilding.

TEST(SkinBuilder, RemoveOldTakesAwayEveryEarlierElementAndKeepsTemplatesAndFixedControls)
{
    SkinGame game;
    const size_t fixedControls = game.w().controls().size();
    game.writeSkinWithObjects({"Button1" + kButton, "Label1" + kLabel, pictureBoxEntry(1), imageEntry(1, 0, 0)});
    loadSkinFile(game.g(), kSkinName, 0, true, false);

    // A place file adds its images to what the window holds.
    game.writeSkin({"[Objekte]", imageEntry(3, 0, 0)}, "data/01.txt");
    loadSkinFile(game.g(), "\\data\\01.txt", 0, false, false);
    EXPECT_EQ(game.elements("skinimage"), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(game.elements("skinbutton"), (std::vector<int>{0, 1}));

    game.writeSkin({"[Form]", kForm});
    loadSkinFile(game.g(), kSkinName, 0, true, false);

    for (const char* array : {"skinbutton", "skinlabel", "skinpicturebox", "skinimage"})
        EXPECT_EQ(game.elements(array), std::vector<int>{0}) << array;
    EXPECT_EQ(game.w().controls().size(), fixedControls);
}

TEST(SkinBuilder, ElementsOfASecondBuildWithoutRemovalFollowTheFirst)
{
    SkinGame game;
    game.writeSkinWithObjects({"Button1" + kButton, "Button2" + kButton});
    loadSkinFile(game.g(), kSkinName, 0, true, false);
    loadSkinFile(game.g(), kSkinName, 0, false, false);

    // A button's index is the number of elements the array holds when it is made.
    EXPECT_EQ(game.elements("skinbutton"), (std::vector<int>{0, 1, 2, 3, 4}));
}

// ---------------------------------------------------------------------------------------------------------
// The slot count for skin switching.

struct SlotCase {
    const char* name;
    int boxes;
    bool recordSlots;
    bool brokenLast;
    const char* anzahl; // nullptr: not written
};

const SlotCase kSlotCases[] = {
    {"twelve boxes give 13", 12, true, false, "13"},
    {"no boxes give 1", 0, true, false, "1"},
    {"without recordSlots nothing is written", 12, false, false, nullptr},
    {"a broken box stops before the count", 3, true, true, nullptr},
};

class SlotCount : public ::testing::TestWithParam<SlotCase> {};
void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.name; }

TEST_P(SlotCount, IsTheNumberOfPictureBoxEntriesPlusOne)
{
    const SlotCase& c = GetParam();
    SkinGame game;
    QStringList objects;
    for (int n = 1; n <= c.boxes; ++n)
        objects << pictureBoxEntry(n);
    if (c.brokenLast)
        objects.last().replace("8565448", "grün");
    game.writeSkinWithObjects(objects);

    if (c.brokenLast)
        EXPECT_THROW(loadSkinFile(game.g(), kSkinName, 0, true, c.recordSlots), RuntimeError);
    else
        loadSkinFile(game.g(), kSkinName, 0, true, c.recordSlots);

    const QString anzahl = readIni(game.g().path("\\data\\INV.ini"), "IFLAG", QString("Anzahl"));
    EXPECT_EQ(anzahl, c.anzahl ? QString(c.anzahl) : QString());
}

INSTANTIATE_TEST_SUITE_P(SkinBuilder, SlotCount, ::testing::ValuesIn(kSlotCases), CaseName());

// ---------------------------------------------------------------------------------------------------------
// Broken entries.

struct BrokenCase {
    const char* name;
    QStringList form;    // replaces the form entry when not empty
    QStringList objects;
    const char* where;   // "Eintrag <key>, Feld <n>" or "Eintrag <key>"
    const char* why;     // a part of the reason
};

const BrokenCase kBrokenCases[] = {
    {"form colour that is no colour", {"Form=T;300;400;rot;Arial;10;False;0;0"}, {}, "Eintrag Form, Feld 4", "rot"},
    {"form font size that is no number", {"Form=T;300;400;0;Arial;groß;False;0;0"}, {}, "Eintrag Form, Feld 6",
     "groß"},
    {"form bold that is no truth value", {"Form=T;300;400;0;Arial;10;fett;0;0"}, {}, "Eintrag Form, Feld 7", "fett"},
    {"missing background picture", {"Form=T;300;400;0;Arial;10;False;fehlt.jpg;0"}, {}, "Eintrag Form, Feld 8",
     "\\skins\\fehlt.jpg"},
    {"missing window pointer", {"Form=T;300;400;0;Arial;10;False;0;fehlt.cur"}, {}, "Eintrag Form, Feld 9",
     "\\skins\\fehlt.cur"},
    {"button top that is no number", {}, {"Button1=Los;oben;20;30;50;Arial;8;False;True;0"}, "Eintrag Button1, Feld 2",
     "oben"},
    {"button visible that is no truth value", {}, {"Button1=Los;10;20;30;50;Arial;8;False;vielleicht;0"},
     "Eintrag Button1, Feld 9", "vielleicht"},
    {"missing button pointer", {}, {"Button1=Los;10;20;30;50;Arial;8;False;True;hand.cur"},
     "Eintrag Button1, Feld 10", "\\skins\\hand.cur"},
    {"label colour that is no colour", {}, {"Label1=T;10;20;30;50;Arial;8;False;rot;0;True;0;0"},
     "Eintrag Label1, Feld 9", "rot"},
    {"label border style 5", {}, {"Label1=T;10;20;30;50;Arial;8;False;0;0;True;0;5"}, "Eintrag Label1, Feld 13",
     "BorderStyle"},
    {"text boxes have no template", {}, {"Textbox1=Hallo;10;20;30;50;Arial;8;False;0;0;True;0"}, "Eintrag Textbox1",
     "Textfelder"},
    {"list boxes have no template", {}, {"Listbox1=1;10;20;30;50;Arial;8;False;0;0;True;0"}, "Eintrag Listbox1",
     "Listenfelder"},
    {"image border style 5", {}, {"Image1=5;0;True;10;20;1;1;False;0;True;0"}, "Eintrag Image1, Feld 1",
     "BorderStyle"},
    {"image top that is no number", {}, {"Image1=0;0;True;x;20;1;1;False;0;True;0"}, "Eintrag Image1, Feld 4", "x"},
    {"missing image picture", {}, {imageEntry(1, 0, 0, "fehlt.png")}, "Eintrag Image1, Feld 9",
     "\\skins\\fehlt.png"},
    {"unreadable image picture", {}, {imageEntry(1, 0, 0, "kaputt.jpg")}, "Eintrag Image1, Feld 9",
     "kann nicht geladen werden"},
    {"picture box appearance 2", {}, {"PictureBox1=1;2;True;84;708;64;64;True;False;0;0;True;0"},
     "Eintrag PictureBox1, Feld 2", "Appearance"},
    {"missing picture box pointer", {}, {"PictureBox1=1;0;True;84;708;64;64;True;False;0;0;True;fehlt.cur"},
     "Eintrag PictureBox1, Feld 13", "\\skins\\fehlt.cur"},
};

class BrokenEntries : public ::testing::TestWithParam<BrokenCase> {};
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

TEST_P(BrokenEntries, StopTheBuildWithFileEntryAndField)
{
    const BrokenCase& c = GetParam();
    SkinGame game;
    game.folder.writeBytes("skins/kaputt.jpg", "this is no picture");
    game.writeSkin(QStringList{"[Form]"} + (c.form.isEmpty() ? QStringList{kForm} : c.form) + QStringList{"[Objekte]"} +
                   c.objects);

    try {
        loadSkinFile(game.g(), kSkinName, 0, true, false);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        const QString text = e.message();
        EXPECT_TRUE(text.startsWith(QString("Fehler in der Skin-Datei \\skins\\test.fim, ") + c.where))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString(c.why))) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(SkinBuilder, BrokenEntries, ::testing::ValuesIn(kBrokenCases), CaseName());

TEST(SkinBuilder, ABrokenEntryKeepsWhatWasBuiltAndBuildsNothingAfterIt)
{
    SkinGame game;
    game.writeSkinWithObjects({"Button1" + kButton, "Button2=Los;10;20;30;breit;Arial;8;False;True;0",
                               "Button3" + kButton, "Label1" + kLabel, pictureBoxEntry(1)});

    EXPECT_THROW(loadSkinFile(game.g(), kSkinName, 0, true, true), RuntimeError);

    // The broken button exists: it was made before its fields failed.
    EXPECT_EQ(game.elements("skinbutton"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(game.w().skinbutton(2)->height(), 30);
    EXPECT_EQ(game.elements("skinlabel"), std::vector<int>{0});
    EXPECT_EQ(game.elements("skinpicturebox"), std::vector<int>{0});
    EXPECT_EQ(game.w().caption(), "Testspiel") << "the form entry came before";
}

TEST(SkinBuilder, AnErrorInAPlaceFileNamesThePlaceFile)
{
    SkinGame game;
    game.writeSkin({"[Objekte]", "Image1=0;0;True;x;20;1;1;False;0;True;0"}, "data/01.txt");
    try {
        loadSkinFile(game.g(), "\\data\\01.txt", 0, false, false);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.message().startsWith("Fehler in der Datei \\data\\01.txt, Eintrag Image1, Feld 4"))
            << e.message().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------------------
// The Bild entry.

TEST(BildEntry, PlacesBildAndTakesItsPointerFromTheSkinsFolder)
{
    SkinGame game;
    game.folder.writePointer("skins/lupe.cur");
    game.writeSkin({"[Form]", kForm, "Bild=20;10;200;400;0;1;lupe.cur"});

    applyBildEntry(game.g(), "test");

    const Control& bild = game.w().bild;
    EXPECT_EQ(bild.top(), 20);
    EXPECT_EQ(bild.left(), 10);
    EXPECT_EQ(bild.height(), 200);
    EXPECT_EQ(bild.width(), 400);
    EXPECT_EQ(bild.borderStyle(), 0);
    EXPECT_EQ(bild.appearance(), 1);
    EXPECT_TRUE(bild.pointer().source.endsWith("skins/lupe.cur"));
}

TEST(BildEntry, PointerZeroKeepsTheCrossHair)
{
    SkinGame game;
    game.writeSkin({"[Form]", kForm, kBild});
    applyBildEntry(game.g(), "test");
    EXPECT_EQ(game.w().bild.pointer().shape, Pointer::Shape::Cross);
    EXPECT_EQ(game.w().bild.borderStyle(), 1);
}

struct BildCase {
    const char* name;
    const char* bild; // nullptr: no Bild entry
    const char* fragment;
};

const BildCase kBildCases[] = {
    {"no Bild entry", nullptr, "Im Abschnitt Form fehlt der Eintrag Bild"},
    {"an empty field", "Bild=20;0;;400;1;0;0", "Eintrag Bild, Feld 3"},
    {"a field that is no number", "Bild=oben;0;200;400;1;0;0", "Eintrag Bild, Feld 1"},
    {"border style 5", "Bild=20;0;200;400;5;0;0", "Eintrag Bild, Feld 5"},
    {"too few fields", "Bild=20;0;200;400", "Eintrag Bild, Feld 5"},
    {"a missing pointer", "Bild=20;0;200;400;1;0;fehlt.cur", "Eintrag Bild, Feld 7"},
};

class BrokenBild : public ::testing::TestWithParam<BildCase> {};
void PrintTo(const BildCase& c, std::ostream* out) { *out << c.name; }

TEST_P(BrokenBild, IsRefusedWithFileEntryAndField)
{
    const BildCase& c = GetParam();
    SkinGame game;
    game.writeSkin(c.bild ? QStringList{"[Form]", kForm, c.bild} : QStringList{"[Form]", kForm});
    try {
        applyBildEntry(game.g(), "test");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.message().contains("\\skins\\test.fim")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(c.fragment)) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BildEntry, BrokenBild, ::testing::ValuesIn(kBildCases), CaseName());

TEST(BildEntry, AMissingSkinFileIsNamed)
{
    SkinGame game;
    try {
        applyBildEntry(game.g(), "fehlt");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.message(), "Die Skin-Datei \\skins\\fehlt.fim wurde nicht gefunden.");
    }
}

} // namespace
