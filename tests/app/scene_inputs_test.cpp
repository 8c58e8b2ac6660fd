// Two frames' inputs are equal only when every member is: each one changed alone tells them
// apart (the build checks that tied() names as many members as there are).
#include <gtest/gtest.h>

#include <functional>

#include "app/scene_inputs.h"

namespace {

TEST(SceneInputsTest, EveryMemberChangedAloneMakesTheInputsDiffer) {
    const std::function<void(SceneInputs&)> changes[] = {
        [](SceneInputs& in) { in.state = GameState::Playing; },
        [](SceneInputs& in) { in.panelShown = true; },
        [](SceneInputs& in) { in.columnShown = true; },
        [](SceneInputs& in) { in.tableShown = true; },
        [](SceneInputs& in) { in.table[0] = 1; },
        [](SceneInputs& in) { in.table[5] = 1; },
        [](SceneInputs& in) { in.bannerShown = true; },
        [](SceneInputs& in) { in.tilt = 1; },
        [](SceneInputs& in) { in.spin = 1; },
        [](SceneInputs& in) { in.cameraSettled = true; },
        [](SceneInputs& in) { in.room = 1; },
        [](SceneInputs& in) { in.scenery = true; },
        [](SceneInputs& in) { in.spikes.warning[14] = 1; },
        [](SceneInputs& in) { in.spikes.tick = 1; },
        [](SceneInputs& in) { in.score = 1; },
        [](SceneInputs& in) { in.level = 1; },
        [](SceneInputs& in) { in.digitsSettled = true; },
        [](SceneInputs& in) { in.symbols = true; },
        [](SceneInputs& in) { in.viewport[0] = 1; },
        [](SceneInputs& in) { in.viewport[3] = 1; },
    };
    int i = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(i++);
        SceneInputs changed;
        change(changed);
        EXPECT_NE(changed, SceneInputs{});
        EXPECT_EQ(changed, changed);
    }
}

}  // namespace
