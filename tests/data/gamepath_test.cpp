/*
 * Checks how game paths, written with backslashes and in any letter case, are mapped to real files
 * below a program folder, and how the default program folder is chosen. The fixture lays out a
 * small tree with mixed-case names, umlauts, two names that differ only in case and one file
 * outside the game. The path table runs over that tree through both forms of resolveGamePath; the
 * tests for making folders, asking for files and deleting use the same tree. The tests of the
 * default folder change the process environment, so they hold a guard that puts the old value
 * back.
 */
#include "data/gamepath.h"
#include "datafixture.h"

namespace {

// A game folder with names in mixed case, as games unpacked from elsewhere have them.
class GamePathTest : public ::testing::Test {
protected:
    // Runs before each test on a fresh fixture object, so the deletion of 01.jpg in one test is
    // not seen by the others.
    void SetUp() override
    {
        folder.write("data/bilder/01.jpg", "jpg");
        folder.write(QString::fromUtf8("data/SPIELSTÄNDE/save1.ini"), "[BFLAG]\r\n");
        folder.write("skins/standard.fim", "[Skin]\r\n");
        folder.write("Config.ini", "[Skin]\r\n");
        // Needs a file system that tells case apart. On one that does not, both writes would hit a
        // single file and the two "dup" cases below could not be told apart.
        folder.write("dup/Abc", "Abc");
        folder.write("dup/ABC", "ABC");
        folder.write(QString::fromUtf8("data/objekte/Schlüssel.jpg"), "jpg");      // named in UTF-8, composed
        folder.write(QString::fromUtf8("data/sound/Tu\u0308r.wav"), "wav");        // decomposed, as some tools write
        // The file must really be there: a refused path then shows that leaving the game is
        // forbidden, not merely that nothing was found.
        GameFolder::writeAt(folder.outside("outside.txt"), "secret");
    }

