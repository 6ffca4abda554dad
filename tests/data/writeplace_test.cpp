// Where writes land: the place of the player's files (game folder or user's folder) for a writable, a
// read-only and a vanished game, where such a file is read from, and what a write through links reaches.
#include "data/atomicfile.h"
#include "data/gamepath.h"
#include "data/profile.h"
#include "data/writeplace.h"
#include "datafixture.h"
#include "support/case_name.h"
#include "support/readonlygame.h"

#include <QDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Game paths start at the game folder and use backslashes. The two files lie in different folders,
// data/Spielstände and data, so one can be writable while the other is not.
const QString kSlot = QStringLiteral("\\data\\Spielstände\\Save3.ini");
const QString kParked = QStringLiteral("\\data\\INV.ini");

bool isLink(const QString& path)
{
    // lstat looks at the link itself where stat would follow it, so a link whose target is missing
    // still counts as a link. A path that does not exist gives false.
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The target is stored as given and need not exist, which the cases with a missing target and with
// a loop rely on. A failed ASSERT leaves just this helper, not the calling test.
void makeLink(const QString& target, const QString& at)
{
    QDir().mkpath(QFileInfo(at).path());
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0) << at.toStdString();
}

enum class Place { Game, User };

struct ChoiceCase {
    const char* name;
    std::function<void(GameFolder&)> prepare;
    // An empty string stands for the game folder itself, so it must not be confused with nullptr.
    const char* readOnly; // the folder below the game made read-only; nullptr: none
    bool vanished;        // the game folder removed before asking
    Place slot;           // where a save slot is written
    Place parked;         // where INV.ini is written
};

// The place is chosen for each file by the folder it goes into. With only data/Spielstände
// read-only, the slot moves to the user's folder while INV.ini stays in the game. A regular file
// where the saves folder should be is no reason to move: both places stay in the game.
const ChoiceCase kChoices[] = {
    {"a writable game", [](GameFolder& f) { f.mkdir("data/Spielstände"); }, nullptr, false, Place::Game, Place::Game},
    {"a writable game without a saves folder", [](GameFolder& f) { f.mkdir("data"); }, nullptr, false, Place::Game,
     Place::Game},
    {"a game installed read-only", [](GameFolder& f) { f.mkdir("data/Spielstände"); }, "", false, Place::User,
     Place::User},
    {"a read-only game without a saves folder", [](GameFolder& f) { f.mkdir("data"); }, "", false, Place::User,
     Place::User},
    {"a read-only saves folder in a writable game", [](GameFolder& f) { f.mkdir("data/Spielstände"); },
     "data/Spielstände", false, Place::User, Place::Game},
    {"a game folder that has vanished", [](GameFolder& f) { f.mkdir("data/Spielstände"); }, nullptr, true, Place::User,
     Place::User},
    {"a saves folder that is a file", [](GameFolder& f) { f.write("data/Spielstände", "kein Ordner"); }, nullptr, false,
     Place::Game, Place::Game},
};

