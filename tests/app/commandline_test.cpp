// The program's command line, both forms: the game's own (the whole text, where only "developer" turns the
// editor on) for every command line without an option and without a folder, exactly as before; the form of a
// Linux program as soon as an argument begins with "--" or names an existing folder; "--trace" in both. The working folder is a
// small tree of its own: a game, an empty folder, a file, and a folder whose name starts like an option.
#include "app/commandline.h"

#include "support/case_name.h"
#include "support/gamefolder.h"
#include "support/printqstring.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

struct LineCase {
    const char* name;
    std::vector<const char*> arguments;
    Action action;
    const char* gameText;   // for Play
    const char* gameFolder; // relative to the working folder; "" for none
    bool trace;
    const char* problem;    // a part of the refusal, for Refused
};

const LineCase kLines[] = {
    // The game's own form, exactly as before.
    {"nothing", {}, Action::Play, "", "", false, nullptr},
    {"developer", {"developer"}, Action::Play, "developer", "", false, nullptr},
    {"capital Developer plays", {"Developer"}, Action::Play, "Developer", "", false, nullptr},
    {"developer with a further word plays", {"developer", "x"}, Action::Play, "developer x", "", false, nullptr},
    {"a word that names nothing", {"spiel2"}, Action::Play, "spiel2", "", false, nullptr},
    {"a single dash is no option", {"-h"}, Action::Play, "-h", "", false, nullptr},
    {"a file is no folder", {"datei.txt"}, Action::Play, "datei.txt", "", false, nullptr},
    // The folder form.
    {"a game folder", {"spiel"}, Action::Play, "", "spiel", false, nullptr},
    {"an empty folder is taken too", {"leer"}, Action::Play, "", "leer", false, nullptr},
    {"a folder with a trailing slash", {"spiel/"}, Action::Play, "", "spiel", false, nullptr},
    {"a folder by a path with dots", {"leer/../spiel"}, Action::Play, "", "spiel", false, nullptr},
    {"--developer before the folder", {"--developer", "spiel"}, Action::Play, "developer", "spiel", false, nullptr},
    {"--developer after the folder", {"spiel", "--developer"}, Action::Play, "developer", "spiel", false, nullptr},
    {"--developer alone", {"--developer"}, Action::Play, "developer", "", false, nullptr},
    {"the word developer with a folder", {"developer", "spiel"}, Action::Play, "developer", "spiel", false, nullptr},
    // --trace belongs to both forms and chooses neither.
    {"--trace alone", {"--trace"}, Action::Play, "", "", true, nullptr},
    {"developer --trace", {"developer", "--trace"}, Action::Play, "developer", "", true, nullptr},
    {"--trace before developer", {"--trace", "developer"}, Action::Play, "developer", "", true, nullptr},
    {"capital Developer with --trace plays", {"Developer", "--trace"}, Action::Play, "Developer", "", true, nullptr},
    {"developer x with --trace plays", {"developer", "--trace", "x"}, Action::Play, "developer x", "", true, nullptr},
    {"--trace with a folder", {"spiel", "--trace"}, Action::Play, "", "spiel", true, nullptr},
    {"all three", {"--trace", "--developer", "spiel"}, Action::Play, "developer", "spiel", true, nullptr},
    {"after -- a folder may start like an option", {"--", "--seltsam"}, Action::Play, "", "--seltsam", false,
     nullptr},
    {"--help", {"--help"}, Action::Help, nullptr, nullptr, false, nullptr},
    {"--help wins over a folder", {"spiel", "--help"}, Action::Help, nullptr, nullptr, false, nullptr},
    {"--version", {"--version"}, Action::Version, nullptr, nullptr, false, nullptr},
    {"--version after --developer", {"--developer", "--version"}, Action::Version, nullptr, nullptr, false, nullptr},
    {"an unknown option", {"--schnell"}, Action::Refused, nullptr, nullptr, false, "Unbekannte Angabe „--schnell“."},
    {"an unknown option beside a folder", {"spiel", "-x", "--schnell"}, Action::Refused, nullptr, nullptr, false,
     "„-x“ gibt es nicht"},
    {"a missing folder with an option", {"--developer", "fehlt"}, Action::Refused, nullptr, nullptr, false,
     "Den Ordner „fehlt“ gibt es nicht."},
    {"capital Developer with an option", {"Developer", "--developer"}, Action::Refused, nullptr, nullptr, false,
     "Den Ordner „Developer“ gibt es nicht."},
    {"a file with an option", {"--developer", "datei.txt"}, Action::Refused, nullptr, nullptr, false,
     "„datei.txt“ ist kein Ordner"},
    {"two folders", {"spiel", "leer"}, Action::Refused, nullptr, nullptr, false, "nur ein Spielordner"},
};

