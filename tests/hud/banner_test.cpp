// The banner's states: the wobble tables and their index, the fade entrance, and what show
// and hide keep or drop.
#include <gtest/gtest.h>

#include <cmath>

#include "hud/banner.h"

namespace {

// Steps a banner by hand and inspects its public state, with no drawing involved. A visible banner
// moves two things on each tick: the index into the wobble tables and the queue of entrance
// keyframes. Calling show replaces the keyframes but leaves the index alone, and hide freezes
// both, so tests that expect movement call show first.
void tickTimes(Banner& banner, int n) {
    for (int i = 0; i < n; ++i) banner.tick();
}

}  // namespace

TEST(Banner, StartsHiddenWithFullWobbleTables) {
    Banner banner;
    EXPECT_FALSE(banner.visible);
    EXPECT_TRUE(banner.keyframes.empty());
    EXPECT_EQ(banner.wobbleIndex, 0);
    ASSERT_EQ(banner.yawWobble.size(), 60u);
    ASSERT_EQ(banner.pitchWobble.size(), 60u);
    // Half sizes of the panel without its frame.
    EXPECT_DOUBLE_EQ(banner.halfWidth, 1.0);
    EXPECT_DOUBLE_EQ(banner.halfHeight, 0.5);
}

// Yaw follows a sine and pitch a cosine over 60 entries of 6 degrees each. Index 15 is 90 degrees,
// so yaw is at its full 15 and pitch at 0. Their squares therefore add up to 15 * 15 = 225 at
// every index.
TEST(Banner, WobbleTurnsUpToFifteenDegreesAQuarterPeriodApart) {
    Banner banner;
    const struct {
        int index;
        double yaw, pitch;
    } cases[] = {{0, 0, 15}, {15, 15, 0}, {30, 0, -15}, {45, -15, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(banner.yawWobble[c.index], c.yaw, 1e-9) << c.index;
        EXPECT_NEAR(banner.pitchWobble[c.index], c.pitch, 1e-9) << c.index;
    }
    for (int i = 0; i < 60; ++i) {
        EXPECT_LE(std::abs(banner.yawWobble[i]), 15.0);
        EXPECT_NEAR(banner.yawWobble[i] * banner.yawWobble[i] +
                        banner.pitchWobble[i] * banner.pitchWobble[i], 225.0, 1e-9) << i;
    }
}

TEST(Banner, WobbleIndexWrapsAfterFiftyNine) {
    Banner banner;
    banner.show(BannerWelcome, EntranceNone);
    tickTimes(banner, 59);
    EXPECT_EQ(banner.wobbleIndex, 59);
    // Index 60 would lie past the end of the 60-entry tables, so the sixtieth tick goes back to 0.
    banner.tick();
    EXPECT_EQ(banner.wobbleIndex, 0);
}

TEST(Banner, FadeEntranceRampsAlphaOverFortyFourTicks) {
    Banner banner;
    banner.show(BannerGameOver, EntranceFade);
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(banner.mode, BannerGameOver);
    ASSERT_EQ(banner.keyframes.size(), 44u);
    // Alpha climbs from 1/45 to 44/45 and does not reach 1 in the queue; the emptied queue stands
    // for full opacity. Scale and position stay neutral, as only alpha changes in a fade.
    for (int k = 1; k <= 44; ++k) {
        const BannerKeyframe& f = banner.keyframes[k - 1];
        EXPECT_FLOAT_EQ(f.alpha, static_cast<float>(k / 45.0)) << k;
        EXPECT_EQ(f.scale, 1.0f);
        EXPECT_EQ(f.offsetX + f.offsetY + f.offsetZ + f.pitch + f.yaw + f.roll, 0.0f);
    }
    tickTimes(banner, 43);
    EXPECT_EQ(banner.keyframes.size(), 1u);
    banner.tick();
    EXPECT_TRUE(banner.keyframes.empty());
}

// After 10 ticks 34 keyframes remain. A show without entrance clears them, and one with a fade
// starts again at 1/45 with exactly 44, not behind leftovers.
TEST(Banner, ShowDropsWhatIsLeftOfAnEntrance) {
    Banner banner;
    banner.show(BannerWelcome, EntranceFade);
    tickTimes(banner, 10);
    banner.show(BannerPaused, EntranceNone);
    EXPECT_TRUE(banner.keyframes.empty());
    EXPECT_EQ(banner.mode, BannerPaused);
    banner.show(BannerGameOver, EntranceFade);
    EXPECT_EQ(banner.keyframes.size(), 44u);
    EXPECT_FLOAT_EQ(banner.keyframes.front().alpha, 1.0f / 45);
}

TEST(Banner, HiddenBannerStandsStillAndShowGoesOnWhereItStopped) {
    Banner banner;
    banner.show(BannerWelcome, EntranceFade);
    tickTimes(banner, 7);
    banner.hide();
    EXPECT_FALSE(banner.visible);
    // None of these 20 ticks count: the index stays at 7 and 44 - 7 = 37 keyframes remain.
    tickTimes(banner, 20);
    EXPECT_EQ(banner.wobbleIndex, 7);
    EXPECT_EQ(banner.keyframes.size(), 37u);   // kept while hidden
    banner.show(BannerPaused, EntranceNone);
    EXPECT_EQ(banner.wobbleIndex, 7);
    banner.tick();
    EXPECT_EQ(banner.wobbleIndex, 8);
}
