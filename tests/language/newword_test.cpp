// A new word is one row of the command table: with that row alone the interpreter runs it, the checker
// judges it by its fields, the code box draws and completes it and F1 shows its reference.
#include "check/gamefiles.h"
#include "check/scripts.h"
#include "data/conversions.h"
#include "game/game.h"
#include "editor/codehelp.h"
#include "editor/completion.h"
#include "editor/scriptmap.h"
#include "language/commands.h"
#include "script/interpreter.h"
#include "script/language.h"
#include "support/gamefolder.h"
#include "support/headless_game.h"
#include "support/printqstring.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// "zahl%7": counter 7 to 42.
bool runFortyTwo(CommandRun& c)
{
    // The field arrives as text and is converted here, so "zahl%7" sets counter 7. In the sequence
    // below both commands run, each returning true.
    c.g.state.cflag.set(toInteger(c.field(0)), 42);
    return true;
}

// Judges field 0 as an index of the kind its FieldSpec gives, which is how 5000 comes to be
// reported as outside the counters' range.
void checkFortyTwo(const CommandCheck& c) { c.index(0); }

// Name and article supply the wording of the checker's message, "Die Zählernummer 5000 …", and the
// name appears again in the reference text.
constexpr FieldSpec kCounterField[] = {{u"Zählernummer", u"die", FieldKind::Counter}};

// The game's own rows plus the new one, so that words such as Mult keep working beside it. The
// game's table itself stays unchanged.
struct ExtendedLanguage {
    ExtendedLanguage()
    {
        for (const Command& row : gameCommands().rows)
            rows.push_back(row);
        rows.push_back(Command{u"zahl", CommandShape::Fields, u'%', kCounterField, u"setzt den Zähler auf 42",
                               u"zahl%7", runFortyTwo, checkFortyTwo});
        // Assigned after the last push_back; set any earlier, the table would lack the new row.
        table.rows = rows;
    }
    std::vector<Command> rows;
    CommandTable table;
};

TEST(NewWord, OneRowIsEnoughForEveryReaderOfTheLanguage)
{
    const ExtendedLanguage language;
    GameFolder folder;
    folder.write("data/skript.txt", "[01]\r\n");

    HeadlessPlatform platform;
    // The language and the platform are declared before the game and so outlive it.
    Game g(platform, language.table, folder.path());
    runScript(g, QStringLiteral("Mult2;zahl%7;zahl%9"), 0);
    EXPECT_EQ(g.state.cflag[7], 42);
    EXPECT_EQ(g.state.cflag[9], 42);
    EXPECT_TRUE(platform.boxes().empty());

    const GameFiles files(folder.path());
    const ScriptSite site{inScript("01", "Aktion1"), "01", false, "p:01"};
    // Only the second number is at fault, so exactly one finding is due. "Mult2;" takes 6
    // characters and "zahl%7;" 7, so the last command begins at 13 and its field at 18, counted
    // from the start of the whole sequence.
    const QList<Finding> findings = checkScriptText(language.table, files, site, QStringLiteral("Mult2;zahl%7;zahl%5000"));
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings[0].message.contains("Die Zählernummer 5000 liegt außerhalb")) << findings[0].message.toStdString();
    ASSERT_TRUE(findings[0].point);
    EXPECT_EQ(findings[0].point->field, "Zählernummer");
    EXPECT_EQ(findings[0].point->at, 18);
    EXPECT_TRUE(checkScriptText(gameCommands(), files, site, QStringLiteral("zahl%7"))[0].message.contains("Unbekannter Befehl"))
        << "the game's own table does not have it";

    // The letter x is no counter number, so the field is marked as the wrong kind while word and
    // separator keep their usual look.
    const ScriptMap map = mapScript(language.table, QStringLiteral("zahl%x"));
    ASSERT_EQ(map.tokens.size(), 3);
    EXPECT_EQ(map.tokens[0].look, Look::Word);
    EXPECT_EQ(map.tokens[1].look, Look::Separator);
    EXPECT_EQ(map.tokens[2].look, Look::WrongKind);

    const TextChoices offered = completionsAt(language.table, files, QStringLiteral("za"), 2, {});
    ASSERT_EQ(offered.choices.size(), 1);
    EXPECT_EQ(offered.choices[0].label, "zahl – setzt den Zähler auf 42");

    // The range 1 to 1000 comes from FieldKind::Counter, since the row itself states none.
    EXPECT_EQ(referenceOfWord(language.table, QStringLiteral("zahl")),
              "zahl%Zählernummer\n\nsetzt den Zähler auf 42\n\nFelder: Zählernummer: Zähler 1 bis 1000\nBeispiel: zahl%7");
}

} // namespace
