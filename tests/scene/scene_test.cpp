// Loading a place: its objects from the Image entries and Unload rules, what a missing or broken place
// leaves alone, broken objects left out, no file written, the z-order, the Onload script and the scaling
// of the objects.
#include "scene/scene.h"

#include "app/startup.h"
#include "data/errors.h"
#include "support/placegame.h"

#include <QDir>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

const char* const kLetters[] = {"", "a", "b", "c", "d", "e"};

// Image n at a place of its own, showing the picture of its number (Image3 shows c.png).
QString imageLine(int n)
{
    return QString("Image%1=").arg(n) + image(10 * n, 20 * n, QString(kLetters[n]) + ".png");
}

// ---------------------------------------------------------------------------------------------------------
// Which objects a place gets.

struct ObjectCase {
    const char* name;
    QStringList section; // the lines of place 01
    std::vector<int> flagsSet;
    std::vector<int> objects;
};

const ObjectCase kObjectCases[] = {
    {"a place without section shows only its picture", {}, {}, {}},
    {"Image1 missing: no objects at all", {imageLine(2), imageLine(3)}, {}, {}},
    {"entries 1, 2 and 4: the list ends at the gap", {imageLine(1), imageLine(2), imageLine(4)}, {}, {1, 2}},
    {"Ungeladen yields no object and keeps the numbers behind it",
     {imageLine(1), "Image2=Ungeladen", imageLine(3)}, {}, {1, 3}},
    {"801%2 with flag 801 set keeps Image 2 away", {"Unload=801%2", imageLine(1), imageLine(2), imageLine(3)},
     {801}, {1, 3}},
    {"801%2 with flag 801 clear shows Image 2", {"Unload=801%2", imageLine(1), imageLine(2), imageLine(3)},
     {}, {1, 2, 3}},
    {"801%2;802%2: either flag keeps Image 2 away",
     {"Unload=801%2;802%2", imageLine(1), imageLine(2), imageLine(3)}, {802}, {1, 3}},
    {"rules for several objects", {"Unload=801%1;802%3", imageLine(1), imageLine(2), imageLine(3)},
     {801, 802}, {2}},
    {"a rule beyond the last entry changes nothing", {"Unload=801%7", imageLine(1), imageLine(2)}, {801}, {1, 2}},
    {"rules that are not two numbers are skipped, the others still count",
     {"Unload=801;abc%2;801%x;%2;801%2", imageLine(1), imageLine(2), imageLine(3)}, {801}, {1, 3}},
    {"a flag outside 800 to 900 keeps nothing away", {"Unload=7%1;901%2;99999%3", imageLine(1), imageLine(2),
     imageLine(3)}, {}, {1, 2, 3}},
    {"the walk of the rules ends at an empty rule", {"Unload=802%1;;801%2", imageLine(1), imageLine(2)},
     {801}, {1, 2}},
};

class PlaceObjects : public ::testing::TestWithParam<ObjectCase> {};
void PrintTo(const ObjectCase& c, std::ostream* out) { *out << c.name; }