// GoogleTest finds this overload through the type's namespace and shows the case name when a test
// fails, instead of the raw bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class SaveFolderChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SaveFolderChoice, GoesToTheUsersFolderExactlyWhenTheGameCannotHoldTheFile)
{
    const ChoiceCase& c = GetParam();
    UserDataHome home;
    GameFolder folder;
    c.prepare(folder);
    if (c.vanished) {
        ASSERT_TRUE(QDir(folder.program()).removeRecursively());
    }
    // The optional lets the guard outlive the if below. Being declared after home and folder, it
    // is destroyed before them, so the read-only state ends while the folder still exists.
    std::optional<ReadOnlyFolder> readOnly;
    if (c.readOnly)
        readOnly.emplace(*c.readOnly ? folder.real(c.readOnly) : folder.program());
    const QString user = home.folderFor(folder.program());
    // The chosen root and the game path are simply joined, so the expected result keeps the
    // backslashes of kSlot and kParked.
    const auto expected = [&](Place place, const QString& name) {
        return (place == Place::Game ? folder.program() : user) + name;
    };

    EXPECT_EQ(playerFileToWrite(folder.program(), kSlot), expected(c.slot, kSlot));
    EXPECT_EQ(playerFileToWrite(folder.program(), kParked), expected(c.parked, kParked));
    // With no slot in either place, reading falls back to the place of writing, so both calls must
    // name the same path.
    EXPECT_EQ(playerFileToRead(folder.program(), kSlot), expected(c.slot, kSlot)) << "no slot anywhere yet";
    // This has to follow the calls of playerFileToWrite, as choosing the user's folder is what
    // creates it. The comparison works both ways: for a slot in the game the folder must be
    // missing.
    EXPECT_EQ(QFileInfo(user + "/data/Spielstände").isDir(), c.slot == Place::User)
        << "the user's folder is made only when a file goes there";
    EXPECT_FALSE(QFileInfo::exists(user + "/data/Spielstände/Save3.ini")) << "choosing writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFolderChoice, testing::ValuesIn(kChoices), CaseName());

// Reading takes the place of writing first, then the other: a read-only game shows the slots it brought, and
// a slot saved while the game could not be written stays in view when it can be again.
TEST(PlayerFiles, AreReadFromWhereTheyAreWrittenElseFromTheOtherPlace)
{
    struct Case {
        const char* name;
        bool readOnly;
        bool inGame;
        bool inUserFolder;
        Place read;
    };
    // Where a file exists in both places, the place of writing decides: the user's folder for a
    // read-only game, the game folder for a writable one. With a single file, that one is read
    // wherever it lies.
    const Case kCases[] = {
        {"read-only, only the slot it brought", true, true, false, Place::Game},
        {"read-only, saved over by the player", true, true, true, Place::User},
        {"read-only, only the player's", true, false, true, Place::User},
        {"writable, only the game's", false, true, false, Place::Game},
        {"writable, both", false, true, true, Place::Game},
        {"writable again, only what was saved while read-only", false, false, true, Place::User},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UserDataHome home;
        GameFolder folder;
        folder.mkdir("data/Spielstände");
        // The two copies hold different values, spiel and spieler, so the value read back tells
        // which file was chosen. Both are written before the game is made read-only, as the first
        // could not be created afterwards.
        if (c.inGame)
            folder.write("data/Spielstände/Save3.ini", "[Bild]\r\nAktuell=spiel\r\n");
        if (c.inUserFolder)
            GameFolder::writeAt(home.fileFor(folder.program(), "data/Spielstände/Save3.ini"), "[Bild]\r\nAktuell=spieler\r\n");
        std::optional<ReadOnlyFolder> readOnly;
        if (c.readOnly)
            readOnly.emplace(folder.program());
        const QString read = playerFileToRead(folder.program(), kSlot);
        EXPECT_EQ(readIni(read, "Bild", "Aktuell"), c.read == Place::Game ? "spiel" : "spieler");
    }
}

// What a write through a game path reaches when links stand on the way, and what is refused: a link may lead
// anywhere inside the game folder, never out of it.
struct LinkCase {
    const char* name;
    std::function<void(GameFolder&)> links; // folder.outside() is a folder beside the game
    const char* through;                     // the entry written through, relative to the game
    const char* written;                     // what is written, relative to the game; "" = refused
    const char* leadsTo;                     // what the refusal names, when refused
};

const LinkCase kLinks[] = {
    {"no link", [](GameFolder& f) { f.mkdir("data"); }, "data/x.ini", "data/x.ini", ""},
    {"the file a link inside the game",
     [](GameFolder& f) {
         f.write("quellen/x.ini", "[A]\r\nk=alt\r\n");
         makeLink(f.real("quellen/x.ini"), f.real("data/x.ini"));
     },
     "data/x.ini", "quellen/x.ini", ""},
    {"the file a relative link inside",
     [](GameFolder& f) {
         f.write("quellen/x.ini", "[A]\r\nk=alt\r\n");
         makeLink("../quellen/x.ini", f.real("data/x.ini"));
     },
     "data/x.ini", "quellen/x.ini", ""},
    {"a link to a file not there yet, inside",
     [](GameFolder& f) {
         f.mkdir("quellen");
         // The link's target does not exist yet. The write must create quellen/neu.ini behind the
         // link and not put a regular file in the link's place.
         makeLink(f.real("quellen/neu.ini"), f.real("data/x.ini"));
     },
     "data/x.ini", "quellen/neu.ini", ""},
    {"the folder a link inside",
     [](GameFolder& f) {
         f.mkdir("anderswo");
         f.mkdir("data");
         makeLink(f.real("anderswo"), f.real("data/sub"));
     },
     "data/sub/x.ini", "anderswo/x.ini", ""},
    {"the file a link out of the game",
     [](GameFolder& f) {
         GameFolder::writeAt(f.outside("fremd/x.ini"), "[A]\r\nk=alt\r\n");
         makeLink(f.outside("fremd/x.ini"), f.real("data/x.ini"));
     },
     "data/x.ini", "", "fremd"},
    {"the folder a link out of the game",
     [](GameFolder& f) {
         QDir().mkpath(f.outside("fremd"));
         f.mkdir("data");
         makeLink(f.outside("fremd"), f.real("data/sub"));
     },
     "data/sub/x.ini", "", "fremd"},
    {"a chain of links that ends outside",
     [](GameFolder& f) {
         GameFolder::writeAt(f.outside("fremd/x.ini"), "[A]\r\nk=alt\r\n");
         // The first hop, from data/x.ini to quellen/zwischen.ini, stays inside the game; the
         // second leaves it. Checking one hop would let this write through, so the chain must be
         // followed to its end.
         makeLink(f.outside("fremd/x.ini"), f.real("quellen/zwischen.ini"));
         makeLink(f.real("quellen/zwischen.ini"), f.real("data/x.ini"));
     },
     "data/x.ini", "", "fremd"},
    {"a loop of links",
     [](GameFolder& f) {
         f.mkdir("data");
         // x.ini and y.ini point at each other, so following them reaches no file. The refusal has
         // to say so, as there is no outside folder to name.
         makeLink(f.real("data/y.ini"), f.real("data/x.ini"));
         makeLink(f.real("data/x.ini"), f.real("data/y.ini"));
     },
     "data/x.ini", "", "Schleife"},
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class WriteThroughLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(WriteThroughLinks, ReachWhatLiesInsideTheGameAndNothingOutside)
{
    const LinkCase& c = GetParam();
    GameFolder folder;
    c.links(folder);
    const QString game = u'\\' + QString(c.through).replace(u'/', u'\\');
    const QString entry = folder.real(c.through);
    // Taken before the write, because replacing the entry by renaming a new file over it would
    // turn a link into a regular file. For data/sub/x.ini this is false: the link is the folder,
    // not the entry.
    const bool wasLink = isLink(entry);
    const QByteArray outsideBefore = GameFolder::readAt(folder.outside("fremd/x.ini"));

    const bool written = writeIni(folder.game(game), "A", "k", "neu");

    if (*c.written) {
        EXPECT_TRUE(written);
        // Read at the real place and not through the link, so a file that merely replaced the link
        // would not pass.
        EXPECT_EQ(readIni(folder.real(c.written), "A", "k"), "neu") << "written where the links lead";
        EXPECT_EQ(isLink(entry), wasLink) << "a link stays a link";
        EXPECT_EQ(readIni(folder.game(game), "A", "k"), "neu") << "and read back through it";
        return;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(GameFolder::readAt(folder.outside("fremd/x.ini")), outsideBefore) << "nothing written outside";
    // At most x.ini may be there; a second entry would be a leftover copy. In the case of the
    // linked folder it starts out empty, and a new x.ini would fail the comparison above.
    EXPECT_TRUE(QDir(folder.outside("fremd")).entryList(QDir::Files | QDir::Hidden).size() <= 1)
        << "no copy left beside it either";
    // The refusal must name both ends: the game path asked for and what it leads to.
    const WriteTarget target = writeTarget(folder.game(game));
    EXPECT_FALSE(target.allowed());
    EXPECT_TRUE(target.refusal.contains(c.leadsTo)) << target.refusal.toStdString();
    EXPECT_TRUE(target.refusal.contains(game)) << target.refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteThroughLinks, testing::ValuesIn(kLinks), CaseName());

TEST(WriteThroughLinks, ADeletionRemovesTheLinkNeverWhatLiesBehindAFolderLinkOutside)
{
    GameFolder folder;
    folder.write("quellen/INV.ini", "[IFLAG]\r\nInv1=A.jpg\r\n");
    makeLink(folder.real("quellen/INV.ini"), folder.real("data/INV.ini"));
    EXPECT_TRUE(removeGameFile(folder.game("\\data\\INV.ini")));
    // exists follows links and is false for one whose target is gone, so isLink is needed to show
    // that the link itself was removed.
    EXPECT_FALSE(QFileInfo::exists(folder.real("data/INV.ini")) || isLink(folder.real("data/INV.ini")));
    EXPECT_TRUE(folder.exists("quellen/INV.ini")) << "the link went, its file stayed";

    GameFolder::writeAt(folder.outside("fremd/INV.ini"), "[IFLAG]\r\n");
    makeLink(folder.outside("fremd"), folder.real("data/geteilt"));
    // Here the link is in the folder part of the path, so the deletion would reach a file outside
    // the game and is refused. Above, the link was the last part and could go by itself.
    EXPECT_FALSE(removeGameFile(folder.game("\\data\\geteilt\\INV.ini")));
    EXPECT_TRUE(QFileInfo::exists(folder.outside("fremd/INV.ini")));
}

// Why a write cannot be made, as the editor and the chooser tell it.
TEST(WriteProblem, SaysWhatKeepsTheWriteFromBeingMade)
{
    GameFolder folder;
    folder.write("data/skript.txt", "[01]\r\n");
    EXPECT_EQ(writeProblem(folder.game("\\data\\skript.txt")), std::nullopt) << "a writable game";
    {
        ReadOnlyFolder readOnly(folder.program());
        const std::optional<QString> why = writeProblem(folder.game("\\data\\skript.txt"));
        ASSERT_TRUE(why);
        // The message names data, the folder that would hold the file, although the guard was set
        // on the game folder above it.
        EXPECT_EQ(*why, "In den Ordner " + folder.real("data") +
                            " darf dieses Programm nicht schreiben (keine Schreibrechte).");
        const QString message = withWriteProblem("Nicht gespeichert.", folder.game("\\data\\skript.txt"));
        EXPECT_EQ(message, "Nicht gespeichert.\n" + *why);
    }
    // The regular file has to go first, since symlink fails when the name is taken; this works
    // only after the read-only guard has ended.
    QFile::remove(folder.real("data/skript.txt"));
    folder.write("ablage/skript.txt", "[01]\r\n");
    makeLink(folder.real("ablage/skript.txt"), folder.real("data/skript.txt"));
    {
        // The folder of the link stays writable, and just the folder of its target is closed. The
        // problem is still reported, because the write would land in ablage.
        ReadOnlyFolder readOnly(folder.real("ablage"));
        const std::optional<QString> why = writeProblem(folder.game("\\data\\skript.txt"));
        ASSERT_TRUE(why);
        EXPECT_TRUE(why->startsWith("Die Datei \\data\\skript.txt ist eine symbolische Verknüpfung auf " +
                                    folder.real("ablage/skript.txt")))
            << why->toStdString();
        EXPECT_TRUE(why->contains(folder.real("ablage"))) << why->toStdString();
    }
    ASSERT_TRUE(QDir(folder.program()).removeRecursively());
    // With the whole game gone, the message names the game folder and not the missing data folder
    // below it.
    EXPECT_EQ(writeProblem(folder.game("\\data\\skript.txt")), "Den Ordner " + folder.program() + " gibt es nicht mehr.");
}

TEST(FolderUnwritable, TellsAReadOnlyFolderFromAWritableOne)
{
    GameFolder folder;
    folder.mkdir("data");
    EXPECT_EQ(folderUnwritable(folder.real("data")), std::nullopt);
    {
        ReadOnlyFolder readOnly(folder.real("data"));
        EXPECT_TRUE(folderUnwritable(folder.real("data")));
        EXPECT_EQ(folderUnwritable(folder.program()), std::nullopt) << "only that folder";
    }
    // Hidden entries are listed so that a probe file with a dot name would show; without
    // NoDotAndDotDot the entries . and .. would be counted too.
    EXPECT_EQ(QDir(folder.real("data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0)
        << "the probe leaves nothing behind";
}

} // namespace
