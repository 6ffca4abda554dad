// Flags, counters and conditions: "bflg", "cflg", "wenn" with every kind, sign and operator, what "nix"
// means where, and "unlo"/"relo" with the Unload rules of a place.
#include "support/locale_scope.h"
#include "support/printqstring.h"
#include "script/conditions.h"

#include "data/errors.h"
#include "support/placegame.h"
#include "scene/scene.h"
#include "script/interpreter.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kMissing = QStringLiteral("Kein Skript vorhanden");

// The invalid-command box names its command between apostrophes.
QString invalidBoxFor(const QString& command) { return "'" + command + "'"; }

// ---------------------------------------------------------------------------------------------------------
// "bflg": only the exact text "True" sets a flag.

TEST(Flags, OnlyTheExactTextTrueSetsAFlag)
{
    struct Case {
        const char* command;
        bool before;
        bool after;
    };
    const Case kCases[] = {
        {"bflg%12%True", false, true},    {"bflg%12%true", false, false},  {"bflg%12%TRUE", false, false},
        {"bflg%12%True", true, true},     {"bflg%12%False", true, false},  {"bflg%12%ja", true, false},
        {"bflg%12", true, false},         {"bflg%12%", true, false},       {"bflg%12%True ", false, false},
        {"bflg%12% True", false, false},  {"BFLG%12%True", false, true},   {"bflg%12%True%mehr", false, true},
    };
    for (const Case& c : kCases) {
        PlaceGame game({});
        game.g().state.bflag.set(12, c.before);
        runScript(game.g(), c.command, 0);
        EXPECT_EQ(game.g().state.bflag.get(12), c.after) << c.command << " from " << c.before;
        EXPECT_TRUE(game.platform().boxes().empty()) << c.command;
    }
}

TEST(Flags, TheFirstAndLastFlagAreThere)
{
    PlaceGame game({});
    runScript(game.g(), "Mult2;bflg%1%True;bflg%1000%True", 0);
    EXPECT_TRUE(game.g().state.bflag.get(1));
    EXPECT_TRUE(game.g().state.bflag.get(1000));
}

// ---------------------------------------------------------------------------------------------------------
// "cflg": a number sets, "+" and "-" count; the locale's notation; anything else changes nothing.

TEST(Counters, SetRaiseAndLower)
{
    struct Case {
        const char* command;
        int16_t before;
        int16_t after;
    };
    const Case kCases[] = {
        {"cflg%7%5", 0, 5},      {"cflg%7%+", 5, 6},      {"cflg%7%-", 5, 4},      {"cflg%7%-3", 0, -3},
        {"cflg%7%0", 9, 0},      {"cflg%7%2,5", 0, 2},    {"cflg%7%3,5", 0, 4},    {"cflg%7%&H10", 0, 16},
        {"cflg%7%x", 9, 9},      {"cflg%7%", 9, 9},       {"cflg%7% +", 9, 9},     {"cflg%7%++", 9, 9},
        {"cflg%7", 9, 9},        {"cflg%7%32767", 0, 32767}, {"cflg%7%-32768", 0, -32768},
        {"cflg%7%-", -32767, -32768}, {"CFLG%7%+", 1, 2},
    };
    const GermanLocale german;
    for (const Case& c : kCases) {
        PlaceGame game({});
        game.g().state.cflag.set(7, c.before);
        runScript(game.g(), c.command, 0);
        EXPECT_EQ(game.g().state.cflag.get(7), c.after) << c.command << " from " << c.before;
        EXPECT_TRUE(game.platform().boxes().empty()) << c.command;
    }
}

// A counter that would leave the 16-bit range is reported and keeps its value (the message and where it
// lands are checked with the other failures in the interpreter's tests).
TEST(Counters, ACounterPastItsRangeIsReportedAndKeptAsItWas)
{
    struct Case {
        const char* command;
        int16_t before;
    };
    const Case kCases[] = {{"cflg%7%+", 32767}, {"cflg%7%-", -32768}, {"cflg%7%32768", 0}, {"cflg%7%-40000", 0}};
    for (const Case& c : kCases) {
        PlaceGame game({});
        game.g().state.cflag.set(7, c.before);
        EXPECT_THROW(runScript(game.g(), QString("Mult2;%1;playnie").arg(c.command), 0), RuntimeError) << c.command;
        EXPECT_EQ(game.g().state.cflag.get(7), c.before) << c.command;
        EXPECT_TRUE(game.played().isEmpty()) << c.command;
    }
}

// ---------------------------------------------------------------------------------------------------------
// "wenn": which branch runs, for every kind of condition.

struct ConditionCase {
    const char* name;
    QString command;
    QString shown;            // the status line afterwards ("" when nothing was shown)
    std::optional<QString> box; // a part of the one box shown, or none
};