class CommandLineForms : public ::testing::TestWithParam<LineCase> {
protected:
    CommandLineForms()
    {
        working.write("spiel/config.ini", "[Skin]\r\nSkin=wald\r\n");
        QDir(working.path()).mkpath("leer");
        QDir(working.path()).mkpath("--seltsam");
        working.write("datei.txt", "kein Spiel");
    }

    GameFolder working;
};

TEST_P(CommandLineForms, MeansWhatItSays)
{
    const LineCase& c = GetParam();
    QStringList arguments;
    for (const char* a : c.arguments)
        arguments.append(QString::fromUtf8(a));
    const CommandLine line = parseCommandLine(arguments, working.path());

    ASSERT_EQ(line.action, c.action) << line.problem.toStdString();
    if (c.action == Action::Refused) {
        EXPECT_TRUE(line.problem.contains(QString::fromUtf8(c.problem))) << line.problem.toStdString();
        return;
    }
    if (c.action != Action::Play)
        return;
    EXPECT_EQ(line.gameText, QString::fromUtf8(c.gameText));
    const QString folder = QString::fromUtf8(c.gameFolder);
    EXPECT_EQ(line.gameFolder, folder.isEmpty() ? QString() : working.path() + u'/' + folder);
    EXPECT_EQ(line.trace, c.trace);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineForms, ::testing::ValuesIn(kLines), CaseName());

// A folder named "developer" beside the player is a folder: the word names it, and the editor stays off.
TEST(CommandLine, AFolderNamedDeveloperIsTheGame)
{
    GameFolder working;
    QDir(working.path()).mkpath("developer");
    const CommandLine line = parseCommandLine({"developer"}, working.path());
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_EQ(line.gameFolder, working.path() + "/developer");
    EXPECT_EQ(line.gameText, QString());
}

// An absolute folder is taken as it is, whatever the working folder.
TEST(CommandLine, AnAbsoluteFolder)
{
    GameFolder game;
    const CommandLine line = parseCommandLine({game.path(), "--developer"}, QStringLiteral("/"));
    EXPECT_EQ(line.gameFolder, game.path());
    EXPECT_EQ(line.gameText, QStringLiteral("developer"));
}

TEST(CommandLine, UsageNamesBothFormsAndEveryOption)
{
    const QString usage = commandLineUsage();
    for (const char* part : {"fabelkraft [--developer] [--trace] [SPIELORDNER]", "fabelkraft [developer]",
                             "--help", "--version", "FABELKRAFT_GAME", "config.ini"})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(part))) << part;
}

// What a game folder holds, said to whoever opened a folder that is none; config.ini in any case is a game.
TEST(CommandLine, AFolderWithoutConfigIniIsNoGame)
{
    GameFolder folder;
    const QString message = notAGameMessage(folder.path());
    for (const char* part : {"ist kein Fabelkraft-Spiel", "config.ini", "skins", "data/skript.txt", "data/bilder"})
        EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(folder.path()));

    folder.write("Config.INI", "[Skin]\r\n");
    EXPECT_EQ(notAGameMessage(folder.path()), QString());
}

} // namespace
