// Deleting an object through "Image löschen": the renumbering of the Image entries and of the action
// scripts that follow them (gaps among the scripts included), the whole file compared byte for byte, the
// same end state as writing key by key, the reload and the status text, and Cancel.
#include "editor/deletion.h"

#include "data/profile.h"
#include "editor/placeeditor.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

QString entryOf(int n) { return image(n * 10, n * 5, "a.png"); }
QString scriptOf(int n) { return "play" + QString::number(n); }

// The Unload rule names no object that a deletion moves: what happens to such references is the reference
// tests' business (references_test.cpp).
const QStringList kPlaceStart = {"[01]", "Onload=playonload", "Unload=801%9"};
const QStringList kRest = {"[02]", "Image1=" + entryOf(7), "Image2=" + entryOf(8), "Aktion1=play7", "Aktion2=play8",
                           "[Sonderaktionen]", "Raum3=Image3"};

// A line of place 01 in short: "Image3=4" is the key Image3 holding Image 4's entry, "Aktion3=4" the key
// Aktion3 holding Image 4's script.
QString line(const QString& shortLine)
{
    const QString key = shortLine.section('=', 0, 0);
    const int n = shortLine.section('=', 1).toInt();
    return key + "=" + (key.startsWith("Image") ? entryOf(n) : scriptOf(n));
}

QStringList scriptLines(const QStringList& placeLines)
{
    QStringList lines = kPlaceStart;
    for (const QString& l : placeLines)
        lines << line(l);
    return lines + kRest;
}

QByteArray fileOf(const QStringList& placeLines) { return (scriptLines(placeLines).join("\r\n") + "\r\n").toLatin1(); }

// Images and scripts of place 01 by number, Images first.
QStringList place(const std::vector<int>& images, const std::vector<int>& scripts)
{
    QStringList lines;
    for (int n : images)
        lines << QString("Image%1=%1").arg(n);
    for (int n : scripts)
        lines << QString("Aktion%1=%1").arg(n);
    return lines;
}

// The passes as separate writes of the profile file, each a file replacement of its own: the end state the
// single replacement must reach.
void deleteKeyByKey(const QString& file, const QString& section, int s)
{
    auto key = [](const char* word, int n) { return word + QString::number(n); };
    writeIni(file, section, key("Image", s), QString());
    int k = s;
    QString next;
    do {
        next = readIni(file, section, key("Image", k + 1));
        if (!next.isEmpty()) {
            writeIni(file, section, key("Image", k), next);
            writeIni(file, section, key("Image", k + 1), QString());
        }
        ++k;
    } while (!next.isEmpty());
    writeIni(file, section, key("Image", k - 1), std::nullopt);
    const int highest = k - 1;
    for (k = s; k < highest; ++k) {
        next = readIni(file, section, key("Aktion", k + 1));
        if (next.isEmpty()) {
            writeIni(file, section, key("Aktion", k), std::nullopt);
        } else {
            writeIni(file, section, key("Aktion", k), next);
            writeIni(file, section, key("Aktion", k + 1), QString());
        }
    }
    writeIni(file, section, key("Aktion", highest), std::nullopt);
}

struct DeletionCase {
    const char* name;
    QStringList before; // place 01's Images and scripts
    int deleted;
    QStringList after;  // in file order
    std::vector<int> shown; // the objects on the place after the reload
};

const DeletionCase kDeletions[] = {
    {"Images and scripts 1 to 5, Image 3 deleted", place({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}), 3,
     {"Image1=1", "Image2=2", "Image3=4", "Image4=5", "Aktion1=1", "Aktion2=2", "Aktion3=4", "Aktion4=5"}, {1, 2, 3, 4}},
    {"the highest Image goes with its script and nothing moves", place({1, 2, 3}, {1, 2, 3}), 3,
     {"Image1=1", "Image2=2", "Aktion1=1", "Aktion2=2"}, {1, 2}},
    {"the only Image leaves the place without Images", place({1}, {1}), 1, {}, {}},
    {"Images 1, 2 and 4: Image 2 goes and Image 4 stays where it is", place({1, 2, 4}, {1, 2, 4}), 2,
     {"Image1=1", "Image4=4", "Aktion1=1", "Aktion4=4"}, {1}},
    {"the deleted Image had no script and the next one's moves into its place", place({1, 2, 3, 4, 5}, {1, 2, 4, 5}),
     3, {"Image1=1", "Image2=2", "Image3=4", "Image4=5", "Aktion1=1", "Aktion2=2", "Aktion4=5", "Aktion3=4"},
     {1, 2, 3, 4}},
    {"past an Image without a script the scripts above still follow their Images",
     place({1, 2, 3, 4, 5}, {1, 2, 3, 5}), 3,
     {"Image1=1", "Image2=2", "Image3=4", "Image4=5", "Aktion1=1", "Aktion2=2", "Aktion4=5"}, {1, 2, 3, 4}},
    {"two Images without scripts", place({1, 2, 3, 4, 5}, {1, 3, 5}), 1,
     {"Image1=2", "Image2=3", "Image3=4", "Image4=5", "Aktion2=3", "Aktion4=5"}, {1, 2, 3, 4}},
    {"no Image above the deleted one has a script", place({1, 2, 3, 4, 5}, {1, 2, 3}), 3,
     {"Image1=1", "Image2=2", "Image3=4", "Image4=5", "Aktion1=1", "Aktion2=2"}, {1, 2, 3, 4}},
    {"a script above the last Image keeps its number", place({1, 2, 3}, {1, 2, 3, 4}), 2,
     {"Image1=1", "Image2=3", "Aktion1=1", "Aktion2=3", "Aktion4=4"}, {1, 2}},
    {"scripts behind a missing Image stay with their Images", place({1, 2, 4}, {1, 2, 3, 4}), 2,
     {"Image1=1", "Image4=4", "Aktion1=1", "Aktion3=3", "Aktion4=4"}, {1}},
};