// The state every row starts from: flag 12 False, flag 13 True, achievement 3 True, counter 7 at 5, the rope
// in slot 2, no developer mode.
void setUp(Game& g)
{
    g.state.bflag.set(13, true);
    g.state.aflag.set(3, true);
    g.state.cflag.set(7, 5);
    g.state.inv.set(2, "Seil.jpg");
}

const ConditionCase kConditions[] = {
    {"bflag plus with a False flag", "wenn|bflag+|12|mesgJa|mesgNein", "Nein", {}},
    {"bflag plus with a True flag", "wenn|bflag+|13|mesgJa|mesgNein", "Ja", {}},
    {"bflag minus with a False flag", "wenn|bflag-|12|mesgJa|mesgNein", "Ja", {}},
    {"bflag minus with a True flag", "wenn|bflag-|13|mesgJa|mesgNein", "Nein", {}},
    {"aflag plus with a granted achievement", "wenn|aflag+|3|mesgJa|mesgNein", "Ja", {}},
    {"aflag plus with one not granted", "wenn|aflag+|4|mesgJa|mesgNein", "Nein", {}},
    {"aflag minus with one not granted", "wenn|aflag-|4|mesgJa|mesgNein", "Ja", {}},
    {"aflag does not read bflag", "wenn|aflag+|13|mesgJa|mesgNein", "Nein", {}},
    {"the kind in any case", "wenn|BFLAG+|13|mesgJa|mesgNein", "Ja", {}},
    {"a sign other than plus or minus runs nothing", "wenn|bflag*|13|mesgJa|mesgNein", "", {}},
    {"no sign at all runs nothing", "wenn|bflag|13|mesgJa|mesgNein", "", {}},
    {"cflag equals holds", "wenn|cflag=5|7|mesgJa|mesgNein", "Ja", {}},
    {"cflag equals does not hold", "wenn|cflag=6|7|mesgJa|mesgNein", "Nein", {}},
    {"cflag below holds", "wenn|cflag<6|7|mesgJa|mesgNein", "Ja", {}},
    {"cflag below at the value itself", "wenn|cflag<5|7|mesgJa|mesgNein", "Nein", {}},
    {"cflag above holds", "wenn|cflag>4|7|mesgJa|mesgNein", "Ja", {}},
    {"cflag above at the value itself", "wenn|cflag>5|7|mesgJa|mesgNein", "Nein", {}},
    {"cflag with a negative number", "wenn|cflag>-3|7|mesgJa|mesgNein", "Ja", {}},
    {"cflag with several digits", "wenn|cflag<10|7|mesgJa|mesgNein", "Ja", {}},
    {"an operator other than below, equals or above runs nothing", "wenn|cflag#3|7|mesgJa|mesgNein", "", {}},
    {"nix in the no branch of cflag means nothing", "wenn|cflag<3|7|mesgJa|nix", "", {}},
    {"nix in the yes branch of cflag is a command", "wenn|cflag>3|7|nix|mesgNein", "", invalidBoxFor("nix")},
    {"nix in the no branch of bflag is a command", "wenn|bflag+|12|mesgJa|nix", "", invalidBoxFor("nix")},
    {"nix of cflag only as written", "wenn|cflag<3|7|mesgJa|Nix", "", invalidBoxFor("Nix")},
    {"devmode outside developer mode", "wenn|devmode||mesgEntwickler|mesgSpieler", "Spieler", {}},
    {"devmo is enough", "wenn|devmo|egal|mesgEntwickler|mesgSpieler", "Spieler", {}},
    {"itmch finds the item in any slot", "wenn|itmch|Seil|mesgJa|mesgNein", "Ja", {}},
    {"itmch matches with case", "wenn|itmch|seil|mesgJa|mesgNein", "Nein", {}},
    {"itmch takes the field as written", "wenn|itmch| Seil|mesgJa|mesgNein", "Nein", {}},
    {"itmch of an item not carried", "wenn|itmch|Stein|mesgJa|mesgNein", "Nein", {}},
    {"an unknown kind runs nothing and shows nothing", "wenn|zflag+|12|mesgJa|mesgNein", "", {}},
    {"an empty condition runs nothing", "wenn||12|mesgJa|mesgNein", "", {}},
    {"an empty branch is the missing script", "wenn|bflag+|12|mesgJa|", "", kMissing},
    {"a missing branch is the missing script", "wenn|bflag+|13", "", kMissing},
    // A field past the end of the command is empty; it never wraps round to the command's first fields.
    {"a missing no branch is the missing script", "wenn|bflag+|12", "", kMissing},
    {"devmode without branches is the missing script", "wenn|devmode", "", kMissing},
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class Condition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(Condition, RunsTheBranchItsKindChooses)
{
    const ConditionCase& c = GetParam();
    PlaceGame game({});
    setUp(game.g());

    runScript(game.g(), c.command, 0);

    EXPECT_EQ(game.status(), c.shown);
    if (c.box) {
        ASSERT_EQ(game.platform().boxes().size(), 1u);
        EXPECT_TRUE(game.platform().boxes()[0].text.contains(*c.box)) << game.platform().boxTexts()[0].toStdString();
    } else {
        EXPECT_TRUE(game.platform().boxes().empty()) << game.platform().boxTexts().join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Conditions, Condition, ::testing::ValuesIn(kConditions), CaseName());

TEST(Conditions, DevmodeInDeveloperModeRunsTheFirstBranch)
{
    PlaceGame game({});
    game.g().state.devMode = true;
    runScript(game.g(), "wenn|devmode||mesgEntwickler|mesgSpieler", 0);
    EXPECT_EQ(game.status(), "Entwickler");
}

// Flags set by one command are what the next condition reads.
TEST(Conditions, FlagsAndCountersCarryFromCommandToCondition)
{
    struct Case {
        const char* script;
        const char* shown;
    };
    const Case kCases[] = {
        {"Mult2;bflg%12%True;wenn|bflag+|12|mesgJa|mesgNein", "Ja"},
        {"Mult2;bflg%12%true;wenn|bflag+|12|mesgJa|mesgNein", "Nein"},
        {"Mult4;cflg%7%5;cflg%7%+;wenn|cflag=6|7|mesgJa|mesgNein;playdanach", "Ja"},
    };
    for (const Case& c : kCases) {
        PlaceGame game({});
        runScript(game.g(), c.script, 0);
        EXPECT_EQ(game.status(), c.shown) << c.script;
        EXPECT_TRUE(game.platform().boxes().empty()) << c.script;
    }
}

// ---------------------------------------------------------------------------------------------------------
// "unlo" and "relo": an object leaves the place at once; whether it stays away is the Unload rules' matter.

QStringList placeWithObjects(const QString& unload)
{
    QStringList lines = {"[01]"};
    if (!unload.isEmpty())
        lines << "Unload=" + unload;
    for (int n = 1; n <= 4; ++n)
        lines << QString("Image%1=").arg(n) + image(10 * n, 10 * n, "a.png") << QString("Aktion%1=play%1").arg(n);
    return lines << "[02]";
}

TEST(Unload, AnObjectWithARuleStaysAwayUntilRelo)
{
    PlaceGame game(placeWithObjects("812%3"));
    loadBild(game.g(), "01");

    runScript(game.g(), "unlo%3%812", 0);
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 4})) << "at once";
    EXPECT_TRUE(game.g().state.uflag.get(812));

    loadBild(game.g(), "02");
    loadBild(game.g(), "01");
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 4})) << "after leaving and coming back";

    runScript(game.g(), "relo%812", 0);
    EXPECT_FALSE(game.g().state.uflag.get(812));
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 4})) << "relo changes nothing on screen";
    loadBild(game.g(), "01");
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 3, 4})) << "back at the next load";
    EXPECT_TRUE(game.platform().boxes().empty());
}

