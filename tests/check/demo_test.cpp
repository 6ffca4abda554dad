// The demo game passes the checker without a single finding, every place, item and achievement and its end
// can be reached, and the walkthroughs the checker gives replay in the game: to each achievement and to the
// end. One test, so that the demo is explored once.
#include "check/privatecopy.h"
#include "language/commands.h"
#include "support/checkgame.h"
#include "data/fields.h"
#include "data/profile.h"

namespace {

using namespace checktest;

// The flag an achievement of the demo sets, from its entry in verweise.dat.
int achievementFlag(const QString& folder, const QString& id)
{
    QString entry = readIni(folder + "\\data\\achievements\\verweise.dat", "Achievements", id);
    return getField(4, entry).toInt();
}

TEST(DemoGame, PassesTheCheckerAndItsWalkthroughsReplay)
{
    CheckOptions options;
    options.maxSeconds = 600; // the search must not stop short here: this test is about the whole demo
    const CheckReport report = checkGame(gameCommands(), FABELKRAFT_DEMO_GAME, options);
    EXPECT_TRUE(report.findings.isEmpty()) << describe(report.findings);
    EXPECT_EQ(report.exitStatus(), 0);

    const Exploration& e = report.exploration;
    ASSERT_TRUE(e.complete);
    EXPECT_TRUE(e.endReachable);
    EXPECT_EQ(e.places.unreached, QStringList());
    EXPECT_EQ(e.items.unreached, QStringList());
    EXPECT_EQ(e.achievements.unreached, QStringList());
    EXPECT_EQ(e.achievementWalkthroughs.size(), e.achievements.reached.size());
    EXPECT_EQ(e.deadEndStates, 0);

    // The game writes into its folder as it plays (a skin switch), so it plays in a copy.
    {
        PrivateCopy copy(FABELKRAFT_DEMO_GAME);
        TestGame test(copy.path());
        replay(test, e.endWalkthrough);
        EXPECT_TRUE(test.platform.ended()) << "the walkthrough to the end does not end the game";
    }
    for (auto it = e.achievementWalkthroughs.begin(); it != e.achievementWalkthroughs.end(); ++it) {
        PrivateCopy copy(FABELKRAFT_DEMO_GAME);
        TestGame test(copy.path());
        replay(test, it.value());
        EXPECT_TRUE(test.game.state.aflag[achievementFlag(copy.path(), it.key())]) << it.key().toStdString();
    }
}

} // namespace
