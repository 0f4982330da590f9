/*
 * Checks how the scene manager swaps scenes at the end of a frame, what survives a swap, and how
 * hooks and clocks run across scenes. A load request only becomes effective in the next Tick: the
 * running scene finishes its frame, is torn down, and the registered builder fills the new one.
 * Objects moved to the persistent scene keep living beside it. Most orders are read from a Journal
 * that recording components write to. Further tests cover activation batches, the Time class and
 * the frame stepper.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/FrameStepper.h"
#include "TestComponents.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using engine::testing::FrameStepper;

// The first wait is reached as soon as the routine starts, so count holds the frames passed since
// then and not the start itself.
Routine CountFrames(int& count) {
    for (;;) {
        co_await NextFrame();
        ++count;
    }
}

// Registers two scenes with one recording object each and notes the name of each scene loaded. The
// subscription is the last member and therefore destroyed first, before the manager and the vector
// its callback writes to.
class SceneSwap : public ::testing::Test {
protected:
    void SetUp() override {
        manager.RegisterScene(0, "Menu", [this](Scene& s) {
            s.CreateGameObject("MenuRoot")->AddComponent<Recorder>(journal, "menu");
        });
        manager.RegisterScene(1, "Game", [this](Scene& s) {
            s.CreateGameObject("GameRoot")->AddComponent<Recorder>(journal, "game");
        });
        loaded = manager.OnSceneLoaded.Subscribe([this](Scene& s) { loads.push_back(s.Name()); });
    }
    Journal journal;  // outlives the manager: teardown hooks still write to it
    std::vector<std::string> loads;
    SceneManager manager;
    Subscription loaded;
};

TEST_F(SceneSwap, LoadHappensAtTheEndOfTheFrame) {
    EXPECT_EQ(manager.ActiveScene(), nullptr);
    manager.LoadScene(0);
    // LoadScene has only noted the request; no scene exists until the Tick below ends.
    EXPECT_EQ(manager.ActiveScene(), nullptr);
    manager.Tick(0.1f);
    ASSERT_NE(manager.ActiveScene(), nullptr);
    EXPECT_EQ(manager.ActiveScene()->BuildIndex(), 0);
    EXPECT_THAT(loads, ElementsAre("Menu"));

    auto* menu = manager.ActiveScene()->Find("MenuRoot")->GetComponent<Recorder>();
    menu->onUpdate = [this] { manager.LoadScene(1); };
    Ref<GameObject> menuRoot(menu->GetGameObject());
    journal.lines.clear();
    manager.Tick(0.1f);
    // MenuRoot was built at the end of the previous Tick, so its Start falls into this one. The
    // request made in Update doesn't cut the frame short: LateUpdate still runs, then the old
    // scene is destroyed completely before the new one is built.
    EXPECT_THAT(journal.lines, ElementsAre("menu.Start", "menu.Update", "menu.LateUpdate", "menu.OnDisable",
                                           "menu.OnDestroy", "game.Awake", "game.OnEnable"));
    EXPECT_FALSE(menuRoot);
    EXPECT_EQ(manager.ActiveScene()->Name(), "Game");
    EXPECT_THAT(loads, ElementsAre("Menu", "Game"));
}

TEST_F(SceneSwap, KeptObjectsSurviveWithTheirRoutines) {
    int frames = 0;
    manager.LoadScene(0);
    manager.Tick(0.1f);
    auto* keeper = manager.ActiveScene()->CreateGameObject("Loader");
    auto* child = keeper->CreateChild("Screen");
    auto* host = child->AddComponent<Host>();
    host->StartRoutine(CountFrames(frames));
    // Moving the root takes its children along, so the routine on the child moves too.
    manager.DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->GetScene(), &manager.PersistentScene());
    EXPECT_EQ(child->GetScene(), &manager.PersistentScene());

    manager.LoadScene(1);
    FrameStepper::StepFrames(manager, 3, 0.1f);
    Ref<GameObject> kept(keeper);
    ASSERT_TRUE(kept);
    // The swap happens at the end of the first step. The routine counts that frame and the two
    // after it, so the swap costs it none.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(manager.ActiveScene()->Find("Loader"), nullptr);
    EXPECT_EQ(manager.PersistentScene().Find("Loader/Screen"), child);
}

// Wired after AddComponent, read in Awake: builders wire before the hooks run.
class Wired : public Component {
public:
    explicit Wired(Journal& journal) : _journal(journal) {}
    std::string partner = "unset";

protected:
    void Awake() override { _journal.lines.push_back(Name() + " awake, partner " + partner); }
    void OnEnable() override { _journal.lines.push_back(Name() + " enabled"); }

private:
    Journal& _journal;
};

// "built" comes first because the hooks wait until the builder has returned, when every partner is
// set. Late, which stays in the loaded scene, wakes first. The Loader tree, moved to the
// persistent scene, follows with the parent before the child, although the child got its component
// earlier. Each Awake is followed directly by the same object's OnEnable.
TEST(ActivationBatch, BuildersWireBeforeAwake) {
    Journal journal;
    SceneManager manager;
    manager.RegisterScene(0, "Boot", [&](Scene& s) {
        auto* loader = s.CreateGameObject("Loader");
        auto* child = loader->CreateChild("Child");
        auto* late = s.CreateGameObject("Late");
        late->AddComponent<Wired>(journal)->partner = "loader";
        child->AddComponent<Wired>(journal)->partner = "late";
        loader->AddComponent<Wired>(journal)->partner = "child";
        manager.DontDestroyOnLoad(loader);
        {
            Scene::ActivationBatch inner(s);  // nested batches wait for the outermost
        }
        journal.lines.push_back("built");
    });
    manager.LoadScene(0);
    manager.Tick(0.1f);
    EXPECT_THAT(journal.lines, ElementsAre("built", "Late awake, partner loader", "Late enabled",
                                           "Loader awake, partner child", "Loader enabled",
                                           "Child awake, partner late", "Child enabled"));
}

TEST(ActivationBatch, TemplateBuiltInABatchDuringPlay) {
    Journal journal;
    Scene scene;
    GameObject* root = nullptr;
    {
        Scene::ActivationBatch batch(scene);
        root = scene.CreateGameObject("Row");
        root->AddComponent<Wired>(journal)->partner = "list";
        // Switching off and on inside the batch leaves no trace: after the batch there is one
        // Awake and one OnEnable.
        root->SetActive(false);
        root->SetActive(true);
        EXPECT_TRUE(journal.lines.empty());
    }
    EXPECT_THAT(journal.lines, ElementsAre("Row awake, partner list", "Row enabled"));
    root->AddComponent<Wired>(journal);
    // Two lines from the batch plus Awake and OnEnable of the second component make 4.
    EXPECT_EQ(journal.lines.size(), 4u);  // outside a batch: at once
}

// An unknown scene number leaves nothing pending, and an object with a parent stays in its scene.
// Both calls only write a log line.
TEST_F(SceneSwap, BadRequestsAreLoggedAndIgnored) {
    LogCapture capture;
    manager.LoadScene(7);
    EXPECT_FALSE(manager.IsLoadPending());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene 7 is not registered"));

    manager.LoadScene(0);
    manager.Tick(0.1f);
    auto* root = manager.ActiveScene()->Find("MenuRoot");
    auto* child = root->CreateChild("Child");
    manager.DontDestroyOnLoad(child);
    EXPECT_EQ(child->GetScene(), manager.ActiveScene());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "DontDestroyOnLoad only works for root objects: 'Child'"));
}

TEST_F(SceneSwap, UpdatesOfAllScenesRunBeforeAnyLateUpdate) {
    manager.LoadScene(0);
    manager.Tick(0.1f);
    auto* kept = manager.PersistentScene().CreateGameObject("Kept");
    kept->AddComponent<Recorder>(journal, "kept");
    // Uses up the first frame of "Kept" with its Start, so that the next one holds nothing but
    // updates.
    manager.Tick(0.1f);
    journal.lines.clear();
    manager.Tick(0.1f);
    // Phases run across scenes: the active scene goes before the persistent one within each phase,
    // but no LateUpdate starts until both have updated.
    EXPECT_THAT(journal.lines, ElementsAre("menu.Update", "kept.Update", "menu.LateUpdate", "kept.LateUpdate"));
}

struct TimeCase {
    const char* name;
    float scale;
    // 0 switches the clamp off, as the "Plain" case shows with its unclamped 0.5 s frame.
    float maxDelta;
    std::vector<float> frames;
    float lastDelta;
    float lastUnscaledDelta;
    double gameTime;
    double unscaledTime;
};

class FrameTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FrameTime, ScalesAndClamps) {
    const auto& c = GetParam();
    Time time;
    time.SetTimeScale(c.scale);
    time.SetMaximumDeltaTime(c.maxDelta);
    for (float f : c.frames) time.Advance(f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), c.lastDelta);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), c.lastUnscaledDelta);
    EXPECT_NEAR(time.GameTime(), c.gameTime, 1e-6);
    EXPECT_NEAR(time.UnscaledTime(), c.unscaledTime, 1e-6);
    EXPECT_EQ(time.FrameCount(), static_cast<std::int64_t>(c.frames.size()));
}

// A hitch of 5 s with a maximum of 0.1 advances game time by 0.1, while the unscaled clock takes
// the full 5. A negative delta adds no time but still counts as a frame, so "BadDeltas" ends at
// 0.5 s after 2 frames.
INSTANTIATE_TEST_SUITE_P(Cases, FrameTime,
                         ::testing::Values(TimeCase{"Plain", 1, 0, {0.25f, 0.5f}, 0.5f, 0.5f, 0.75, 0.75},
                                           TimeCase{"Scaled", 2, 0, {0.25f, 0.5f}, 1.0f, 0.5f, 1.5, 0.75},
                                           TimeCase{"Paused", 0, 0, {0.25f}, 0.0f, 0.25f, 0.0, 0.25},
                                           TimeCase{"ClampedHitch", 1, 0.1f, {5.0f}, 0.1f, 5.0f, 0.1, 5.0},
                                           TimeCase{"BadDeltas", 1, 0, {-1.0f, 0.5f}, 0.5f, 0.5f, 0.5, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStepping, AdvancesFrameOrGameTimeExactly) {
    Scene scene;
    // Steps of 0.3, 0.3, 0.3 and a shortened 0.1 reach 1.0 exactly.
    EXPECT_EQ(FrameStepper::AdvanceSeconds(scene, 1.0f, 0.3f), 4);
    EXPECT_NEAR(scene.GetTime().UnscaledTime(), 1.0, 1e-6);
    scene.GetTime().SetTimeScale(0.5f);
    // At half speed a 0.25 s frame adds 0.125 s of game time, so one second needs 8 frames. With
    // the second from before, GameTime is 2.
    EXPECT_EQ(FrameStepper::AdvanceGameTime(scene, 1.0f, 0.25f), 8);
    EXPECT_NEAR(scene.GetTime().GameTime(), 2.0, 1e-6);
    scene.GetTime().SetTimeScale(0.0f);
    // Frozen game time could never reach the goal, so the stepper returns without running a frame.
    EXPECT_EQ(FrameStepper::AdvanceGameTime(scene, 1.0f), 0);
}

TEST(FrameTimeScale, InvalidScaleKeepsTheOldOne) {
    LogCapture capture;
    Time time;
    time.SetTimeScale(0.5f);
    time.SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace engine::test
