// Places in the editor: the next free place id (gaps, sections without pictures and pictures without
// sections, past "99"), "Neuen Ort anlegen…" (a JPEG copied as it is, a PNG or BMP converted, the section,
// the new place on screen, the size note, one undo step for both files, a chooser closed without a file, a
// file that is no picture), and "Ort wechseln…" (what the list shows, where it opens, what choosing loads).
#include "editor/editorgame.h"

#include "editor/places.h"
#include "data/textfile.h"
#include "toolkit/picture.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

using namespace editorgame;

namespace {

// Ids 01 and 02 are taken, so a new place becomes 03. Only 01 has a name and objects, 02 sets flag
// 5 when it is loaded, and the last two sections must not be counted as places.
const QStringList kScript = {"[01]", "Name=Lichtung", "Image1=" + image(10, 10, "a.png"), "Image2=" + image(10, 100, "b.png"),
                             "[02]", "Onload=bflg%5%True", "[Sonderaktionen]", "Tür=mesgKnarr", "[Items]", "Seil=mesgLang"};

// ---- the next free id

struct IdCase {
    const char* name;
    QStringList sections;  // place sections of the script file
    QStringList pictures;  // place pictures beside those of places 01 and 02 (".jpg" unless given)
    const char* next;
};

// Both ends are included. The width 2 is a minimum, so 7 gives "07" while 100 would give "100"; a
// range with from above to gives an empty list.
QStringList twoDigits(int from, int to)
{
    QStringList ids;
    for (int n = from; n <= to; ++n)
        ids << QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
    return ids;
}

// A section or a picture alone is enough to occupy an id, and ids are compared as text: "3" leaves
// "03" free. In the last row 01 to 99, 100 and 101 are taken, which leaves 102.
const IdCase kIds[] = {
    {"after 01 and 02 comes 03", {"01", "02"}, {}, "03"},
    {"a gap is filled first", {"01", "02", "04"}, {"04"}, "03"},
    {"a section without a picture takes its id", {"01", "02", "03"}, {}, "04"},
    {"a picture without a section takes its id", {"01", "02"}, {"03"}, "04"},
    {"a picture is found without regard to case", {"01", "02"}, {"03.JPG"}, "04"},
    {"\"3\" is not \"03\"", {"01", "02", "3"}, {}, "03"},
    {"past 99 the ids go on with three digits", twoDigits(1, 99), {}, "100"},
    {"past 100 as well", twoDigits(1, 99) << "100" << "101", {}, "102"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdCase. Without it a failing case is printed as raw bytes instead of its name.
void PrintTo(const IdCase& c, std::ostream* out) { *out << c.name; }

class NextPlaceId : public ::testing::TestWithParam<IdCase> {};

TEST_P(NextPlaceId, IsTheFirstThatNamesNoPlace)
{
    const IdCase& c = GetParam();
    QStringList lines;
    for (const QString& id : c.sections)
        lines << "[" + id + "]" << "Name=Ort " + id;
    EditorWorld t(lines);
    // Written once the world exists, since the pictures go into its folder. An id with a dot is
    // already a whole file name: "03" becomes 03.jpg, while "03.JPG" keeps its capitals for the
    // case test.
    for (const QString& id : c.pictures)
        t.folder.writePicture("data/bilder/" + (id.contains('.') ? id : id + ".jpg"), 4, 4);
    EXPECT_EQ(nextFreePlaceId(t.g()), c.next);
}

INSTANTIATE_TEST_SUITE_P(Places, NextPlaceId, ::testing::ValuesIn(kIds), CaseName());

// ---- "Neuen Ort anlegen…"

QByteArray pictureBytes(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device open for writing. The buffer writes straight into bytes, so
    // there is nothing to flush before the return.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Used with TEST, not TEST_F: each test builds its own, and with it a fresh game folder, script
// and undo history.
struct NewPlace : EditorWorld {
    NewPlace() : EditorWorld(kScript) {}
    // A picture outside the game folder, chosen in the file chooser, then the menu entry.
    void create(const QString& realPath)
    {
        // The answer is queued before the menu entry is chosen, because the chooser opens and is
        // answered while choose() runs.
        platform().answerNextFile(realPath);
        choose("mnuortneu");
    }
    // A second folder for the author's pictures, so what turns up under data/bilder of the game
    // was put there by the editor.
    GameFolder elsewhere;
};

TEST(NewPlace, AJpegIsCopiedAsItIsAndThePlaceIsShown)
{
    NewPlace t;
    const QByteArray jpeg = pictureBytes(600, 400, "JPG");
    const QString chosen = t.elsewhere.writeBytes("Bilder/Marktplatz.jpg", jpeg);
    const QByteArray before = t.scriptBytes();
    t.create(chosen);

    ASSERT_EQ(t.platform().fileChoosers().size(), 1u);
    EXPECT_EQ(t.platform().fileChoosers()[0].startFolder, t.folder.path()) << "the chooser starts in the game folder";
    EXPECT_EQ(t.platform().fileChoosers()[0].title, "Bild für den neuen Ort");
    // Comparing bytes, not pixels, shows that the JPEG was not encoded a second time.
    EXPECT_EQ(t.folder.readBytes("data/bilder/03.jpg"), jpeg);
    // The section goes to the end and leaves all earlier bytes as they were; the name is the
    // chosen file's name without folder and ending.
    EXPECT_EQ(t.scriptBytes(), before + "[03]\r\nName=Marktplatz\r\n");
    EXPECT_EQ(t.g().state.currentBild, "03");
    EXPECT_TRUE(t.objects().empty());
    EXPECT_EQ(t.status(), "Ort 03 angelegt: \\data\\bilder\\03.jpg.") << "the size is the place area's: no note";
    EXPECT_TRUE(t.platform().boxes().empty());
    EXPECT_TRUE(t.focusIsTarget());
}

struct ConvertCase {
    const char* name;
    const char* format;
    const char* file;
};

// 320 × 200 is used for both formats, which differs from the 600 × 400 place area and so brings
// the note into the status.
const ConvertCase kConversions[] = {
    {"PNG", "PNG", "hof.png"},
    {"BMP", "BMP", "hof.bmp"},
};

class NewPlaceFrom : public ::testing::TestWithParam<ConvertCase> {};
void PrintTo(const ConvertCase& c, std::ostream* out) { *out << c.name; }

TEST_P(NewPlaceFrom, APictureOfAnotherFormatBecomesAJpegOfItsSizeAndTheStatusSaysTheSizeDiffers)
{
    const ConvertCase& c = GetParam();
    NewPlace t;
    t.create(t.elsewhere.writeBytes(c.file, pictureBytes(320, 200, c.format)));

    // The reader's format comes from the file's content, so a PNG merely renamed to .jpg would be
    // reported as png and fail here.
    QImageReader reader(t.folder.realPath("data/bilder/03.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(320, 200));
    EXPECT_EQ(t.entry("03", "Name"), "hof");
    EXPECT_EQ(t.g().state.currentBild, "03");
    EXPECT_EQ(t.status(), "Ort 03 angelegt: \\data\\bilder\\03.jpg. Das Bild ist 320 × 200 Pixel groß, die "
                          "Bildfläche der Skin 600 × 400; es wird auf sie gestreckt.");
}

INSTANTIATE_TEST_SUITE_P(Places, NewPlaceFrom, ::testing::ValuesIn(kConversions), CaseName());

TEST(NewPlace, OneUndoTakesPictureAndSectionAwayAndGoesBackOneRedoMakesThemAgain)
{
    NewPlace t;
    const QByteArray before = t.scriptBytes();
    t.create(t.elsewhere.writeBytes("see.jpg", pictureBytes(600, 400, "JPG")));
    const QByteArray after = t.scriptBytes();
    const QByteArray picture = t.folder.readBytes("data/bilder/03.jpg");
    ASSERT_EQ(t.g().state.currentBild, "03");

    // One undo has to take back the script text, the picture file and the change of place
    // together; a second step left over would show in one of the checks below.
    t.undo();
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_FALSE(t.folder.exists("data/bilder/03.jpg"));
    EXPECT_EQ(t.g().state.currentBild, "01") << "back to the place the author came from";
    EXPECT_EQ(t.objects(), (std::vector<int>{1, 2}));
    EXPECT_EQ(t.status(), "Rückgängig: Ort 03 angelegt");
    EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();

    t.redo();
    EXPECT_EQ(t.scriptBytes(), after);
    // The undo deleted the file, so the redo has to restore the very same bytes from what the step
    // kept or from the chosen picture.
    EXPECT_EQ(t.folder.readBytes("data/bilder/03.jpg"), picture);
    EXPECT_EQ(t.g().state.currentBild, "03");
}

TEST(NewPlace, AClosedChooserOrAFileThatIsNoPictureChangesNothing)
{
    NewPlace t;
    const QByteArray before = t.scriptBytes();
    t.choose("mnuortneu"); // no file queued: the chooser is closed
    EXPECT_EQ(t.platform().fileChoosers().size(), 1u);
    EXPECT_TRUE(t.platform().boxes().empty());

    // The ending says PNG but the content is text, so the refusal depends on reading the file, not
    // on its name.
    t.create(t.elsewhere.writeBytes("notiz.png", "kein Bild"));
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_TRUE(t.platform().boxes()[0].text.contains("ist kein Bild")) << t.platform().boxTexts()[0].toStdString();
    // Section and picture are both checked, since either one left behind would occupy id 03 for
    // the next new place.
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_FALSE(t.folder.exists("data/bilder/03.jpg"));
    EXPECT_EQ(t.g().state.currentBild, "01");
}

TEST(NewPlace, AGameWithoutPictureFolderGetsOne)
{
    EditorWorld t({"[Start]", "Start=bflg%1%True"});
    GameFolder elsewhere;
    // The world starts with pictures for 01 and 02, which would make the new place 03. Removing
    // the folder frees the ids and also makes the editor create it; [Start] is no place.
    QDir(t.folder.realPath("data/bilder")).removeRecursively();
    t.platform().answerNextFile(elsewhere.writeBytes("erster.jpg", pictureBytes(600, 400, "JPG")));
    t.choose("mnuortneu");
    EXPECT_TRUE(t.folder.exists("data/bilder/01.jpg")) << "a game without places gets its first place, 01";
    EXPECT_EQ(t.entry("01", "Name"), "erster");
    EXPECT_EQ(t.g().state.currentBild, "01");
}

// ---- "Ort wechseln…"

TEST(ChangePlace, ListsEveryPlaceWithSizeObjectsAndNameAndOpensOnThePlaceOnScreen)
{
    // Place 05 has a section but no picture, so its line shows "kein Bild" in place of a size, and
    // its single object gives the singular "1 Objekt".
    EditorWorld t(kScript + QStringList{"[05]", "Image1=" + image(0, 0, "c.png")});
    t.folder.writePicture("data/bilder/02.jpg", 320, 240, Qt::green);
    // Loading 02 makes the expected start row differ from the first one, so a list that simply
    // opened at the top would fail.
    loadBild(t.g(), "02");
    t.choose("mnuortwechseln");
    ASSERT_EQ(t.platform().choiceLists().size(), 1u);
    const HeadlessPlatform::ShownChoiceList& list = t.platform().choiceLists()[0];
    EXPECT_EQ(list.title, "Ort wechseln");
    EXPECT_EQ(list.items, (QStringList{"01   600 × 400, 2 Objekte   Lichtung", "02   320 × 240, 0 Objekte",
                                       "05   kein Bild, 1 Objekt"}))
        << "the special and item sections are no places";
    // Rows count from 0, so 1 is the line of place 02.
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(t.g().state.currentBild, "02") << "closed with Escape: nothing loads";
    EXPECT_TRUE(t.focusIsTarget());
}

TEST(ChangePlace, TheChosenPlaceIsLoadedAsLadeLoadsIt)
{
    EditorWorld t(kScript + QStringList{"[05]", "Image1=" + image(0, 0, "c.png")});
    // The answer is a row, not an id: 1 is place 02, and 2 further down is place 05, which has no
    // picture.
    t.platform().answerNextListChoice(1);
    t.choose("mnuortwechseln");
    EXPECT_EQ(t.g().state.currentBild, "02");
    EXPECT_TRUE(t.g().state.bflag[5]) << "its Onload script ran";

    t.platform().answerNextListChoice(2);
    t.choose("mnuortwechseln");
    EXPECT_EQ(t.g().state.currentBild, "02") << "a place without picture is not entered";
    // The whole list of boxes is compared, so this also shows that loading 02 before it raised
    // none.
    EXPECT_EQ(t.platform().boxTexts(), QStringList{"Bild 05 nicht gefunden."});
}

} // namespace
