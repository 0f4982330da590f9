/*
 * Ticks a scene by hand to check that delayed actions follow scaled game time and that an object's
 * routines end when it is deactivated. Each test builds its own scene, starts routines through the
 * helper component, then advances frames and compares values the routines changed by reference.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "game/common/CoroutinesHelper.h"

namespace game {
namespace {

// Loops without end, so the count stops only when the routine is stopped from outside. The
// caller's counter has to outlive it.
engine::Routine CountFrames(int& steps) {
    for (;;) {
        ++steps;
        co_await engine::NextFrame();
    }
}

TEST(CoroutinesHelper, DelayedActionRunsAfterTheGameTimeHasPassed) {
    struct Case {
        float timeScale;
        float delay;
        int expectedFrame;  // frames of 0.25 s of real time
    };
    // A tick adds 0.25 s times the scale: at scale 0.5 that is 0.125 s, so a 1 s delay ends on
    // frame 8. A zero delay still waits for frame 1.
    for (const auto& c : std::vector<Case>{{1.0f, 1.0f, 4}, {2.0f, 1.0f, 2}, {1.0f, 0.0f, 1}, {0.5f, 1.0f, 8}}) {
        engine::Scene scene;
        scene.GetTime().SetTimeScale(c.timeScale);
        auto* helper = scene.CreateGameObject("CoroutinesHelper")->AddComponent<CoroutinesHelper>();
        int ranAt = -1;
        helper->DoActionWithDelay([&] { ranAt = static_cast<int>(scene.GetTime().FrameCount()); }, c.delay);
        for (int frame = 1; frame <= 12; ++frame) scene.Tick(0.25f);
        EXPECT_EQ(ranAt, c.expectedFrame) << "scale " << c.timeScale << " delay " << c.delay;
    }
}

TEST(CoroutinesHelper, NoActionIsFineAndRoutinesStopWithTheObject) {
    engine::Scene scene;
    auto* go = scene.CreateGameObject("CoroutinesHelper");
    auto* helper = go->AddComponent<CoroutinesHelper>();
    auto empty = helper->DoActionWithDelay(nullptr, 0.1f);
    int steps = 0;
    auto counting = helper->DoCoroutine(CountFrames(steps));
    bool ran = false;
    helper->DoActionWithDelay([&] { ran = true; }, 10.0f);
    scene.Tick(0.2f);
    scene.Tick(0.2f);
    EXPECT_FALSE(empty.IsRunning());
    EXPECT_TRUE(counting.IsRunning());
    const int stepsBefore = steps;
    EXPECT_GE(stepsBefore, 2);

    go->SetActive(false);
    // 60 ticks of 0.5 s make 30 s, well past the 10 s delay.
    for (int frame = 0; frame < 60; ++frame) scene.Tick(0.5f);
    EXPECT_FALSE(counting.IsRunning());
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_FALSE(ran) << "a stopped delay never fires";
}

}  // namespace
}  // namespace game