TEST_P(PlaceObjects, AreBuiltFromTheEntriesAndRules)
{
    const ObjectCase& c = GetParam();
    QStringList lines;
    if (!c.section.isEmpty())
        lines << "[01]" << c.section;
    PlaceGame game(lines);
    for (int flag : c.flagsSet)
        game.g().state.uflag.set(flag, true);

    loadBild(game.g(), "01");

    EXPECT_EQ(game.objects(), c.objects);
    for (int n : c.objects) {
        EXPECT_EQ(game.pictureOf(n), QString(kLetters[n]) + ".png") << "object " << n;
        EXPECT_TRUE(game.g().frmMain.skinimage(n)->visible()) << "object " << n;
    }
    EXPECT_EQ(game.g().state.currentBild, "01");
    EXPECT_TRUE(game.platform().boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Scene, PlaceObjects, ::testing::ValuesIn(kObjectCases), CaseName());

TEST(Scene, ObjectsStandAtTheirDistanceFromBildWithTheirPictureSize)
{
    PlaceGame game({"[01]", "Image1=" + image(10, 20, "c.png")});
    loadBild(game.g(), "01");
    const Control& object = *game.g().frmMain.skinimage(1);
    EXPECT_EQ(object.top(), PlaceGame::kBildTop + 10);
    EXPECT_EQ(object.left(), PlaceGame::kBildLeft + 20);
    EXPECT_EQ(object.width(), 30);
    EXPECT_EQ(object.height(), 30);
}

// A screen twice the design size: every object is scaled exactly once, also when its place was loaded by
// the Onload script of another place (which must not scale the inner place's objects a second time).
TEST(Scene, ObjectsAreScaledOnceAlsoWhenAnOnloadScriptLoadsAnotherPlace)
{
    PlaceGame game({"[01]", "Onload=lade02", "Image1=" + image(10, 20, "a.png"), //
                    "[02]", "Image1=" + image(10, 20, "b.png")},
                   {"01", "02"}, 1280, 960);
    game.g().frmMain.bild.setGeometry(0, 0, 1280, 960); // bild as start-up scaled it

    loadBild(game.g(), "02");
    const Control* direct = game.g().frmMain.skinimage(1);
    ASSERT_NE(direct, nullptr);
    const double width = direct->width(), top = direct->top(), left = direct->left();
    EXPECT_EQ(width, 40);
    EXPECT_EQ(top, 20);
    EXPECT_EQ(left, 40);

    loadBild(game.g(), "01");
    EXPECT_EQ(game.g().state.currentBild, "02");
    ASSERT_EQ(game.objects(), std::vector<int>{1});
    const Control& inner = *game.g().frmMain.skinimage(1);
    EXPECT_EQ(game.pictureOf(1), "b.png");
    EXPECT_EQ(inner.width(), width);
    EXPECT_EQ(inner.top(), top);
    EXPECT_EQ(inner.left(), left);
}

TEST(Scene, AnOnloadScriptTakesAnObjectAwayBeforeItIsSeen)
{
    PlaceGame game({"[01]", "Onload=unlo%2%801", "Unload=801%2", imageLine(1), imageLine(2), imageLine(3)});
    loadBild(game.g(), "01");
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(game.g().state.uflag.get(801));
    EXPECT_TRUE(game.platform().boxes().empty());
}

TEST(Scene, LoadingTheCurrentPlaceBuildsItAgainAndRunsItsOnloadAgain)
{
    PlaceGame game({"[01]", "Onload=cflg%3%+", imageLine(1), imageLine(2)});
    loadBild(game.g(), "01");
    game.g().frmMain.unload("skinimage", 2);

    loadBild(game.g(), "01");
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2}));
    EXPECT_EQ(game.g().state.cflag.get(3), 2);
}

TEST(Scene, ANewPlaceThrowsAwayTheObjectsOfTheOldOne)
{
    PlaceGame game({"[01]", imageLine(1), imageLine(2), imageLine(3), "[02]", imageLine(1)});
    loadBild(game.g(), "01");
    loadBild(game.g(), "02");
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(game.g().state.currentBild, "02");
    EXPECT_NE(game.g().frmMain.skinimage(0), nullptr);
}

