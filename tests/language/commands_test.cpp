// The description of the script language: each word's row takes its commands apart where the interpreter
// finds their fields, and the example every row gives is a command its own check finds nothing wrong with
// in the demo game.
#include "check/findings.h"
#include "check/gamefiles.h"
#include "check/scripts.h"
#include "language/commands.h"
#include "script/conditions.h"
#include "script/interpreter.h"
#include "support/printqstring.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// One command text with what parseCommand must make of it. Positions count characters from 0 at
// the start of the command, and a standing of 0 means the test leaves that number unchecked.
struct ParseCase {
    const char* command;
    std::vector<std::pair<QString, qsizetype>> fields; // text and where it begins
    // Counts the word itself and the parts really written, whatever the row has room for:
    // "bflg%12%True" gives 3, a surplus part as in "bflg%12%True%mehr" gives 4, and a missing one
    // as in "bflg%12" gives 2.
    int standing;
};

// In "bflg%12%True" the word fills 0 to 3 and the separator stands at 4, so "12" begins at 5 and
// "True" at 8. A field that is missing still appears, empty and placed at the end of the text:
// "bflg%12" is 7 long, so its second field is at 7. Surplus parts get no field.
const ParseCase kParses[] = {
    {"mesgHallo Welt", {{"Hallo Welt", 4}}, 0},
    {"MESG laut", {{" laut", 4}}, 0},
    {"lade", {{"", 4}}, 0},
    {"ende", {}, 0},
    {"intr%2%mesgA%5%mesgB", {{"2%mesgA%5%mesgB", 5}}, 0},
    {"intr#2", {{"2", 5}}, 0},
    {"bflg%12%True", {{"12", 5}, {"True", 8}}, 3},
    {"bflg%12", {{"12", 5}, {"", 7}}, 2},
    {"bflg%12%True%mehr", {{"12", 5}, {"True", 8}}, 4},
    {"cflg% 7 %+", {{" 7 ", 5}, {"+", 9}}, 3},
    {"plvi#kristall#True#extrDanach", {{"kristall", 5}, {"True", 14}, {"extrDanach", 19}}, 4},
    {"item3%Seil%12%True%nix", {{"3", 4}, {"Seil", 6}, {"12", 11}, {"True", 14}, {"nix", 19}}, 5},
    {"item%Seil", {{"", 4}, {"Seil", 5}, {"", 9}, {"", 9}, {"", 9}}, 2},
    {"wenn|bflag+|3|lade03|mesgNein", {{"bflag+", 5}, {"3", 12}, {"lade03", 14}, {"mesgNein", 21}}, 5},
    {"wenn|devmode||a|b", {{"devmode", 5}, {"", 13}, {"a", 14}, {"b", 16}}, 5},
};

TEST(Language, EachRowTakesItsCommandsApartWhereTheirFieldsStand)
{
    for (const ParseCase& c : kParses) {
        const ParsedCommand parsed = parseCommand(gameCommands(), c.command);
        ASSERT_TRUE(parsed.row) << c.command;
        // The loop indexes parsed.fields by the expected count, so a different count has to end
        // the test here.
        ASSERT_EQ(size_t(parsed.count()), c.fields.size()) << c.command;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(parsed.field(int(i)), c.fields[i].first) << c.command << " field " << i;
            EXPECT_EQ(parsed.fields[i].at, c.fields[i].second) << c.command << " field " << i;
            // The position is where the text stands, so the editor can point at it.
            EXPECT_EQ(QString(c.command).mid(parsed.fields[i].at, c.fields[i].first.size()), c.fields[i].first)
                << c.command << " field " << i;
        }
        if (c.standing > 0) {
            EXPECT_EQ(parsed.standing, c.standing) << c.command;
        }
    }
}

TEST(Language, AWordTheTableLacksHasNoRowAndNoFields)
{
    const ParsedCommand parsed = parseCommand(gameCommands(), QStringLiteral("mseg Hallo"));
    EXPECT_EQ(parsed.row, nullptr);
    EXPECT_EQ(parsed.count(), 0);
    // Even without a row the result keeps the whole command text.
    EXPECT_EQ(parsed.text, "mseg Hallo");
}

TEST(Language, EveryRowIsComplete)
{
    for (const Command& row : gameCommands().rows) {
        const QString word = row.name();
        // The positions in kParses rest on this length: whatever follows the word begins at 4, or
        // at 5 after a separator.
        EXPECT_EQ(word.size(), 4) << word.toStdString();
        EXPECT_EQ(word, word.toLower()) << word.toStdString();
        EXPECT_TRUE(row.run && row.check) << word.toStdString();
        EXPECT_FALSE(row.summary.empty()) << word.toStdString();
        // The example is a view of UTF-16 text with its own length, so it is converted from both
        // data and size. Its command word must be the row's own, which catches an example copied
        // from another row.
        EXPECT_TRUE(commandWord(QString::fromUtf16(row.example.data(), qsizetype(row.example.size()))) == word)
            << word.toStdString();
        const bool bare = row.shape == CommandShape::Bare;
        // Holds in both directions: a Bare row has no fields, and a row of any other shape has at
        // least one.
        EXPECT_EQ(row.fields.empty(), bare) << word.toStdString();
        for (const FieldSpec& spec : row.fields)
            EXPECT_FALSE(spec.name.empty() || spec.article.empty()) << word.toStdString();
    }
}

// The examples are checked as the Itemsuche of the demo's hut, where an item use means something.
TEST(Language, EveryExampleIsACommandTheCheckerFindsNoFaultIn)
{
    const GameFiles files(QStringLiteral(FABELKRAFT_DEMO_GAME));
    auto errorsOf = [&](const QString& script) {
        const ScriptSite hut{inScript("02", "Itemsuche"), "02", true, "p:02"};
        QStringList errors;
        // Only findings of severity Error count, so an example may still draw milder ones.
        for (const Finding& f : checkScriptText(gameCommands(), files, hut, script))
            if (f.severity == Severity::Error)
                errors << f.message;
        return errors;
    };
    // Without this counter-check the loops below would also pass if the checker never reported
    // anything, for instance because the site was set up wrongly.
    ASSERT_FALSE(errorsOf(QStringLiteral("lade99")).isEmpty()); // the check does judge here
    for (const Command& row : gameCommands().rows) {
        const QString example = QString::fromUtf16(row.example.data(), qsizetype(row.example.size()));
        EXPECT_EQ(errorsOf(example), QStringList()) << example.toStdString();
    }
    // A condition's example is a whole command whose first field is the condition. The lookup is
    // compared by address, so it must lead back to this very entry; an example that another kind
    // answers for fails.
    for (const ConditionKind& kind : conditionKinds()) {
        const QString example = QString::fromUtf16(kind.example.data(), qsizetype(kind.example.size()));
        EXPECT_EQ(findConditionKind(parseCommand(gameCommands(), example).field(0)), &kind) << example.toStdString();
        EXPECT_EQ(errorsOf(example), QStringList()) << example.toStdString();
    }
}

} // namespace