    GameFolder folder;
};

struct ResolveCase {
    const char* name;
    // Starts with a separator because it is appended to the program folder as it stands. The text
    // is UTF-8 and has to be decoded with fromUtf8, or the umlauts would not match.
    const char* path; // after the program folder
    GamePathUse use;
    const char* found; // relative to the program folder; nullptr when nothing may be found
};

constexpr GamePathUse R = GamePathUse::Read;
constexpr GamePathUse W = GamePathUse::Write;

// For "\dup\abc" no entry matches exactly, so code points decide: in the second letter "B" (0x42)
// comes before "b" (0x62), and ABC wins over Abc. When writing, an existing last component takes
// its spelling from the disk (config.ini gives Config.ini), while a new one keeps the caller's
// (Save2.ini); its folder must exist already. Components "." and ".." are refused outright, even
// in "\data\..\Config.ini", which would end inside the game.
const ResolveCase kResolves[] = {
    {"exact", "\\data\\bilder\\01.jpg", R, "data/bilder/01.jpg"},
    {"folder and file in other case", "\\data\\Bilder\\01.JPG", R, "data/bilder/01.jpg"},
    {"every component in capitals", "\\DATA\\BILDER\\01.JPG", R, "data/bilder/01.jpg"},
    {"umlaut folder in other case", "\\data\\Spielstände\\Save1.ini", R, "data/SPIELSTÄNDE/save1.ini"},
    {"doubled separators", "\\\\skins\\\\Standard.fim", R, "skins/standard.fim"},
    {"forward slashes", "/data/bilder/01.jpg", R, "data/bilder/01.jpg"},
    {"mixed separators", "\\data/bilder\\01.jpg", R, "data/bilder/01.jpg"},
    {"folder with trailing separator", "\\data\\Bilder\\", R, "data/bilder"},
    {"exact entry wins over other cases", "\\dup\\Abc", R, "dup/Abc"},
    {"else the first in code-point order", "\\dup\\abc", R, "dup/ABC"},
    {"umlaut file named from decoded text", "\\data\\objekte\\Schlüssel.jpg", R, "data/objekte/Schlüssel.jpg"},
    {"umlaut file in other case", "\\DATA\\OBJEKTE\\SCHLÜSSEL.JPG", R, "data/objekte/Schlüssel.jpg"},
    {"decomposed umlaut on disk", "\\data\\sound\\Tür.wav", R, "data/sound/Tu\u0308r.wav"},
    {"missing file", "\\data\\bilder\\02.jpg", R, nullptr},
    {"missing folder", "\\data\\fehlt\\01.jpg", R, nullptr},

    {"write to an existing file", "\\config.ini", W, "Config.ini"},
    {"write a new file", "\\data\\bilder\\02.jpg", W, "data/bilder/02.jpg"},
    {"new file in a folder matched without case", "\\DATA\\Spielstände\\Save2.ini", W, "data/SPIELSTÄNDE/Save2.ini"},
    {"write into a missing folder", "\\data\\neu\\a.ini", W, nullptr},
    {"write below a regular file", "\\Config.ini\\a.ini", W, nullptr},

    {"parent component leaving the game", "\\..\\outside.txt", R, nullptr},
    {"parent components deeper down", "\\data\\..\\..\\outside.txt", R, nullptr},
    {"parent component staying inside", "\\data\\..\\Config.ini", R, nullptr},
    {"current-folder component", "\\data\\.\\bilder\\01.jpg", R, nullptr},
    {"parent component for writing", "\\..\\new.txt", W, nullptr},
    {"parent component with forward slash", "/../outside.txt", W, nullptr},
};

TEST_F(GamePathTest, ResolvesComponentsWithoutCaseAndNeverLeavesTheGame)
{
    for (const ResolveCase& c : kResolves) {
        QString name = QString::fromUtf8(c.path);
        // A null string stands for "nothing found"; it compares equal to an empty result as well.
        QString expected = c.found ? folder.real(QString::fromUtf8(c.found)) : QString();
        EXPECT_EQ(resolveGamePath(folder.game(name), c.use), expected) << c.name << " (whole path)";
        EXPECT_EQ(resolveGamePath(folder.program(), name, c.use), expected) << c.name << " (program folder apart)";
    }
    // Two of the cases ask to write to new.txt outside; resolving them must not have made the
    // file.
    EXPECT_FALSE(QFileInfo::exists(folder.outside("new.txt")));
}

TEST_F(GamePathTest, ProgramFolderGivenApartIsTakenExactly)
{
    // Replaces the last four characters of the path by capitals. The case tests spelling alone
    // only as long as the program folder's name ends in those same four letters in another case.
    QString otherCase = folder.program().chopped(4) + "GAME";
    EXPECT_EQ(resolveGamePath(otherCase, "\\Config.ini", R), QString());
    // Without a program folder the rest must not be taken as a path from the root or the current
    // folder.
    EXPECT_EQ(resolveGamePath(QString(), "\\Config.ini", R), QString());
}

TEST_F(GamePathTest, EnsureGameFolderCreatesOnlyWhatIsMissing)
{
    EXPECT_EQ(ensureGameFolder(folder.game("\\data\\Spielstände")), folder.real("data/SPIELSTÄNDE"));
    EXPECT_FALSE(folder.exists("data/Spielstände")) << "an existing folder in other case is used, not doubled";

    // The existing "data" is used although "Data" was asked for; the two missing levels are made
    // in one call, spelled as the caller wrote them.
    EXPECT_EQ(ensureGameFolder(folder.game("\\Data\\neu\\tiefer")), folder.real("data/neu/tiefer"));
    EXPECT_TRUE(QFileInfo(folder.real("data/neu/tiefer")).isDir());

    EXPECT_EQ(ensureGameFolder(folder.game("\\..\\draussen")), QString());
    EXPECT_FALSE(QFileInfo::exists(folder.outside("draussen")));
    EXPECT_EQ(ensureGameFolder(folder.game("\\Config.ini\\x")), QString()) << "a file is in the way";
}

TEST_F(GamePathTest, FileTestsAndDeletionGoThroughTheRules)
{
    EXPECT_TRUE(gameFileExists(folder.game("\\DATA\\Bilder\\01.Jpg")));
    EXPECT_FALSE(gameFileExists(folder.game("\\data\\bilder"))) << "a folder is no file";
    EXPECT_TRUE(gameFolderExists(folder.game("\\Data\\BILDER")));
    EXPECT_FALSE(gameFolderExists(folder.game("\\Config.ini")));
    EXPECT_FALSE(gameFileExists(folder.game("\\..\\outside.txt")));

    // A refused deletion has to return false and leave the file; the next line checks the second
    // half, as the result alone would not show it.
    EXPECT_FALSE(removeGameFile(folder.game("\\..\\outside.txt")));
    EXPECT_TRUE(QFileInfo::exists(folder.outside("outside.txt")));
    EXPECT_FALSE(removeGameFile(folder.game("\\data\\bilder"))) << "folders are not deleted";
    EXPECT_FALSE(removeGameFile(folder.game("\\data\\bilder\\fehlt.jpg")));
    // Comes last because it uses up the file that the first check of this test needs.
    EXPECT_TRUE(removeGameFile(folder.game("\\Data\\Bilder\\01.JPG")));
    EXPECT_FALSE(folder.exists("data/bilder/01.jpg"));
}

// Puts an environment variable back to its former state when the scope ends, also when a failed
// ASSERT leaves the test early.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                  saved_(qgetenv(name)) {}
    ~EnvironmentGuard()
    {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for one set to nothing.
    bool had_;
    QByteArray saved_;
};

TEST(DefaultProgramFolder, EnvironmentOverridesTheExecutablesFolder)
{
    // Has to stand before the first qunsetenv, or it would save the changed state.
    EnvironmentGuard guard("FABELKRAFT_GAME");
    GameFolder folder;

    qunsetenv("FABELKRAFT_GAME");
    EXPECT_EQ(defaultProgramFolder(folder.program()), folder.program());
    qputenv("FABELKRAFT_GAME", "");
    EXPECT_EQ(defaultProgramFolder(folder.program()), folder.program()) << "empty counts as not set";
    qputenv("FABELKRAFT_GAME", QFile::encodeName(folder.outside("anderes/")));
    EXPECT_EQ(defaultProgramFolder(folder.program()), folder.outside("anderes")) << "no trailing separator";

    // A relative path is taken from the current folder of the process, not from the program folder
    // passed in.
    qputenv("FABELKRAFT_GAME", "relativ/spiel");
    EXPECT_EQ(defaultProgramFolder(folder.program()), QDir::current().absoluteFilePath("relativ/spiel"));
}

// Installed, the program lies in <prefix>/bin and the demo in <prefix>/share/fabelkraft/demo; in the build, the
// demo lies beside the program. A game beside the program comes first, FABELKRAFT_GAME before both.
TEST(DefaultProgramFolder, TheInstalledDemoWhenNoGameLiesBesideTheProgram)
{
    EnvironmentGuard guard("FABELKRAFT_GAME");
    qunsetenv("FABELKRAFT_GAME");
    GameFolder prefix;
    const QString bin = prefix.outside("usr/bin");
    const QString demo = prefix.outside("usr/share/fabelkraft/demo");
    QDir().mkpath(bin);
    // The path is worked out from bin alone (usr/bin gives usr/share/fabelkraft/demo) before any
    // demo exists there.
    EXPECT_EQ(installedDemoFolder(bin), demo);

    EXPECT_EQ(defaultProgramFolder(bin), bin) << "no demo installed: the program's folder, which start-up reports";
    // From here each step adds one thing and leaves the earlier ones in place, so each result
    // shows which source outranks those before it. The order cannot be changed without changing
    // the expected folders.
    GameFolder::writeAt(demo + "/config.ini", "[Skin]\r\n");
    EXPECT_EQ(defaultProgramFolder(bin), demo);
    GameFolder::writeAt(bin + "/CONFIG.INI", "[Skin]\r\n");
    EXPECT_EQ(defaultProgramFolder(bin), bin) << "a game beside the program, config.ini in any case";
    qputenv("FABELKRAFT_GAME", QFile::encodeName(prefix.outside("anderes")));
    EXPECT_EQ(defaultProgramFolder(bin), prefix.outside("anderes"));
}

} // namespace
