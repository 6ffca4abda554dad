/*
 * Checks the fixed-range arrays of the game state: their bounds, their empty start values and what
 * happens at indexes outside them. One template does the range checks for all five arrays, so each
 * array needs static first and last bounds, get, set, an index operator and clear.
 */
#include "data/gamestate.h"

#include <gtest/gtest.h>

namespace {

// Writes a value at the index just outside each end and at each end, then checks what every one reads.
template <typename Array, typename T>
void expectRangeGuarded(const char* name, Array& array, const T& value)
{
    // For uflag, with the range 800 to 900, this is 799 and the index above is 901.
    const int below = Array::first - 1;
    const int above = Array::last + 1;
    // The last two are the ends of the 16-bit range, far from any array.
    for (int index : {below, above, Array::first, Array::last, -32768, 32767})
        array.set(index, value);
    EXPECT_EQ(array.get(below), T{}) << name << " below the range reads as empty";
    EXPECT_EQ(array[above], T{}) << name << " above the range reads as empty";
    EXPECT_EQ(array.get(-32768), T{}) << name;
    EXPECT_EQ(array.get(32767), T{}) << name;
    EXPECT_EQ(array.get(Array::first), value) << name << " first element";
    EXPECT_EQ(array.get(Array::last), value) << name << " last element";
    // Shows that a write to the first element did not spill into its neighbour.
    EXPECT_EQ(array.get(Array::first + 1), T{}) << name << " a write touches one element only";
    array.clear();
    EXPECT_EQ(array.get(Array::last), T{}) << name << " cleared";
}

// The value passed must differ from the element type's empty value (-5 and not 0), or a lost write
// would go unnoticed.
TEST(GameState, IndexesOutsideEachArrayReadEmptyAndIgnoreWrites)
{
    GameState state;
    expectRangeGuarded("bflag", state.bflag, true);
    expectRangeGuarded("aflag", state.aflag, true);
    expectRangeGuarded("cflag", state.cflag, int16_t(-5));
    expectRangeGuarded("uflag", state.uflag, true);
    expectRangeGuarded("inv", state.inv, QString("schluessel.jpg"));
}

TEST(GameState, RangesAreThoseGameFilesUse)
{
    GameState state;
    EXPECT_EQ(state.bflag.first, 1);
    EXPECT_EQ(state.bflag.last, 1000);
    EXPECT_EQ(state.aflag.first, 1);
    EXPECT_EQ(state.aflag.last, 1000);
    EXPECT_EQ(state.cflag.first, 1);
    EXPECT_EQ(state.cflag.last, 1000);
    EXPECT_EQ(state.uflag.first, 800);
    EXPECT_EQ(state.uflag.last, 900);
    EXPECT_EQ(state.inv.first, 1);
    EXPECT_EQ(state.inv.last, 12);
}

TEST(GameState, StartsFalseZeroAndEmpty)
{
    GameState state;
    for (int i = 1; i <= 1000; ++i) {
        ASSERT_FALSE(state.bflag[i]);
        ASSERT_FALSE(state.aflag[i]);
        ASSERT_EQ(state.cflag[i], 0);
    }
    for (int i = 800; i <= 900; ++i)
        ASSERT_FALSE(state.uflag[i]);
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(state.inv[i].isEmpty());
    EXPECT_FALSE(state.devMode);
    EXPECT_EQ(state.selectedImage, 0);
    EXPECT_TRUE(state.currentBild.isEmpty());
}

} // namespace