// Objects in number order, the achievement box above them all: of two overlapping objects the higher number
// lies on top and gets the click.
TEST(Scene, HigherNumbersLieOnTopAndTheAchievementBoxAboveAll)
{
    PlaceGame game({"[01]", "Image1=" + image(0, 0, "e.png"), "Image2=" + image(100, 100, "c.png"),
                    "Image3=" + image(0, 0, "a.png"), "Image4=" + image(0, 300, "a.png"),
                    "Image5=" + image(105, 105, "c.png")});
    loadBild(game.g(), "01");

    MainWindow& w = game.g().frmMain;
    const std::vector<Control*> order = w.zOrder(nullptr);
    const auto at = [&](const Control* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    for (int n = 1; n <= 5; ++n)
        EXPECT_LT(at(w.skinimage(n - 1)), at(w.skinimage(n))) << "object " << n;
    const Control* box[] = {w.skinimage(5), &w.Picture3, &w.Picture4, &w.Label3, &w.Label4};
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(at(box[i - 1]), at(box[i])) << box[i]->name().toStdString();
}

// ---------------------------------------------------------------------------------------------------------
// Places that cannot be entered leave the old place complete and current.

struct MissingCase {
    const char* name;
    const char* id;
};

const MissingCase kMissingCases[] = {
    {"no picture", "07"},
    {"1 is not 01", "1"},
    {"a backslash in the id", "sub\\01"},
    {"a slash in the id", "sub/01"},
    {"a way up and out", "..\\bilder\\01"},
    {"the id of the script file", "skript"},
};

class MissingPlace : public ::testing::TestWithParam<MissingCase> {};
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

TEST_P(MissingPlace, ShowsItsMessageAndChangesNothing)
{
    PlaceGame game({"[01]", "Onload=cflg%3%+", imageLine(1), imageLine(2), //
                    "[07]", imageLine(1), "[sub\\01]", imageLine(1), "[skript]", imageLine(1)});
    game.folder.writePicture("data/bilder/sub/01.jpg", 4, 4);
    game.folder.writePicture("data/sub/01.jpg", 4, 4);
    loadBild(game.g(), "01");
    MainWindow& w = game.g().frmMain;
    const Control* first = w.skinimage(1);
    const QString picture = w.bild.picture().source;

    loadBild(game.g(), GetParam().id);

    ASSERT_EQ(game.platform().boxes().size(), 1u);
    const HeadlessPlatform::ShownBox& box = game.platform().boxes()[0];
    EXPECT_EQ(box.text, QString("Bild %1 nicht gefunden.").arg(GetParam().id));
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(game.g().state.currentBild, "01");
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2}));
    EXPECT_EQ(w.skinimage(1), first);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(w.bild.picture().source, picture);
    EXPECT_EQ(game.g().state.cflag.get(3), 1) << "the Onload script ran for a place that was not entered";
}

INSTANTIATE_TEST_SUITE_P(Scene, MissingPlace, ::testing::ValuesIn(kMissingCases), CaseName());

TEST(Scene, APictureThatCannotBeReadIsReportedAndChangesNothing)
{
    PlaceGame game({"[01]", imageLine(1), "[05]", imageLine(1), imageLine(2)});
    game.folder.write("data/bilder/05.jpg", "kein Bild");
    loadBild(game.g(), "01");
    const Control* first = game.g().frmMain.skinimage(1);

    try {
        loadBild(game.g(), "05");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_TRUE(e.message().contains("Bild 05")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("\\data\\bilder\\05.jpg")) << e.message().toStdString();
    }
    EXPECT_EQ(game.g().state.currentBild, "01");
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(game.g().frmMain.skinimage(1), first);
}

// ---------------------------------------------------------------------------------------------------------
// Broken objects are left out: the rest of the place is built, its Onload script runs and its music starts
// (so the player is never trapped without the way out); once the place is complete, one box names the
// place, the file and each entry left out with its field.

struct BrokenCase {
    const char* name;
    QString entry;
    QStringList mentioned; // besides the place, the file and the entry
};

const BrokenCase kBrokenCases[] = {
    {"a picture that is not there", "Image2=" + image(10, 10, "fehlt.png"), {"Feld 9", "fehlt.png"}},
    {"a picture that is no picture", "Image2=" + image(10, 10, "kaputt.png"), {"Feld 9", "kaputt.png"}},
    {"a position that is no number", "Image2=0;0;True;oben;10;1;1;False;aktionen\\b.png;True;0", {"Feld 4", "oben"}},
    {"a border style the image refuses", "Image2=7;0;True;10;10;1;1;False;aktionen\\b.png;True;0", {"Feld 1"}},
    {"an enabled field that is no truth value", "Image2=0;0;vielleicht;10;10;1;1;False;aktionen\\b.png;True;0",
     {"Feld 3", "vielleicht"}},
    {"a pointer that is not there", "Image2=0;0;True;10;10;1;1;False;aktionen\\b.png;True;fehlt.cur",
     {"Feld 11", "fehlt.cur"}},
};

class BrokenObject : public ::testing::TestWithParam<BrokenCase> {};
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

