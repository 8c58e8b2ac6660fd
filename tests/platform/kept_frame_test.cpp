// Learning from the first swaps whether the back buffer survives them: each case plays a
// kind of swap over a run of frames and checks the verdict.
#include "platform/kept_frame.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

using Rows = std::vector<std::uint8_t>;

Rows picture(int n) { return Rows(16, static_cast<std::uint8_t>(n)); }

// What the buffer holds after the swap of frame i, given the frames shown so far.
using Swap = std::function<Rows(const std::deque<Rows>& shown)>;

struct Case {
    const char* name;
    std::function<Rows(int)> frames;   // the picture of frame i
    Swap swap;
    int framesRun;
    bool deciding, kept;
};

TEST(KeptFrameProbe, VerdictForEachKindOfSwap) {
    const auto changing = [](int i) { return picture(i); };
    const auto copies = [](const std::deque<Rows>& shown) { return shown.back(); };
    const Case cases[] = {
        {"copy, changing picture: kept after the evidence", changing, copies, 5, false, true},
        {"copy, too few frames yet", changing, copies, 3, true, false},
        {"two buffers exchanged", changing,
         [](const std::deque<Rows>& s) { return s.size() > 1 ? s[s.size() - 2] : Rows(16, 0xee); },
         5, false, false},
        {"three buffers rotated", changing,
         [](const std::deque<Rows>& s) { return s.size() > 2 ? s[s.size() - 3] : Rows(16, 0xee); },
         5, false, false},
        {"cleared by the swap", changing, [](const std::deque<Rows>&) { return Rows(16, 0); }, 5,
         false, false},
        {"copy, a picture that never changes: given up on", [](int) { return picture(7); }, copies,
         KeptFrameProbe::framesWatched, false, false},
        {"copy, still picture, still watching", [](int) { return picture(7); }, copies, 50, true,
         false},
        // Two pictures in turn look the same kept or rotated through two buffers.
        {"copy, two pictures in turn: never proof", [](int i) { return picture(i % 2); }, copies,
         KeptFrameProbe::framesWatched, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptFrameProbe probe;
        std::deque<Rows> shown;
        for (int i = 1; i <= c.framesRun; ++i) {
            const Rows before = c.frames(i);
            shown.push_back(before);
            probe.observe(before, c.swap(shown));
        }
        EXPECT_EQ(probe.deciding(), c.deciding);
        EXPECT_EQ(probe.kept(), c.kept);
    }
}

TEST(KeptFrameProbe, OneLostFrameOverrulesEarlierEvidence) {
    KeptFrameProbe probe;
    probe.observe(picture(1), picture(1));
    probe.observe(picture(2), picture(2));
    probe.observe(picture(3), picture(3));
    probe.observe(picture(4), picture(9));
    probe.observe(picture(5), picture(5));
    probe.observe(picture(6), picture(6));
    EXPECT_FALSE(probe.deciding());
    EXPECT_FALSE(probe.kept());
}

TEST(KeptFrameProbe, KeptIsCheckedNowAndThenAndWithdrawnOnAChange) {
    KeptFrameProbe probe;
    int frame = 0;
    while (probe.deciding()) {
        ASSERT_TRUE(probe.wantsFrame());
        ++frame;
        probe.observe(picture(frame), picture(frame));
    }
    ASSERT_TRUE(probe.kept());
    int asked = 0;
    for (int i = 0; i < 3 * KeptFrameProbe::checkEvery; ++i) asked += probe.wantsFrame() ? 1 : 0;
    EXPECT_EQ(asked, 3);
    probe.observe(picture(50), picture(50));
    EXPECT_TRUE(probe.kept());
    // The driver starts flipping: the next check finds the older frame and says no for good.
    probe.observe(picture(51), picture(50));
    EXPECT_FALSE(probe.kept());
    EXPECT_FALSE(probe.deciding());
    for (int i = 0; i < 2 * KeptFrameProbe::checkEvery; ++i) EXPECT_FALSE(probe.wantsFrame());
}

}  // namespace