// No rule at all, a rule of the flag for another object, a rule of another flag for the object.
TEST(Unload, WithoutARuleTheObjectIsBackAtTheNextLoad)
{
    for (const QString& unload : {QString(), QString("812%2"), QString("813%3")}) {
        PlaceGame game(placeWithObjects(unload));
        loadBild(game.g(), "01");
        runScript(game.g(), "unlo%3%812", 0);
        EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 4})) << unload.toStdString();
        loadBild(game.g(), "01");
        EXPECT_NE(game.g().frmMain.skinimage(3), nullptr) << unload.toStdString();
    }
}

// The command names the object first and the flag second, the opposite order of a rule.
TEST(Unload, TheCommandAndTheRuleNameObjectAndFlagInOppositeOrder)
{
    PlaceGame game(placeWithObjects("3%812"));
    loadBild(game.g(), "01");
    runScript(game.g(), "unlo%3%812", 0);
    loadBild(game.g(), "01");
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 3, 4}));
}

// An object taken away cannot be clicked, and the other objects keep their numbers and their scripts.
TEST(Unload, TheOtherObjectsKeepTheirNumbersAndScripts)
{
    PlaceGame game(placeWithObjects("812%2"));
    loadBild(game.g(), "01");
    runScript(game.g(), "unlo%2%812", 0);
    for (int n : game.objects())
        game.platform().mouseDown(*game.g().frmMain.skinimage(n), MouseButton::Left, 0, 0);
    EXPECT_EQ(game.played(), (QStringList{"1", "3", "4"}));
}

TEST(Unload, AnObjectThatIsNotThereOnlySetsTheFlag)
{
    PlaceGame game(placeWithObjects(""));
    loadBild(game.g(), "01");
    runScript(game.g(), "Mult2;unlo%3%812;unlo%3%813", 0);
    runScript(game.g(), "unlo%9%814", 0);
    EXPECT_EQ(game.objects(), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(game.g().state.uflag.get(813));
    EXPECT_TRUE(game.g().state.uflag.get(814));
    EXPECT_TRUE(game.platform().boxes().empty());
}

} // namespace