void PrintTo(const DeletionCase& c, std::ostream* out) { *out << c.name; }

class Deletion : public testing::TestWithParam<DeletionCase> {};

TEST_P(Deletion, RenumbersThePlaceAndLeavesEverythingElse)
{
    const DeletionCase& c = GetParam();
    EditorGame game(scriptLines(c.before));
    game.platform().clearBoxes();
    game.deleteObject(c.deleted);

    ASSERT_EQ(game.platform().boxes().size(), 1u);
    EXPECT_EQ(game.platform().boxes()[0].text,
              "Sicher, dass sie diesen Code unwiederruflich aus dem skript löschen wollen?");
    EXPECT_EQ(game.platform().boxes()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(game.platform().boxes()[0].title, kProgramTitle);
    EXPECT_EQ(QString::fromLatin1(game.script()), QString::fromLatin1(fileOf(c.after)));
    EXPECT_EQ(game.objects(), c.shown);
    EXPECT_EQ(game.played(), QStringList({"onload", "onload"})) << "the reload runs the Onload script again";
    EXPECT_EQ(game.status(), "Imagecode und Aktionscode gelöscht...");
}

TEST_P(Deletion, EndsAsTheWritesKeyByKeyDo)
{
    const DeletionCase& c = GetParam();
    GameFolder keyByKey;
    const QString reference = keyByKey.writeBytes("data/skript.txt", fileOf(c.before));
    deleteKeyByKey(reference, "01", c.deleted);

    EditorGame game(scriptLines(c.before));
    game.deleteObject(c.deleted);
    EXPECT_EQ(game.script(), keyByKey.readBytes("data/skript.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Deletion, testing::ValuesIn(kDeletions), CaseName());

TEST(DeletionAnswer, CancelLeavesFileAndPlaceAsTheyWere)
{
    EditorGame game(scriptLines(place({1, 2, 3}, {1, 2, 3})));
    const QByteArray before = game.script();
    game.object(2).setLeft(300); // moved on screen, not stored: a reload would put it back
    game.deleteObject(2, MsgResult::Cancel);

    EXPECT_EQ(game.script(), before);
    EXPECT_EQ(game.objects(), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(game.object(2).left(), 300);
    EXPECT_EQ(game.played(), QStringList({"onload"}));
    EXPECT_EQ(game.status(), "");
}

TEST(DeletionWrite, AFileThatCannotBeWrittenIsReportedAndLeftAlone)
{
    EditorGame game(scriptLines(place({1, 2, 3}, {1, 2, 3})));
    const QByteArray before = game.script();
    {
        FileSizeLimit full(100);
        game.deleteObject(2);
    }

    EXPECT_EQ(game.script(), before);
    ASSERT_EQ(game.platform().boxes().size(), 2u);
    EXPECT_EQ(game.platform().boxes()[1].icon, MsgIcon::Error);
    EXPECT_TRUE(game.platform().boxes()[1].text.contains("nicht gelöscht")) << game.platform().boxes()[1].text.toStdString();
    EXPECT_EQ(game.objects(), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(game.status(), "");
}

TEST(DeletionValues, AValueLongerThanAReadMovesWhole)
{
    const QString longScript = "Mult2;" + QString(300, u'x');
    EditorGame game({"[01]", "Image1=" + entryOf(1), "Image2=" + entryOf(2), "Aktion1=play1", "Aktion2=" + longScript});
    game.deleteObject(1);
    EXPECT_TRUE(QString::fromLatin1(game.script()).contains("Aktion1=" + longScript + "\r\n"));
}

} // namespace
