// Links in a game folder: a table of what is written where when the saves folder, the script file, a skin
// or a place picture is a symbolic link; the linked script file edited where it lies and undone there, and
// refused when its folder cannot be written; developer mode on a game whose edits cannot be stored.
#include "editor/editorgame.h"

#include "check/checker.h"
#include "language/commands.h"
#include "saves/savefile.h"
#include "script/interpreter.h"
#include "support/readonlygame.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace editorgame;

namespace {

const QStringList kScript = {"[01]", "Onload=cflg%9%+", "Image1=0;0;True;10;10;1;1;False;aktionen\\a.png;True;0",
                             "[02]", "Image1=0;0;True;10;10;1;1;False;aktionen\\b.png;True;0"};

bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QByteArray bytesAt(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Moves what lies at the game's name to `to` and leaves a link to it in its place.
void moveBehindLink(const GameFolder& folder, const QString& name, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    ASSERT_TRUE(QDir().rename(folder.realPath(name), to)) << name.toStdString();
    ASSERT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(folder.realPath(name)).constData()), 0);
}

// The code panel's Onload of the place on screen, stored with OK.
void storeOnload(EditorWorld& t, const QString& code)
{
    t.choose("mnuonload");
    t.w().Text1.setText(code);
    t.store();
}

void pressCtrl(EditorWorld& t, int key)
{
    Event e;
    e.type = EventType::KeyDown;
    e.keyCode = key;
    e.shift = ShiftMask::Control;
    t.platform().raiseEvent(t.w(), e);
}

struct LinkRow {
    const char* name;
    const char* linked;   // the game's file or folder that becomes a link
    bool outside;         // the link leads out of the game (else to "ablage/..." inside it)
    std::function<void(EditorWorld&)> act;
    const char* written;  // what the action writes, relative to where the link leads; "" nothing
    const char* refusal;  // part of the message box that refuses the write; "" no box
};

const LinkRow kRows[] = {
    {"saves folder inside", "data/Spielstände", false, [](EditorWorld& t) { saveGame(t.g(), 1); }, "Save1.ini", ""},
    {"saves folder outside", "data/Spielstände", true, [](EditorWorld& t) { saveGame(t.g(), 1); }, "",
     "Der Spielstand konnte nicht gespeichert werden: Die Datei \\data\\Spielstände\\Save1.ini führt über eine "
     "symbolische Verknüpfung aus dem Ordner"},
    {"script file inside", "data/skript.txt", false, [](EditorWorld& t) { storeOnload(t, "cflg%8%+"); }, "skript.txt", ""},
    {"script file outside", "data/skript.txt", true, [](EditorWorld& t) { storeOnload(t, "cflg%8%+"); }, "",
     "Die Datei \\data\\skript.txt führt über eine symbolische Verknüpfung aus dem Ordner"},
    {"a skin outside", "skins/zweit.fim", true, [](EditorWorld& t) { runScript(t.g(), "skinzweit", 0); }, "", ""},
    {"a place picture outside", "data/bilder/02.jpg", true, [](EditorWorld& t) { runScript(t.g(), "lade02", 0); }, "",
     ""},
};

void PrintTo(const LinkRow& row, std::ostream* out) { *out << row.name; }

class LinkTable : public testing::TestWithParam<LinkRow> {};