TEST_P(BrokenObject, IsLeftOutAndThePlaceIsBuiltAndToldOnce)
{
    PlaceGame game({"[01]", "Onload=bflg%9%True", "Hintergrundmusik=wald.mp3", imageLine(1), GetParam().entry,
                    imageLine(3)});
    game.folder.write("data/aktionen/kaputt.png", "kein Bild");

    loadBild(game.g(), "01");

    EXPECT_EQ(game.objects(), (std::vector<int>{1, 3}));
    for (int n : {1, 3}) {
        EXPECT_TRUE(game.g().frmMain.skinimage(n)->visible()) << n;
        EXPECT_EQ(game.g().frmMain.skinimage(n)->width(), 10 * n) << "scaled once";
    }
    EXPECT_TRUE(game.g().state.bflag.get(9)) << "the Onload script ran";
    EXPECT_EQ(game.g().state.currentMusic, "wald.mp3");
    EXPECT_EQ(game.g().frmMain.Player.playState(), PlayState::Playing);

    ASSERT_EQ(game.platform().boxes().size(), 1u) << game.platform().boxTexts().join(" | ").toStdString();
    const HeadlessPlatform::ShownBox& box = game.platform().boxes()[0];
    QStringList mentioned = GetParam().mentioned;
    mentioned << "Bild 01" << "Image2" << "\\data\\skript.txt";
    for (const QString& text : mentioned)
        EXPECT_TRUE(box.text.contains(text)) << text.toStdString() << " in " << box.text.toStdString();
    EXPECT_FALSE(box.text.contains("Image1") || box.text.contains("Image3")) << box.text.toStdString();
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.title, "Fabelkraft");
}

INSTANTIATE_TEST_SUITE_P(Scene, BrokenObject, ::testing::ValuesIn(kBrokenCases), CaseName());

TEST(Scene, SeveralBrokenObjectsAreToldInOneBoxThatListsThem)
{
    PlaceGame game({"[01]", imageLine(1), "Image2=" + image(10, 10, "fehlt.png"), imageLine(3),
                    "Image4=0;0;True;oben;10;1;1;False;aktionen\\d.png;True;0", imageLine(5)});
    loadBild(game.g(), "01");

    EXPECT_EQ(game.objects(), (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    const QStringList lines = game.platform().boxes()[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].contains("Bild 01") && lines[0].contains("\\data\\skript.txt")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Eintrag Image2, Feld 9") && lines[1].contains("fehlt.png")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Eintrag Image4, Feld 4") && lines[2].contains("oben")) << lines[2].toStdString();
}

TEST(Scene, AVeryBrokenPlaceListsTenEntriesAndCountsTheRest)
{
    QStringList section = {"[01]"};
    for (int n = 1; n <= 25; ++n)
        section << QString("Image%1=").arg(n) + image(0, 0, "fehlt.png");
    PlaceGame game(section);
    loadBild(game.g(), "01");

    EXPECT_EQ(game.objects(), std::vector<int>{});
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    const QStringList lines = game.platform().boxes()[0].text.split(u'\n');
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[0].contains("25 Objekte")) << lines[0].toStdString();
    EXPECT_TRUE(lines[10].startsWith("Eintrag Image10,")) << lines[10].toStdString();
    EXPECT_TRUE(lines[11].contains("15 weitere")) << lines[11].toStdString();
}

// The script that loaded a place with a broken object goes on once the place has been told about: the
// place is there and playable, and what the script does next (giving an item, a text) must not be lost.
TEST(Scene, TheScriptThatLoadedAPlaceWithABrokenObjectGoesOn)
{
    PlaceGame game({"[01]", imageLine(1), "Aktion1=Mult2;lade02;playweiter", "[02]",
                    "Image1=" + image(10, 10, "fehlt.png"), imageLine(2), "Aktion2=lade01"});
    loadBild(game.g(), "01");
    ASSERT_TRUE(game.platform().mouseDown(*game.g().frmMain.skinimage(1), MouseButton::Left, 0, 0));

    EXPECT_EQ(game.g().state.currentBild, "02");
    EXPECT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.played(), QStringList{"weiter"});
    ASSERT_NE(game.g().frmMain.skinimage(2), nullptr);
    ASSERT_TRUE(game.platform().mouseDown(*game.g().frmMain.skinimage(2), MouseButton::Left, 0, 0));
    EXPECT_EQ(game.g().state.currentBild, "01") << "the way out of the broken place works";
}

// A broken object and a failing Onload script: both are told, the objects first.
TEST(Scene, ABrokenObjectIsToldAlsoWhenTheOnloadScriptFails)
{
    PlaceGame game({"[01]", "Onload=bflg%zwölf%True", imageLine(1), "Image2=" + image(10, 10, "fehlt.png")});
    EXPECT_THROW(loadBild(game.g(), "01"), RuntimeError);
    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_TRUE(game.platform().boxes()[0].text.contains("Image2"));
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_TRUE(game.g().frmMain.skinimage(1)->visible());
}

