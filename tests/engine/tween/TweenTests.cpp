/*
 * Checks tweens by advancing time in known steps and comparing the animated value, the callbacks
 * and the active state with results worked out by hand. Tests on the fixture create a tween, then
 * call the manager's Update directly through Step; the frame tests tick a scene or scene manager
 * instead, to cover time scale, scene changes and the place of the step within a frame. The
 * fixture's tweens share one float, which a test may overwrite to imitate outside changes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/FrameStepper.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A scene with one object and a float to animate; tweens are stepped by hand.
class TweenTest : public ::testing::Test {
protected:
    // Both lambdas capture the fixture, so the getter sees whatever a test last wrote to value.
    // Linear ease replaces the default and keeps results proportional to time: 0.25 s of a 1 s
    // tween to 10 gives 2.5.
    Tween FloatTween(float end, float seconds) {
        return Tweens::To<float>(*owner, [this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    void Step(float seconds, float unscaled = -1.0f) { Manager().Update(seconds, unscaled < 0 ? seconds : unscaled); }
    TweenManager& Manager() { return scene.GetSystem<TweenManager>(); }

    // Declared before the scene and so destroyed after it; the setters still have their target
    // while the scene is torn down.
    float value = 0.0f;
    std::vector<std::string> events;
    Scene scene;
    GameObject* owner = scene.CreateGameObject("Owner");
};

TEST_F(TweenTest, ValueIsAFunctionOfTimeAndCompletesOnce) {
    int completes = 0;
    auto tween = FloatTween(10.0f, 1.0f).OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(value, 0.0f);  // nothing happens before the first step
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step(5.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    Step(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
    auto tween = FloatTween(10.0f, 1.0f).SetDelay(0.5f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The start is read when the delay ends, not at creation, and the end stays absolute: from 4
    // to 10 is 6, and half of that gives 7.
    value = 4.0f;  // someone moves it during the delay
    Step(0.7f);  // the delay ends 0.2 s into this step; the other 0.5 s go into the tween
    EXPECT_FLOAT_EQ(value, 4.0f + 6.0f * 0.5f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    owner->GetTransform().SetLocalPosition({2, 3, 0});
    Tweens::LocalMove(owner->GetTransform(), {-1, 0, 0}, 0.15f).SetRelative().SetEase(Ease::OutCirc);
    Step(1.0f);
    EXPECT_EQ(owner->GetTransform().LocalPosition(), (Vector3{1, 3, 0}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::To<float>(*owner, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Step(0.5f);
    // OutQuad is 1 - (1 - t)^2, so half the time gives 1 - 0.25 = 0.75; a linear tween would be at
    // 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<float, float>> samples;  // (elapsed, value) of a 0 -> 10 linear tween of 1 s
    int stepCompletes;
    bool completes;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, AreArithmeticOnTheTimeline) {
    const auto& c = GetParam();
    int steps = 0;
    bool done = false;
    FloatTween(10.0f, 1.0f)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    float at = 0.0f;
    for (auto [time, expected] : c.samples) {
        // Samples hold absolute times, so they must ascend, and each step is the difference from
        // the previous one. A step may span several loops: from 1.5 to 10.25 s the endless yoyo
        // finishes nine of them.
        Step(time - at);
        at = time;
        EXPECT_NEAR(value, expected, 1e-4f) << "at " << time;
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(done, c.completes);
}

// Restart begins each loop at 0 again. Yoyo runs odd loops backwards, counting from 0: at 11.25 s
// eleven loops are done, so loop 11 is a quarter of the way back, at 7.5. Incremental adds the
// full distance per finished loop: at 2.25 s that is 2 * 10 + 2.5 = 22.5.
INSTANTIATE_TEST_SUITE_P(
    Types, Loops,
    ::testing::Values(LoopCase{"Restart", 3, LoopType::Restart, {{0.5f, 5}, {1.25f, 2.5f}, {2.75f, 7.5f}, {9, 10}}, 3,
                               true},
                      LoopCase{"Yoyo", 2, LoopType::Yoyo, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}, {9, 0}}, 2, true},
                      LoopCase{"Incremental", 3, LoopType::Incremental,
                               {{0.5f, 5}, {1.5f, 15}, {2.25f, 22.5f}, {9, 30}}, 3, true},
                      LoopCase{"OneLongFrameCrossesAllLoops", 4, LoopType::Restart, {{100, 10}}, 4, true},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {{0.5f, 5}, {1.5f, 5}, {10.25f, 2.5f}, {11.25f, 7.5f}},
                               11, false},
                      LoopCase{"EndlessIncrementalRotation", -1, LoopType::Incremental,
                               {{1.0f, 10}, {2.5f, 25}, {60.0f, 600}}, 60, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    int completes = 0, kills = 0;
    auto a = FloatTween(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.5f);
    a.Kill();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    a.Kill(true);  // already dead: nothing
    EXPECT_EQ(completes, 0);

    auto b = FloatTween(0.0f, 1.0f).OnComplete([&] { ++completes; });
    Step(0.25f);
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b.IsActive());
    Tween empty;
    empty.Kill(true);
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, RestartReplaysFromTheSameStartEvenAfterCompletion) {
    auto tween = FloatTween(10.0f, 1.0f);
    Step(2.0f);
    ASSERT_FALSE(tween.IsActive());
    // Restart must use the start remembered from the first run, 0, and not ask the getter again,
    // which would now give 99. It also writes that start at once, before any step.
    value = 99.0f;
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.Restart();
    Step(0.1f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PauseAndPlay) {
    auto tween = FloatTween(10.0f, 1.0f);
    Step(0.2f);
    tween.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Step(0.3f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, DiesSilentlyWithItsObject) {
    auto* other = scene.CreateGameObject("Other");
    bool completed = false, killed = false;
    auto tween = Tweens::Scale(other->GetTransform(), 2.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] {
        killed = true;
    });
    Step(0.5f);
    // Destroying the target ends the tween without OnComplete or OnKill, unlike an explicit Kill,
    // which runs OnKill. The next step must not leave the tween counted as active.
    scene.DestroyImmediate(other);
    Step(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killed);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsTween) {
    LogCapture capture;
    auto bad = Tweens::To<float>(*owner, [] { return 0.0f; }, [](float) { throw std::runtime_error("no setter"); },
                                 1.0f, 1.0f);
    auto good = FloatTween(1.0f, 1.0f);
    Step(0.5f);
    // The second step shows that the failed tween is gone: the log must hold one error, not two,
    // while the good tween goes on to 0.75.
    Step(0.25f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"Exception in tween: no setter"});
}

TEST_F(TweenTest, KillByTarget) {
    auto* other = scene.CreateGameObject("Other");
    Tweens::Scale(other->GetTransform(), 2.0f, 1.0f);
    Tweens::Rotate(other->GetTransform(), 90.0f, 1.0f);
    auto mine = FloatTween(1.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(*other), 2);
    EXPECT_TRUE(mine.IsActive());
}

struct PunchCase {
    const char* name;
    int vibrato;
    float elasticity;
    Ease ease;
};

class Punches : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punches, SwingAroundTheStartAndReturnToIt) {
    const auto& c = GetParam();
    Transform& t = owner->GetTransform();
    t.SetLocalScale({2, 2, 1});
    Tweens::PunchScale(t, {0.6f, 0.6f, 0}, 0.5f, c.vibrato, c.elasticity).SetEase(c.ease);
    float highest = 2.0f, lowest = 2.0f;
    for (int i = 0; i < 50; ++i) {
        Step(0.01f);
        highest = std::max(highest, t.LocalScale().x);
        lowest = std::min(lowest, t.LocalScale().x);
    }
    EXPECT_EQ(t.LocalScale(), (Vector3{2, 2, 1}));
    // The punch is 0.6 on a scale of 2, so 2.6 is the ceiling, and 2.3 means at least half the
    // punch was reached.
    EXPECT_GT(highest, 2.3f);
    EXPECT_LE(highest, 2.6f + 1e-4f);
    if (c.elasticity == 0.0f) {
        EXPECT_GE(lowest, 2.0f - 1e-4f);
    }
    // Only the Vibrato10 case meets this condition: full elasticity with several swings must go
    // more than 0.2 below the start.
    if (c.elasticity == 1.0f && c.vibrato > 2) {
        EXPECT_LT(lowest, 1.8f);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, Punches,
                         ::testing::Values(PunchCase{"Vibrato10", 10, 1.0f, Ease::OutQuad},
                                           PunchCase{"NoVibrato", 0, 0.1f, Ease::InCirc},
                                           PunchCase{"Stiff", 10, 0.0f, Ease::Linear},
                                           PunchCase{"Fast", 40, 0.5f, Ease::Linear}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PunchRestartedMidwayStartsFromTheRestingValue) {
    Transform& t = owner->GetTransform();
    auto punch = Tweens::PunchScale(t, {1, 1, 0}, 0.4f, 5, 1.0f).SetAutoKill(false);
    Step(0.07f);
    ASSERT_NE(t.LocalScale(), Vector3::One());
    // Restarting in mid-swing must go back to the scale of one from before the first step. Taking
    // the current scale as the new start would leave the object deformed after the punch.
    punch.Restart();
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    Step(1.0f);
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    EXPECT_TRUE(punch.IsActive());
    t.SetLocalScale({3, 3, 3});  // a finished tween kept for restarts writes nothing
    Step(0.1f);
    EXPECT_EQ(t.LocalScale(), (Vector3{3, 3, 3}));
}

TEST(TweenFrames, TimeScaleIndependenceAndFrameOrder) {
    Scene scene;
    auto* go = scene.CreateGameObject("Go");
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To<float>(*go, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To<float>(*go, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    // At time scale 0, five frames advance only the tween set to unscaled time, to 0.5. At scale
    // 2, two frames of 0.1 s add 0.4 to the scaled tween and still just 0.2 to the unscaled one.
    scene.GetTime().SetTimeScale(0.0f);
    testing::FrameStepper::StepFrames(scene, 5, 0.1f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    scene.GetTime().SetTimeScale(2.0f);
    testing::FrameStepper::StepFrames(scene, 2, 0.1f);
    EXPECT_NEAR(scaled, 0.4f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
}

TEST(TweenFrames, TweensSurviveWithAKeptObject) {
    SceneManager manager;
    manager.RegisterScene(0, "A", [](Scene& s) { s.CreateGameObject("Screen"); });
    manager.RegisterScene(1, "B", [](Scene&) {});
    manager.LoadScene(0);
    manager.Tick(0.0f);
    auto* screen = manager.ActiveScene()->Find("Screen");
    auto tween = Tweens::LocalMoveX(screen->GetTransform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    manager.Tick(0.25f);
    // The object is marked before the next load is requested. The tween must keep its elapsed time
    // through the change: three ticks of 0.25 s give 7.5, with none lost or counted twice.
    manager.DontDestroyOnLoad(screen);
    manager.LoadScene(1);
    manager.Tick(0.25f);
    manager.Tick(0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(screen->GetTransform().LocalPosition().x, 7.5f, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Tweens step after routines and before LateUpdate.
class FrameWatcher : public Component {
public:
    // Keeps references, so the watched float and the log must outlive the component; the test
    // declares both before the scene.
    explicit FrameWatcher(const float& watched, std::vector<std::string>& log) : _watched(watched), _log(log) {}
    Routine Watch() {
        for (;;) {
            co_await NextFrame();
            _log.push_back("routine " + std::to_string(_watched));
        }
    }

protected:
    void Update() override { _log.push_back("update " + std::to_string(_watched)); }
    void LateUpdate() override { _log.push_back("late " + std::to_string(_watched)); }

private:
    const float& _watched;
    std::vector<std::string>& _log;
};

TEST(TweenFrames, StepBetweenRoutinesAndLateUpdate) {
    std::vector<std::string> log;
    float value = 0.0f;
    Scene scene;
    auto* go = scene.CreateGameObject("Go");
    auto* watcher = go->AddComponent<FrameWatcher>(value, log);
    watcher->StartRoutine(watcher->Watch());
    Tweens::To<float>(*go, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    scene.Tick(0.5f);
    // One frame shows the order: Update and the routine still see 0, and LateUpdate already sees
    // the 0.5 written by the tween. std::to_string prints six decimals, hence the long numbers.
    EXPECT_THAT(log, ElementsAre("update 0.000000", "routine 0.000000", "late 0.500000"));
}

}  // namespace
}  // namespace engine