TEST_P(LinkTable, WritesWhereTheLinkLeadsInsideAndNothingOutside)
{
    const LinkRow& row = GetParam();
    QTemporaryDir elsewhere;
    EditorWorld t(kScript);
    t.folder.write("skins/zweit.fim", itemgame::skinText(8, "Zweit"));
    t.folder.write("data/Spielstände/.keep", "");
    const QString name = QString::fromUtf8(row.linked);
    const QString to = (row.outside ? elsewhere.path() : t.folder.realPath("ablage")) + u'/' + QFileInfo(name).fileName();
    moveBehindLink(t.folder, name, to);
    const QString target = QFileInfo(to).isDir() ? to : QFileInfo(to).path();
    const QStringList before = QDir(target).entryList(QDir::Files | QDir::Hidden);
    const QByteArray linkedBytes = bytesAt(to);
    t.platform().clearBoxes();

    row.act(t);

    EXPECT_TRUE(isLink(t.folder.realPath(name))) << "the link stays a link";
    QStringList boxes = t.platform().boxTexts();
    boxes.removeAll("Sind sie sich, das sie diesen Code eintragen möchten?");
    if (*row.refusal) {
        ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
        EXPECT_TRUE(boxes[0].contains(row.refusal)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(target)) << "names where the link leads: " << boxes[0].toStdString();
    } else {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    }
    const QStringList after = QDir(target).entryList(QDir::Files | QDir::Hidden);
    if (!*row.written) {
        EXPECT_EQ(after, before) << "nothing written where the link leads";
        if (!QFileInfo(to).isDir()) {
            EXPECT_EQ(bytesAt(to), linkedBytes);
        }
        return;
    }
    const QString file = target + u'/' + QString::fromUtf8(row.written);
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_FALSE(isLink(file));
    EXPECT_NE(bytesAt(file), linkedBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkTable, testing::ValuesIn(kRows), CaseName());

// Reads may leave the game: the game shows the linked skin and picture, and the checker lists every link
// that leads out, with where it leads.
TEST(LinkTable, TheCheckerListsTheLinksThatLeadOut)
{
    QTemporaryDir elsewhere;
    EditorWorld t(kScript);
    t.folder.write("skins/zweit.fim", itemgame::skinText(8, "Zweit"));
    moveBehindLink(t.folder, "skins/zweit.fim", elsewhere.path() + "/zweit.fim");
    moveBehindLink(t.folder, "data/bilder/02.jpg", elsewhere.path() + "/bilder/02.jpg");
    moveBehindLink(t.folder, "data/objekte", t.folder.realPath("geteilt/objekte")); // inside: not listed
    QDir().mkpath(elsewhere.path() + "/spielstaende");
    ::symlink(QFile::encodeName(elsewhere.path() + "/spielstaende").constData(),
              QFile::encodeName(t.folder.realPath("data/Spielstände")).constData());

    runScript(t.g(), "lade02", 0);
    EXPECT_EQ(t.g().state.currentBild, "02") << "a place picture behind a link shows";

    CheckOptions options;
    options.explore = false;
    const CheckReport report = checkGame(gameCommands(), t.folder.path(), options);
    QStringList listed;
    for (const Finding& f : report.findings) {
        if (f.message.contains("symbolische Verknüpfung")) {
            EXPECT_EQ(f.severity, Severity::Warning);
            listed << f.file;
            EXPECT_TRUE(f.message.contains(elsewhere.path())) << f.message.toStdString();
        }
    }
    listed.sort();
    EXPECT_EQ(listed, QStringList({"\\data\\Spielstände", "\\data\\bilder\\02.jpg", "\\skins\\zweit.fim"}));
}

// The linked script file, the author's one file kept elsewhere in the game: edited where it lies, undone and
// made again there, the link left as it is.
TEST(LinkedScriptFile, IsEditedWhereItLiesAndUndoneThere)
{
    EditorWorld t(kScript);
    const QString kept = t.folder.realPath("versioniert/skript.txt");
    moveBehindLink(t.folder, "data/skript.txt", kept);
    const QByteArray before = bytesAt(kept);

    storeOnload(t, "cflg%8%+");
    const QByteArray after = bytesAt(kept);
    ASSERT_NE(after, before);
    EXPECT_EQ(t.entry("01", "Onload"), "cflg%8%+");
    EXPECT_TRUE(isLink(t.folder.realPath("data/skript.txt")));

    pressCtrl(t, 'Z');
    EXPECT_EQ(bytesAt(kept), before);
    EXPECT_TRUE(isLink(t.folder.realPath("data/skript.txt")));
    pressCtrl(t, 'Y');
    EXPECT_EQ(bytesAt(kept), after);
    EXPECT_TRUE(isLink(t.folder.realPath("data/skript.txt")));
    EXPECT_EQ(QDir(t.folder.realPath("data")).entryList({"skript*", ".skript*"}, QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"skript.txt"}))
        << "no copy of the file beside the link";
}