// ---------------------------------------------------------------------------------------------------------
// Objects are built from memory: a place load writes nothing, neither into the game folder nor into the
// temporary folder.

// Points the system's temporary folder at a folder of the test's own while it lives.
class PrivateTempFolder {
public:
    PrivateTempFolder() : old_(qgetenv("TMPDIR")) { qputenv("TMPDIR", dir_.path().toLocal8Bit()); }
    ~PrivateTempFolder() { qputenv("TMPDIR", old_); }
    QStringList leftOver() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

QStringList filesOf(const GameFolder& folder, const QString& name)
{
    return QDir(folder.realPath(name)).entryList(QDir::Files);
}

TEST(Scene, APlaceLoadWritesNoFile)
{
    PlaceGame game({"[01]", imageLine(1), imageLine(2), "[02]", imageLine(1), "Image2=" + image(0, 0, "fehlt.png")});
    const QStringList dataFiles = filesOf(game.folder, "data");
    PrivateTempFolder temp;

    loadBild(game.g(), "01");
    EXPECT_EQ(temp.leftOver(), QStringList());
    loadBild(game.g(), "02");
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(temp.leftOver(), QStringList());
    EXPECT_EQ(filesOf(game.folder, "data"), dataFiles);
}

// A place may be called "skript", and a game may keep a file \data\01.txt of its own (notes, or one left
// behind by a crash): neither is written over or deleted, and the old file's entries never become objects.
TEST(Scene, NoPlaceIdWritesOverOrDeletesAGameFile)
{
    PlaceGame game({"[skript]", imageLine(1), "[01]", imageLine(1)}, {"01", "skript"});
    const QString notes = "[Objekte]\r\nImage1=" + image(0, 0, "a.png") + "\r\nImage5=" + image(0, 0, "e.png") + "\r\n";
    game.folder.write("data/01.txt", notes);
    const QByteArray script = game.folder.readBytes("data/skript.txt");
    const QByteArray notesBytes = game.folder.readBytes("data/01.txt");

    loadBild(game.g(), "skript");
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(game.folder.readBytes("data/skript.txt"), script);

    loadBild(game.g(), "01");
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(game.folder.readBytes("data/01.txt"), notesBytes);
}

// Entries keep every character on the way through the object file, also characters that Windows-1252
// lacks, from a script file in UTF-8.
TEST(Scene, EntriesReachTheBuilderUnchanged)
{
    PlaceGame game({});
    game.folder.writePicture(QString::fromUtf8("data/aktionen/čaj.png"), 9, 9);
    const QString lines = "[01]\r\nImage1=" + image(0, 0, QString::fromUtf8("čaj.png")) + "\r\n";
    game.folder.writeBytes("data/skript.txt", "\xEF\xBB\xBF" + lines.toUtf8());

    loadBild(game.g(), "01");
    ASSERT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(game.g().frmMain.skinimage(1)->width(), 9);
}

// ---------------------------------------------------------------------------------------------------------
// Start-up: the start script runs before any place exists, and the first place on screen is always 01.

TEST(Scene, TheFirstPlaceIsAlways01AlsoWhenTheStartScriptLoadsAnother)
{
    PlaceGame game({"[Start]", "Start=lade02", "[01]", "Image1=" + image(0, 0, "a.png"), //
                    "[02]", "Image1=" + image(0, 0, "b.png"), "Image2=" + image(0, 0, "c.png")},
                   {"01", "02"});
    game.folder.write("config.ini", "[Skin]\r\nSkin=t\r\n");
    game.folder.write("skins/t.fim", "[Form]\r\nForm=Test;480;640;0;Tahoma;8;False;0;0\r\nBild=40;32;480;640;0;0;0\r\n");
    game.g().startingUp = true;

    buildWindow(game.g());
    startFirstPlace(game.g());

    EXPECT_EQ(game.g().state.currentBild, "01");
    EXPECT_EQ(game.objects(), std::vector<int>{1});
    EXPECT_EQ(game.pictureOf(1), "a.png");
    EXPECT_TRUE(game.platform().boxes().empty()) << game.platform().boxTexts().join(" | ").toStdString();
}

} // namespace
