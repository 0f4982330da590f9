/*
 * Drives coroutine routines through a scene in Ticks of 0.1 s and checks in which frame they
 * continue, in what order, and when their frames are freed. StartRoutine runs a body at once up to
 * its first suspension, so frame 0 stands for work done before the first Tick. The test routines
 * report through references to locals of the test: a FrameGuard in the body moves a live counter,
 * while step counters and logs show how far a body came. Once a routine has ended or been stopped,
 * the live counter must be back at zero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "TestComponents.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Counts live coroutine frames: a guard lives in each frame under test.
struct FrameGuard {
    explicit FrameGuard(int& live) : live(live) { ++live; }
    ~FrameGuard() { --live; }
    int& live;
};

struct WaitCase {
    const char* name;
    float timeScale;
    // A factory rather than a ready wait, so that the wait is built inside the running routine and
    // can refer to the flag of the current test.
    std::function<RoutineWait(bool& flag)> makeWait;
    int setFlagAtFrame;  // the flag is raised in Update of this frame (0: never)
    int expectedFrame;   // frame in which the routine continues
};

// makeWait is taken by value and so lives in the coroutine frame across the suspension. The
// references are not kept alive that way: what they name has to outlast the routine.
Routine WaitOnce(std::function<RoutineWait(bool&)> makeWait, bool& flag, const Time& time, std::int64_t& resumedAt) {
    co_await makeWait(flag);
    resumedAt = time.FrameCount();
}

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeInTheExpectedFrame) {
    const auto& c = GetParam();
    Journal journal;
    bool flag = false;
    // -1 means "not resumed yet". It keeps the Tick loop going and is also the expected value of
    // the case whose wait never ends.
    std::int64_t resumedAt = -1;
    Scene scene;
    scene.GetTime().SetTimeScale(c.timeScale);
    auto* go = scene.CreateGameObject("Host");
    auto* flagSetter = go->AddComponent<Recorder>(journal, "r");
    flagSetter->onUpdate = [&] {
        if (scene.GetTime().FrameCount() == c.setFlagAtFrame) flag = true;
    };
    auto handle = flagSetter->StartRoutine(WaitOnce(c.makeWait, flag, scene.GetTime(), resumedAt));
    EXPECT_TRUE(handle.IsRunning());
    // The limit of 12 ends the loop for the frozen-time case; the slowest wait that does finish
    // needs 6 frames.
    for (int frame = 1; frame <= 12 && resumedAt < 0; ++frame) scene.Tick(0.1f);
    EXPECT_EQ(resumedAt, c.expectedFrame);
    EXPECT_EQ(handle.IsRunning(), c.expectedFrame < 0);
}

// Frames are 0.1 s long. Waiting 0.3 s takes 3 of them at normal speed, but at scale 0.5 each adds
// only 0.05 s, which makes 6. In the last case the flag is raised during Update of frame 4 and the
// routine continues in frame 4, so the condition must be checked after Update.
INSTANTIATE_TEST_SUITE_P(
    Awaitables, Waits,
    ::testing::Values(
        WaitCase{"NextFrame", 1.0f, [](bool&) { return NextFrame(); }, 0, 1},
        WaitCase{"EndOfFrame", 1.0f, [](bool&) { return EndOfFrame(); }, 0, 1},
        WaitCase{"Seconds", 1.0f, [](bool&) { return WaitForSeconds(0.3f); }, 0, 3},
        WaitCase{"SecondsAtHalfSpeed", 0.5f, [](bool&) { return WaitForSeconds(0.3f); }, 0, 6},
        WaitCase{"SecondsFrozenTimeNeverEnd", 0.0f, [](bool&) { return WaitForSeconds(0.1f); }, 0, -1},
        WaitCase{"RealtimeIgnoresScale", 0.5f, [](bool&) { return WaitForSecondsRealtime(0.3f); }, 0, 3},
        WaitCase{"ZeroSecondsStillWaitsAFrame", 1.0f, [](bool&) { return WaitForSeconds(0.0f); }, 0, 1},
        WaitCase{"UntilSeesUpdateOfTheSameFrame", 1.0f,
                 [](bool& flag) { return WaitUntil([&flag] { return flag; }); }, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Ends two frames after it starts: begun in frame 0, it logs its end in frame 2.
Routine Child(std::vector<std::string>& log, const Time& time, int& live) {
    FrameGuard guard(live);
    log.push_back("child start " + std::to_string(time.FrameCount()));
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("child end " + std::to_string(time.FrameCount()));
}

Routine Parent(std::vector<std::string>& log, const Time& time, int& live) {
    FrameGuard guard(live);
    log.push_back("parent start " + std::to_string(time.FrameCount()));
    co_await Child(log, time, live);
    log.push_back("parent after child " + std::to_string(time.FrameCount()));
    co_await WaitForSeconds(0.2f);
    log.push_back("parent end " + std::to_string(time.FrameCount()));
}

// Both bodies start inside StartRoutine, in frame 0. The child's two NextFrame waits end in frame
// 2, where the parent continues without losing a frame. Its 0.2 s wait then covers frames 3 and 4.
TEST(Routines, NestedRoutineRunsAtOnceAndHandsBackInTheSameFrame) {
    std::vector<std::string> log;
    int live = 0;
    Scene scene;
    auto* host = scene.CreateGameObject("Host")->AddComponent<Host>();
    host->StartRoutine(Parent(log, scene.GetTime(), live));
    EXPECT_EQ(live, 2);
    for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
    EXPECT_THAT(log, ElementsAre("parent start 0", "child start 0", "child end 2", "parent after child 2",
                                 "parent end 4"));
    EXPECT_EQ(live, 0);
}

struct StopCase {
    const char* name;
    std::function<void(Scene&, GameObject&, Host&, RoutineHandle&)> stop;
};

// Raises steps once for each child it starts. A child lasts two frames, so steps grows in frames
// 0, 2, 4 and so on until the routine is stopped.
Routine Ticker(int& steps, int& live, const Time& time) {
    FrameGuard guard(live);
    std::vector<std::string> ignored;
    for (;;) {
        ++steps;
        co_await Child(ignored, time, live);  // suspended two levels deep most of the time
    }
}

class Stopping : public ::testing::TestWithParam<StopCase> {};

// After one Tick the child waits at its second NextFrame and the ticker waits for the child, hence
// two live frames. Stopping has to free both, not just the outer one.
TEST_P(Stopping, EndsTheRoutineAndFreesItsFrames) {
    int steps = 0, live = 0;
    Scene scene;
    auto* go = scene.CreateGameObject("Host");
    auto* host = go->AddComponent<Host>();
    auto handle = host->StartRoutine(Ticker(steps, live, scene.GetTime()));
    scene.Tick(0.1f);
    ASSERT_EQ(live, 2);
    // Some cases destroy the object, so the raw pointer can't be used after stop; the Ref then
    // tests false.
    Ref<GameObject> goRef(go);
    GetParam().stop(scene, *go, *host, handle);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(handle.IsRunning());
    int stepsAtStop = steps;
    // Activating the object again must not bring the stopped routine back to life.
    if (goRef) goRef->SetActive(true);
    for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
    EXPECT_EQ(steps, stepsAtStop);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Stopping,
    ::testing::Values(
        StopCase{"StopRoutine", [](Scene&, GameObject&, Host& h, RoutineHandle& r) { h.StopRoutine(r); }},
        StopCase{"StopAll", [](Scene&, GameObject&, Host& h, RoutineHandle&) { h.StopAllRoutines(); }},
        StopCase{"Deactivate", [](Scene&, GameObject& g, Host&, RoutineHandle&) { g.SetActive(false); }},
        StopCase{"DeactivateParent",
                 [](Scene& s, GameObject& g, Host&, RoutineHandle&) {
                     auto* parent = s.CreateGameObject("Parent");
                     g.GetTransform().SetParent(&parent->GetTransform());
                     parent->SetActive(false);
                 }},
        StopCase{"DestroyObject", [](Scene& s, GameObject& g, Host&, RoutineHandle&) { s.DestroyImmediate(&g); }},
        StopCase{"DeferredDestroy",
                 [](Scene& s, GameObject& g, Host&, RoutineHandle&) {
                     Object::Destroy(&g);
                     // Destruction requested by Destroy is carried out by this Tick. The ticker
                     // may still take a step in it, which does no harm since stepsAtStop is read
                     // afterwards.
                     s.Tick(0.1f);
                 }},
        StopCase{"DestroyComponent", [](Scene& s, GameObject&, Host& h, RoutineHandle&) { s.DestroyImmediate(&h); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routines, SceneTeardownFreesSuspendedFrames) {
    int steps = 0, live = 0;
    {
        // The inner block destroys the scene while the counters still exist, so the guards can
        // lower live during teardown and the result can be read.
        Scene scene;
        auto* host = scene.CreateGameObject("Host")->AddComponent<Host>();
        host->StartRoutine(Ticker(steps, live, scene.GetTime()));
        scene.Tick(0.1f);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
}

TEST(Routines, DisablingTheComponentKeepsItsRoutinesRunning) {
    int steps = 0, live = 0;
    Scene scene;
    auto* host = scene.CreateGameObject("Host")->AddComponent<Host>();
    host->StartRoutine(Ticker(steps, live, scene.GetTime()));
    host->SetEnabled(false);
    for (int i = 0; i < 4; ++i) scene.Tick(0.1f);
    // Steps are taken in frames 0, 2 and 4, the same count as with an enabled component.
    EXPECT_EQ(steps, 3);
}

// With mode 1 the object behind self is gone after the call, so the rest of the body touches only
// locals of the test. The second wait never returns, which leaves after at 1.
Routine StopsItself(GameObject& self, Scene& scene, int mode, int& after, int& live) {
    FrameGuard guard(live);
    co_await NextFrame();
    if (mode == 0) self.SetActive(false);
    if (mode == 1) scene.DestroyImmediate(&self);
    if (mode == 2) self.GetComponent<Host>()->StopAllRoutines();
    ++after;  // still runs: the frame is freed at its next suspension
    co_await NextFrame();
    ++after;
}

TEST(Routines, StoppingItselfFromInsideIsSafe) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        int after = 0, live = 0;
        Scene scene;
        auto* go = scene.CreateGameObject("Self");
        auto* host = go->AddComponent<Host>();
        host->StartRoutine(StopsItself(*go, scene, mode, after, live));
        for (int i = 0; i < 4; ++i) scene.Tick(0.1f);
        EXPECT_EQ(after, 1);
        EXPECT_EQ(live, 0);
    }
}

Routine Throws(int& live) {
    FrameGuard guard(live);
    co_await NextFrame();
    throw std::runtime_error("bad step");
}

// The unreachable co_return is what makes this a coroutine. Without it the function would be an
// ordinary one and would throw directly from the call.
Routine ThrowsAtOnce(int& live) {
    FrameGuard guard(live);
    throw std::runtime_error("bad start");
    co_return;
}

Routine AwaitsThrowing(int& live, bool& continued, bool atOnce) {
    FrameGuard guard(live);
    if (atOnce) {
        co_await ThrowsAtOnce(live);
    } else {
        co_await Throws(live);
    }
    continued = true;
}

// With atOnce the exception arises during StartRoutine, otherwise in the first Tick. Either way it
// passes through the awaiting routine, skips the line that sets continued, and is logged under the
// name of the host's game object instead of reaching the test.
TEST(Routines, ExceptionEndsTheWholeChainWithALogLine) {
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce);
        LogCapture capture;
        int live = 0;
        bool continued = false;
        Scene scene;
        auto* host = scene.CreateGameObject("Thrower")->AddComponent<Host>();
        auto handle = host->StartRoutine(AwaitsThrowing(live, continued, atOnce));
        scene.Tick(0.1f);
        EXPECT_FALSE(continued);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(live, 0);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, atOnce ? "Exception in Thrower: bad start"
                                                             : "Exception in Thrower: bad step"));
    }
}

// Calling Ticker only creates the coroutine. Since StartRoutine refuses it, the body never begins,
// and both steps and live stay 0.
TEST(Routines, RefusedOnAnInactiveObject) {
    LogCapture capture;
    int steps = 0, live = 0;
    Scene scene;
    auto* go = scene.CreateGameObject("Sleeper");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    auto handle = host->StartRoutine(Ticker(steps, live, scene.GetTime()));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Routine could not be started because the game object 'Sleeper' is inactive"));
}

Routine Recording(std::vector<std::string>& log, const char* what, RoutineWait wait) {
    co_await wait;
    log.push_back(what);
}

// The first Tick gets Start out of the way, and clearing the journal leaves a plain frame to
// compare. The end-of-frame routine is started first on purpose of order: the wait, not the order
// of starting, decides when each one continues.
TEST(Routines, ResumePointsWithinTheFrame) {
    Journal journal;  // outlives the scene: teardown hooks still write to it
    Scene scene;
    auto* go = scene.CreateGameObject("A");
    auto* r = go->AddComponent<Recorder>(journal, "a");
    scene.Tick(0.1f);
    journal.lines.clear();
    r->StartRoutine(Recording(journal.lines, "end of frame", EndOfFrame()));
    r->StartRoutine(Recording(journal.lines, "next frame", NextFrame()));
    scene.Tick(0.1f);
    EXPECT_THAT(journal.lines, ElementsAre("a.Update", "next frame", "a.LateUpdate", "end of frame"));
}

}  // namespace
}  // namespace engine::test
