// The status line: how long a text stays (from its length or the seconds given), that a new text starts
// its own time, and the colour rule of "txco" with the clearing tick of Timer1.
#include "script/status.h"

#include "script/interpreter.h"
#include "support/placegame.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------------------
// Display times: the text is there for exactly its time, then the tick of Timer1 empties the line.

struct TimeCase {
    // Becomes the failure message's label for the row through PrintTo below.
    const char* name;
    int length;
    // 0 lets the length decide; any other number in the table replaces the length's time entirely,
    // so 200 characters with 3 seconds stay 3000 ms, not 12500.
    int16_t seconds;
    // An int, because 100 seconds are 100000 ms, more than 16 bits hold.
    int shownMs;
};

// The expected times follow length * 1000 / 16 ms, plus 1000 ms below 16 characters, with halves
// rounded to the even millisecond: 1 character gives 62.5 + 1000 = 1062.5, so 1062, while 15 give
// 937.5 + 1000 = 1937.5, so 1938. The rows at 15, 16 and 17 pin the point where the extra second
// ends.
const TimeCase kTimes[] = {
    {"empty text: one second", 0, 0, 1000},
    {"1 character", 1, 0, 1062},
    {"8 characters", 8, 0, 1500},
    {"15 characters get the extra second", 15, 0, 1938},
    {"16 characters do not", 16, 0, 1000},
    {"17 characters", 17, 0, 1062},
    {"32 characters", 32, 0, 2000},
    {"160 characters", 160, 0, 10000},
    {"254 characters, the longest a file holds", 254, 0, 15875},
    {"524 characters, the longest time in 16 bits", 524, 0, 32750},
    {"525 characters leave the 16-bit range and keep their time", 525, 0, 32812},
    {"far longer direct input keeps its time", 5000, 0, 312500},
    {"3 seconds for a long text", 200, 3, 3000},
    {"3 seconds for a short text", 1, 3, 3000},
    {"2 seconds", 40, 2, 2000},
    {"100 seconds, longer than a 16-bit timer counts", 40, 100, 100000},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimeCase; without it a failing row is printed as raw bytes.
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class DisplayTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(DisplayTime, TheTextStaysExactlyItsTime)
{
    const TimeCase& c = GetParam();
    PlaceGame game({});
    const QString text(c.length, u'x');

    showStatus(game.g(), text, c.seconds);

    EXPECT_EQ(game.statusLine().caption(), " " + text);
    EXPECT_EQ(game.g().frmMain.Timer1.interval(), c.shownMs);
    EXPECT_TRUE(game.g().frmMain.Timer1.enabled());
    // Stopping 1 ms short and then going 1 ms further catches a timer that is early as well as one
    // that is late.
    game.platform().advance(c.shownMs - 1);
    EXPECT_EQ(game.status(), text) << "1 ms before its time";
    game.platform().advance(1);
    // Compares the caption, not status(): an empty text still on the line has the caption " ", and
    // status() gives "" for both states.
    EXPECT_EQ(game.statusLine().caption(), "");
    EXPECT_FALSE(game.g().frmMain.Timer1.enabled());
}

INSTANTIATE_TEST_SUITE_P(Status, DisplayTime, ::testing::ValuesIn(kTimes), CaseName());

TEST(Status, MesgWithoutTextShowsOneBlankForOneSecond)
{
    PlaceGame game({});
    runScript(game.g(), "mesg", 0);
    EXPECT_EQ(game.statusLine().caption(), " ");
    EXPECT_EQ(game.g().frmMain.Timer1.interval(), 1000);
}

TEST(Status, MesgKeepsItsTextAsWritten)
{
    PlaceGame game({});
    // Three blanks are expected: the two written after the command word and the one showStatus
    // puts in front. The semicolon and the trailing blank belong to the text here, unlike in the
    // Mult2 sequences below.
    runScript(game.g(), "MESG  zwei Blanks davor;und danach ", 0);
    EXPECT_EQ(game.statusLine().caption(), "   zwei Blanks davor;und danach ");
}

// The second text replaces the first at once, and its own time counts from the moment it was shown.
TEST(Status, ANewTextStartsItsOwnTime)
{
    PlaceGame game({});
    showStatus(game.g(), "sechzehn Zeichen", 0); // 1000 ms
    game.platform().advance(600);
    showStatus(game.g(), "zweiter Text mit 32 Zeichen, ja!", 0); // 2000 ms
    EXPECT_EQ(game.status(), "zweiter Text mit 32 Zeichen, ja!");

    // Runs from 600 to 2599 ms, past the 1000 ms at which the first text would have been cleared;
    // the second one ends at 600 + 2000 = 2600 ms.
    game.platform().advance(1999);
    EXPECT_EQ(game.status(), "zweiter Text mit 32 Zeichen, ja!") << "the first text's tick does not clear it";
    game.platform().advance(1);
    EXPECT_EQ(game.status(), "");
}

// ---------------------------------------------------------------------------------------------------------
// The colour rule. Steps: a script, "tick" (the clearing tick of the text on the line) or "show" (a text
// from elsewhere, such as the full-bag message); after each step the line's fore colour.

constexpr int32_t kNormal = PlaceGame::kStatusColour;
// The hex digits after txco are this number as written, with red in the lowest byte, so
// "txco0000FF" gives kRed.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

struct ColourCase {
    const char* name;
    // Runs in order on one game, so a colour set by one step carries over to the next.
    std::vector<const char*> steps;
    // One entry for each step; a Mult2 sequence is a single step, and only the colour at its end
    // is seen.
    std::vector<int32_t> colours;
};

const ColourCase kColours[] = {
    {"the next text shows in the txco colour, the one after in the normal colour",
     {"txco0000FF", "mesgRot", "mesgNormal"}, {kRed, kRed, kNormal}},
    {"txco colours the text on the line at once", {"mesgSchon da", "txcoFF0000"}, {kNormal, kBlue}},
    {"txco and its text in one sequence", {"Mult2;txco0000FF;mesgRot", "mesgNormal"}, {kRed, kNormal}},
    {"the clearing tick brings the normal colour back without a further text",
     {"txco0000FF", "mesgRot", "tick"}, {kRed, kRed, kNormal}},
    {"a tick between txco and the next text: that text is normal",
     {"mesgVorher", "txco0000FF", "tick", "mesgNachher"}, {kNormal, kRed, kNormal, kNormal}},
    {"a txco colour equal to the normal one changes nothing", {"txco00C000", "mesgA", "mesgB"},
     {kNormal, kNormal, kNormal}},
    {"a second txco before the text: the last one counts", {"txco0000FF", "txcoFF0000", "mesgBlau", "mesgNormal"},
     {kRed, kBlue, kBlue, kNormal}},
    {"any text that showStatus shows takes part", {"txco0000FF", "show", "mesgNormal"}, {kRed, kRed, kNormal}},
    {"digits in small letters", {"txcoff0000", "mesgBlau"}, {kBlue, kBlue}},
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class StatusColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(StatusColour, FollowsTheRule)
{
    const ColourCase& c = GetParam();
    PlaceGame game({});
    std::vector<int32_t> colours;
    for (const QString step : c.steps) {
        // The clock moves only in this branch, so one whole interval reaches the tick of the text
        // shown last. A "tick" therefore needs a text step before it.
        if (step == "tick")
            game.platform().advance(game.g().frmMain.Timer1.interval());
        else if (step == "show")
            showStatus(game.g(), "Deine Taschen sind voll.", 2);
        else
            runScript(game.g(), step, 0);
        colours.push_back(game.statusLine().foreColor());
    }
    // Comparing whole vectors also fails when a row lists more or fewer colours than steps.
    EXPECT_EQ(colours, c.colours);
    // A message box would mean that a command in the steps was rejected.
    EXPECT_TRUE(game.platform().boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Status, StatusColour, ::testing::ValuesIn(kColours), CaseName());

TEST(Status, ATxcoArgumentThatIsNoHexNumberIsReportedAndChangesNothing)
{
    // No digits, letters outside hex, a blank before the digits, and nine digits, which are more
    // than 32 bits hold.
    for (const char* command : {"txco", "txcoROT", "txco 0000FF", "txco123456789"}) {
        PlaceGame game({});
        runScript(game.g(), QString("Mult2;%1;mesgA").arg(command), 0);
        // ASSERT, since the next lines read boxes()[0]; the new game for each command makes the
        // count of one belong to this command.
        ASSERT_EQ(game.platform().boxes().size(), 1u) << command;
        EXPECT_EQ(game.platform().boxes()[0].title, "Ungültige Anweisung im Ablaufskript") << command;
        EXPECT_TRUE(game.platform().boxes()[0].text.contains(QString("'%1'").arg(command))) << command;
        // Read after "mesgA" was shown, so it also proves that the rejected argument left no
        // colour waiting for the next text.
        EXPECT_EQ(game.statusLine().foreColor(), kNormal) << command;
        EXPECT_EQ(game.status(), "A") << command << ": the sequence goes on";
    }
}

} // namespace
