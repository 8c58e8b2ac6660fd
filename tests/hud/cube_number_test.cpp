// The odometer rolls of cube numbers: which places roll, the angles of a roll, the digit that
// waits for a running roll, and changes made at once without rolling.
#include <gtest/gtest.h>

#include <vector>

#include "hud/cube_number.h"

namespace {

// Drives a CubeNumber through setValue, rollTo and tick with no drawing, and reads the state of
// its digit cubes directly. cubes[0] holds the units and each further index the next higher place.
// rollTo moves a new digit into current at once and queues the angles of the roll, which the ticks
// then use up one by one; a digit that arrives while angles are still queued is held in waiting. A
// cube counts as settled only when all three signs agree: older back at -1, nothing waiting and no
// angles left.
bool atRest(const DigitCube& cube) {
    return cube.older() == -1 && cube.waiting() == -1 && cube.rollAngles.empty();
}

}  // namespace

TEST(CubeNumber, NewNumberShowsZerosAtRest) {
    CubeNumber number(5, 0.12);
    ASSERT_EQ(number.cubes.size(), 5u);
    for (const DigitCube& cube : number.cubes) {
        EXPECT_TRUE(atRest(cube));
        EXPECT_EQ(cube.current(), 0);
        EXPECT_EQ(cube.number, &number);
    }
    EXPECT_EQ(number.value(), 0);
}

TEST(CubeNumber, OnlyChangedPlacesRollAndARollTakesFifteenTicks) {
    CubeNumber number(5, 0.12);
    // From the units up, 120 is 0, 2, 1, 0, 0, so against the initial zeros only cubes 1 and 2
    // have a new digit to roll to.
    number.rollTo(120);
    EXPECT_TRUE(atRest(number.cubes[0]));
    EXPECT_TRUE(atRest(number.cubes[3]));
    EXPECT_TRUE(atRest(number.cubes[4]));
    const DigitCube& tens = number.cubes[1];
    EXPECT_EQ(tens.current(), 2);
    EXPECT_EQ(tens.previous(), 0);
    EXPECT_EQ(tens.older(), 0);   // the old previous, no longer -1: the cube rolls
    EXPECT_EQ(number.cubes[2].current(), 1);

    std::vector<double> drawn;
    // The front angle is read before the tick that removes it, so the final 0 is recorded too: 84
    // / 6 + 1 = 15 angles.
    while (!tens.rollAngles.empty()) {
        drawn.push_back(tens.rollAngles.front());
        number.tick();
    }
    EXPECT_EQ(drawn, (std::vector<double>{84, 78, 72, 66, 60, 54, 48, 42, 36, 30, 24, 18, 12, 6, 0}));
    EXPECT_TRUE(atRest(tens));
    EXPECT_TRUE(atRest(number.cubes[2]));
    EXPECT_EQ(tens.current(), 2);
    EXPECT_EQ(number.value(), 120);
}

TEST(CubeNumber, OnlyTheLatestDigitWaitsForARunningRoll) {
    CubeNumber number(5, 0.12);
    // setValue puts 6 in place without a roll, so 7 starts one at once, 8 has to wait, and 9 then
    // replaces 8 in the single waiting slot.
    number.setValue(6);
    number.rollTo(7);
    number.rollTo(8);
    number.rollTo(9);
    DigitCube& units = number.cubes[0];
    EXPECT_EQ(units.current(), 7);
    EXPECT_EQ(units.waiting(), 9);

    std::vector<int> shown{units.current()};
    int ticks = 0;
    // The bound of 100 ends the loop if the cube never settles.
    while (!atRest(units) && ticks < 100) {
        number.tick();
        ++ticks;
        // Only changes are recorded, so an 8 shown for even one tick would turn up between 7 and
        // 9.
        if (units.current() != shown.back()) shown.push_back(units.current());
        if (ticks == 15) {
            // The tick that ends the first roll starts the waiting one at once.
            EXPECT_EQ(units.waiting(), -1);
            EXPECT_EQ(units.previous(), 7);
            EXPECT_EQ(units.rollAngles.size(), 15u);
        }
    }
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(shown, (std::vector<int>{7, 9}));
    EXPECT_EQ(number.value(), 9);
}

TEST(CubeNumber, ACarryRollsEveryChangedPlace) {
    CubeNumber number(5, 0.12);
    number.setValue(19);
    number.rollTo(20);
    EXPECT_EQ(number.cubes[0].current(), 0);
    EXPECT_EQ(number.cubes[0].previous(), 9);
    EXPECT_FALSE(number.cubes[0].rollAngles.empty());
    EXPECT_EQ(number.cubes[1].current(), 2);
    EXPECT_EQ(number.cubes[1].previous(), 1);
    EXPECT_FALSE(number.cubes[1].rollAngles.empty());
    EXPECT_TRUE(atRest(number.cubes[2]));
}

TEST(CubeNumber, PlacesBeyondTheCubesAreCutButTheValueIsKept) {
    // Two cubes show 100 as 00, the digits they already have, so neither rolls.
    CubeNumber level(2, 0.12);
    level.rollTo(100);
    EXPECT_EQ(level.value(), 100);
    EXPECT_EQ(level.cubes[0].current(), 0);
    EXPECT_EQ(level.cubes[1].current(), 0);
    EXPECT_TRUE(atRest(level.cubes[0]));
    EXPECT_TRUE(atRest(level.cubes[1]));
}

TEST(CubeNumber, SetValueChangesDigitsWithoutRolling) {
    struct Case {
        int from, to;
        std::vector<int> digits;   // units first
    };
    const Case cases[] = {
        {12345, 12345, {5, 4, 3, 2, 1}},
        {0, 40000, {0, 0, 0, 0, 4}},
        {99999, 100000, {0, 0, 0, 0, 0}},
        {0, -5, {0, 0, 0, 0, 0}},   // no picture for a negative digit: shown as zeros
    };
    for (const Case& c : cases) {
        CubeNumber number(5, 0.125);
        number.setValue(c.from);
        // From 0 to 40000 the top digit changes, yet previous has to stay as it was: setValue does
        // not shift the old digit there as rollTo does.
        const int previousBefore = number.cubes[4].previous();
        number.setValue(c.to);
        EXPECT_EQ(number.value(), c.to) << c.from << " to " << c.to;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(number.cubes[i].current(), c.digits[i]) << c.from << " to " << c.to << " place " << i;
            EXPECT_TRUE(atRest(number.cubes[i])) << c.from << " to " << c.to << " place " << i;
        }
        EXPECT_EQ(number.cubes[4].previous(), previousBefore);
    }
}

TEST(CubeNumber, ComparesWithTheValueNotWithWhatACubeShows) {
    CubeNumber number(5, 0.12);
    number.rollTo(1);
    number.rollTo(2);   // waits
    number.rollTo(1);   // the cube still shows 1, but the value was 2: 1 waits
    EXPECT_EQ(number.cubes[0].waiting(), 1);
}