TEST(LinkedScriptFile, WhoseFolderCannotBeWrittenIsRefusedWithAMessageAndSoIsItsUndo)
{
    EditorWorld t(kScript);
    const QString kept = t.folder.realPath("versioniert/skript.txt");
    moveBehindLink(t.folder, "data/skript.txt", kept);
    storeOnload(t, "cflg%7%+"); // a step to undo later
    const QByteArray stored = bytesAt(kept);
    const QString reason = "Die Datei \\data\\skript.txt ist eine symbolische Verknüpfung auf " + kept +
                           ", und in den Ordner " + t.folder.realPath("versioniert") +
                           " darf dieses Programm nicht schreiben (keine Schreibrechte).";
    ReadOnlyFolder readOnly(t.folder.realPath("versioniert"));
    t.platform().clearBoxes();

    storeOnload(t, "cflg%8%+");
    ASSERT_EQ(t.platform().boxes().size(), 2u) << t.platform().boxTexts().join(" | ").toStdString();
    EXPECT_EQ(t.platform().boxes()[1].text,
              "Der Code wurde nicht gespeichert: die Datei \\data\\skript.txt konnte nicht geschrieben werden "
              "(Abschnitt \"01\", Eintrag \"Onload\"). Der Code bleibt im Fenster stehen.\n" + reason);
    EXPECT_EQ(bytesAt(kept), stored);

    t.platform().clearBoxes();
    pressCtrl(t, 'Z');
    ASSERT_EQ(t.platform().boxes().size(), 1u);
    EXPECT_EQ(t.platform().boxes()[0].text,
              "Die Datei \\data\\skript.txt konnte nicht geschrieben werden; sie ist unverändert.\n" + reason);
    EXPECT_EQ(bytesAt(kept), stored);
    EXPECT_TRUE(isLink(t.folder.realPath("data/skript.txt")));
}

// Developer mode says once, at start, when the editor's changes cannot be stored, and why; the player is
// not bothered with it.
TEST(DeveloperMode, OnAGameWhoseEditsCannotBeStoredSaysSoOnceAtStart)
{
    struct Case {
        const char* name;
        const char* commandLine;
        bool readOnly;
        bool scriptLinkedOut;
        QString says; // "" no message
    };
    const Case kCases[] = {
        {"a writable game", "developer", false, false, ""},
        {"a read-only game", "developer", true, false, "In den Ordner <data> darf dieses Programm nicht schreiben"},
        {"a read-only game played", "", true, false, ""},
        {"a script file linked out of the game", "developer", false, true, "führt über eine symbolische Verknüpfung"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UserDataHome home;
        QTemporaryDir elsewhere;
        EditorWorld made(kScript); // writes the game folder
        if (c.scriptLinkedOut)
            moveBehindLink(made.folder, "data/skript.txt", elsewhere.path() + "/skript.txt");
        std::optional<ReadOnlyFolder> readOnly;
        if (c.readOnly)
            readOnly.emplace(made.folder.path());
        TestGame game(made.folder.path(), QString::fromUtf8(c.commandLine));
        ASSERT_TRUE(startGame(game.game, &editorEvents()));
        const QStringList boxes = game.platform.boxTexts();
        if (c.says.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
            continue;
        }
        ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
        const HeadlessPlatform::ShownBox& box = game.platform.boxes()[0];
        EXPECT_EQ(box.title, "Entwicklermodus");
        EXPECT_TRUE(box.text.startsWith("Änderungen im Editor lassen sich in diesem Spiel nicht speichern: "))
            << box.text.toStdString();
        QString says = c.says;
        EXPECT_TRUE(box.text.contains(says.replace("<data>", made.folder.realPath("data")))) << box.text.toStdString();
        EXPECT_EQ(box.text.contains(home.folderFor(made.folder.path())), c.readOnly)
            << "says where the saves go instead: " << box.text.toStdString();
    }
}

} // namespace
