// "Objekt hier einfügen…" and "Bild ändern…": the picture from the file chooser (inside \data\aktionen\ as it
// lies, from anywhere else copied there under its name or a free variant of it, the same picture never
// twice), the new entry under the first free number where the place's menu was opened, its empty action
// script, the object on the place at once, one undo step for the copy and the script file together, and a
// closed chooser or a file that is no picture.
#include "editor/editorgame.h"

#include <QDir>

using namespace editorgame;

namespace {

// Object 2 is missing: the first free number is 2. The world's bild lies at 10, 40, scale factor 1.
const QStringList kScript = {"[01]", "Image1=" + image(10, 10, "a.png"), "Aktion1=mesgEins", "Image3=" + image(0, 0, "c.png"),
                             "Aktion2=mesgAlt"};

struct ObjectWorld : EditorWorld {
    ObjectWorld() : EditorWorld(kScript) {}
    // A right click on bild at window x, y with the entry of the place's menu, the chooser answered.
    void insertAt(double x, double y, const QString& chosen)
    {
        platform().answerNextFile(chosen);
        platform().chooseNextPopupEntry("mnuobjektneu");
        ASSERT_TRUE(platform().mouseDown(w().bild, MouseButton::Right, 15 * (x - w().bild.left()), 15 * (y - w().bild.top())));
    }
    GameFolder elsewhere;
};

QString realIn(const GameFolder& folder, const QString& name) { return folder.realPath(name); }

QByteArray bytesOf(const QString& realPath)
{
    QFile file(realPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct InsertCase {
    const char* name;
    std::function<QString(ObjectWorld&)> chosen; // writes the picture, gives its real path
    const char* field;                           // field 9 of the new entry
    const char* copy;                            // the file made in \data\aktionen\, or nullptr
};

const InsertCase kInserts[] = {
    {"a picture of \\data\\aktionen\\ as it lies", [](ObjectWorld& t) { return realIn(t.folder, "data/aktionen/b.png"); },
     "aktionen\\b.png", nullptr},
    {"a picture in a folder below it",
     [](ObjectWorld& t) { return t.folder.writePicture("data/aktionen/möbel/tisch.png", 8, 8, Qt::red); },
     "aktionen\\möbel\\tisch.png", nullptr},
    {"a picture from elsewhere is copied under its name",
     [](ObjectWorld& t) { return t.elsewhere.writePicture("Bilder/truhe.png", 12, 8, Qt::green); }, "aktionen\\truhe.png",
     "data/aktionen/truhe.png"},
    {"a picture of the game outside \\data\\aktionen\\ is copied too",
     [](ObjectWorld& t) { return realIn(t.folder, "data/objekte/Seil.jpg"); }, "aktionen\\Seil.jpg",
     "data/aktionen/Seil.jpg"},
    {"a name that is taken gets a free variant",
     [](ObjectWorld& t) {
         t.folder.writePicture("data/aktionen/truhe.png", 5, 5, Qt::black);
         t.folder.writePicture("data/aktionen/truhe_2.png", 6, 6, Qt::black);
         return t.elsewhere.writePicture("truhe.png", 12, 8, Qt::green);
     },
     "aktionen\\truhe_3.png", "data/aktionen/truhe_3.png"},
    {"the same picture already there is taken, not copied again",
     [](ObjectWorld& t) {
         t.folder.writePicture("data/aktionen/truhe.png", 12, 8, Qt::green);
         return t.elsewhere.writePicture("truhe.png", 12, 8, Qt::green);
     },
     "aktionen\\truhe.png", nullptr},
    {"a \";\" in the name, which would split the entry, becomes \"_\"",
     [](ObjectWorld& t) { return t.elsewhere.writePicture("a;b.png", 4, 4, Qt::green); }, "aktionen\\a_b.png",
     "data/aktionen/a_b.png"},
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class InsertObject : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertObject, WritesTheEntryWhereTheMenuWasOpenedAndShowsTheObject)
{
    const InsertCase& c = GetParam();
    ObjectWorld t;
    const QString chosen = c.chosen(t);
    const QByteArray source = bytesOf(chosen);
    const QByteArray before = t.scriptBytes();
    QStringList filesBefore = QDir(t.folder.realPath("data/aktionen")).entryList(QDir::Files);
    t.insertAt(10 + 120.5, 40 + 77, chosen);

    ASSERT_EQ(t.platform().fileChoosers().size(), 1u);
    EXPECT_EQ(t.platform().fileChoosers()[0].startFolder, t.folder.path());
    const QString entry = QStringLiteral("0;0;True;77;120;1;1;False;%1;True;0").arg(QString::fromUtf8(c.field));
    EXPECT_EQ(t.entry("01", "Image2"), entry) << "under the first free number, 120.5 to the even 120";
    EXPECT_EQ(t.entry("01", "Aktion2"), "") << "an empty action script, over the stale one";
    EXPECT_EQ(t.objects(), (std::vector<int>{1, 2, 3})) << "the place is loaded again and shows it";
    EXPECT_EQ(t.w().skinimage(2)->left(), 10 + 120);
    EXPECT_EQ(t.w().skinimage(2)->top(), 40 + 77);
    EXPECT_EQ(t.status(), QStringLiteral("Image 2 eingefügt: %1 bei T/L 77/120").arg(QString::fromUtf8(c.field)));
    QStringList filesAfter = QDir(t.folder.realPath("data/aktionen")).entryList(QDir::Files);
    if (c.copy) {
        EXPECT_EQ(t.folder.readBytes(QString::fromUtf8(c.copy)), source);
        filesBefore.append(QString::fromUtf8(c.copy).section('/', -1));
    }
    filesBefore.sort();
    filesAfter.sort();
    EXPECT_EQ(filesAfter, filesBefore) << "nothing else is copied";
    EXPECT_TRUE(t.platform().boxes().empty()) << t.platform().boxTexts().join(" | ").toStdString();

    t.undo();
    EXPECT_EQ(t.scriptBytes(), before);
    if (c.copy) {
        EXPECT_FALSE(t.folder.exists(QString::fromUtf8(c.copy))) << "the copy goes with the same undo";
    }
    EXPECT_EQ(t.objects(), (std::vector<int>{1}));
}

INSTANTIATE_TEST_SUITE_P(Objects, InsertObject, ::testing::ValuesIn(kInserts), CaseName());

TEST(InsertObject, TakesTheTemplatesPointerWhereTheGameHasIt)
{
    ObjectWorld t;
    t.folder.writePointer("data/z.cur");
    t.insertAt(20, 50, t.folder.realPath("data/aktionen/b.png"));
    EXPECT_EQ(t.entry("01", "Image2"), "0;0;True;10;10;1;1;False;aktionen\\b.png;True;z.cur");
}

TEST(InsertObject, AClosedChooserOrAFileThatIsNoPictureChangesNothing)
{
    ObjectWorld t;
    const QByteArray before = t.scriptBytes();
    t.insertAt(30, 60, QString());
    EXPECT_TRUE(t.platform().boxes().empty());
    t.insertAt(30, 60, t.elsewhere.writeBytes("kaputt.png", "kein Bild"));
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_TRUE(t.platform().boxes()[0].text.contains("ist kein Bild")) << t.platform().boxTexts()[0].toStdString();
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_FALSE(t.folder.exists("data/aktionen/kaputt.png"));
    EXPECT_EQ(t.objects(), (std::vector<int>{1}));
}

TEST(ChangePicture, ChangesOnlyThePictureFieldOfTheObject)
{
    ObjectWorld t;
    const QByteArray before = t.scriptBytes();
    t.platform().answerNextFile(t.elsewhere.writePicture("lampe.png", 9, 9, Qt::yellow));
    t.chooseOnImage(1, "mnubildaendern");
    EXPECT_EQ(t.platform().fileChoosers().size(), 1u);
    EXPECT_EQ(t.entry("01", "Image1"), "0;0;True;10;10;1;1;False;aktionen\\lampe.png;True;0");
    EXPECT_EQ(t.entry("01", "Aktion1"), "mesgEins");
    EXPECT_TRUE(t.w().skinimage(1)->picture().source.endsWith("lampe.png"));
    EXPECT_TRUE(t.folder.exists("data/aktionen/lampe.png"));
    EXPECT_EQ(t.status(), "Image 1 zeigt jetzt aktionen\\lampe.png");
    t.undo();
    EXPECT_EQ(t.scriptBytes(), before);
    EXPECT_FALSE(t.folder.exists("data/aktionen/lampe.png"));
    EXPECT_TRUE(t.w().skinimage(1)->picture().source.endsWith("a.png"));
}

} // namespace
