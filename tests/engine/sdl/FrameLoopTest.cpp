/*
 * Runs the frame loop against a recording backend, so frames can be counted and draw calls
 * inspected without a window. Small components count updates or ask the loop to quit, which shows
 * whether a scene was stepped. The tests cover fixed steps, quitting, a modal layer that suspends
 * the game, and a frame rate taken from display settings, whose own validation is checked last.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/sdl/FrameLoop.h"

namespace engine {
namespace {

// Requests the quit exactly once, on the update whose number equals the given count.
class QuitAfter : public Component {
public:
    QuitAfter(FrameLoop& loop, int frames) : _loop(loop), _frames(frames) {}

protected:
    void Update() override {
        if (++_seen == _frames) _loop.RequestQuit();
    }

private:
    FrameLoop& _loop;
    int _frames;
    int _seen = 0;
};

// Member order matters: the renderer takes the backend's address and the loop takes references to
// the three members above it, so those must be constructed first.
struct LoopFixture {
    SceneManager scenes;
    RecordingRenderBackend backend;
    SceneRenderer renderer{&backend};
    FrameLoop loop{scenes, renderer, backend};
    std::shared_ptr<Texture> texture = Texture::Create(PixelImage(2, 2), "t");
};

TEST(FrameLoop, StepsDrawsAndPresentsEveryFrameWithAFixedStep) {
    LoopFixture f;
    f.scenes.RegisterScene(0, "S", [&f](Scene& scene) {
        scene.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>(Sprite::FromTexture("t", f.texture));
    });
    f.scenes.LoadScene(0);
    FrameLoop::Options run;
    // With a fixed step, the target rate sets how much time a frame adds: 1/50 = 0.02 s, so five
    // frames make 0.1 s.
    run.targetFps = 50;
    run.maxFrames = 5;
    run.fixedStep = true;
    run.pollEvents = false;
    run.pace = false;
    EXPECT_EQ(f.loop.Run(run), 5);
    EXPECT_EQ(f.backend.PresentCount(), 5);
    EXPECT_NEAR(f.scenes.GetTime().GameTime(), 5 * 0.02, 1e-6);
    // However the first frame builds the scene, the later frames each drew the sprite once.
    EXPECT_GE(f.backend.Calls().size(), 4u);
    EXPECT_LE(f.backend.Calls().size(), 5u);
}

TEST(FrameLoop, AQuitRequestEndsTheRunAfterThatFrame) {
    LoopFixture f;
    f.scenes.RegisterScene(0, "S", [&f](Scene& scene) { scene.CreateGameObject("Quit")->AddComponent<QuitAfter>(f.loop, 3); });
    f.scenes.LoadScene(0);
    FrameLoop::Options run;
    run.maxFrames = 100;  // a loop that ignored the request would stop here and fail
    run.fixedStep = true;
    run.pollEvents = false;
    run.pace = false;
    const auto frames = f.loop.Run(run);
    // The range allows for a first frame that sets up the scene without updating it.
    EXPECT_GE(frames, 3);  // the frame that ran the third update was the last
    EXPECT_LE(frames, 4);
    EXPECT_TRUE(f.loop.QuitRequested());
    // Once a quit has been requested, a further single frame reports false too.
    EXPECT_FALSE(f.loop.RunFrame(0.016f, false));
}

// The counter belongs to the test, so updates can be read without looking the component up.
class CountUpdates : public Component {
public:
    explicit CountUpdates(int& count) : _count(count) {}

protected:
    void Update() override { ++_count; }

private:
    int& _count;
};

// A full-screen layer (a simulated video) pauses the game beneath it: while
// the layer is up only its scene runs, and both are drawn, the layer on top.
TEST(FrameLoop, AModalLayerRunsInsteadOfTheScenesAndIsDrawnOverThem) {
    LoopFixture f;
    int gameUpdates = 0;
    int layerUpdates = 0;
    f.scenes.RegisterScene(0, "S", [&](Scene& scene) {
        scene.CreateGameObject("Game")->AddComponent<CountUpdates>(gameUpdates);
        scene.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>(Sprite::FromTexture("t", f.texture));
    });
    f.scenes.LoadScene(0);
    Scene layer("Layer");
    layer.CreateGameObject("Layer")->AddComponent<CountUpdates>(layerUpdates);
    auto layerTexture = Texture::Create(PixelImage(2, 2), "layer");
    layer.CreateGameObject("Sprite")->AddComponent<SpriteRenderer>(Sprite::FromTexture("layer", layerTexture), 100);
    bool up = false;
    // The callback decides which scene is on top: null means none, so flipping the flag raises or
    // removes the layer between frames.
    f.loop.SetModalLayer([&](float) { return up ? &layer : nullptr; });

    // Two frames run first so that the game scene is loaded and drawing before the baseline values
    // are taken.
    f.loop.RunFrame(0.02f, false);
    f.loop.RunFrame(0.02f, false);
    const double gameTime = f.scenes.GetTime().GameTime();
    const int gameBefore = gameUpdates;
    up = true;
    const auto callsBefore = f.backend.Calls().size();
    f.loop.RunFrame(0.02f, false);
    f.loop.RunFrame(0.02f, false);
    EXPECT_EQ(gameUpdates, gameBefore);
    EXPECT_EQ(layerUpdates, 2);
    // Compared exactly, not within a tolerance, because a paused game must add no time at all.
    EXPECT_EQ(f.scenes.GetTime().GameTime(), gameTime);
    ASSERT_EQ(f.backend.Calls().size() - callsBefore, 4u);  // both sprites, twice
    // The last recorded call uses the layer's texture, so the layer was drawn after the game's
    // sprite and lies over it.
    EXPECT_EQ(f.backend.Calls().back().texture, layerTexture->Handle(f.backend));

    // With the layer gone, the next frame updates the game once and leaves the layer's count at 2.
    up = false;
    f.loop.RunFrame(0.02f, false);
    EXPECT_EQ(gameUpdates, gameBefore + 1);
    EXPECT_EQ(layerUpdates, 2);
}

TEST(FrameLoop, FollowsTheFrameRateTheGameSets) {
    LoopFixture f;
    DisplaySettings display;
    // The loop receives a pointer, so the settings must stay alive while it runs.
    f.loop.SetDisplaySettings(&display);
    f.scenes.RegisterScene(0, "S", [](Scene&) {});
    f.scenes.LoadScene(0);
    FrameLoop::Options run;
    run.targetFps = 60;  // the settings win over the start value
    run.maxFrames = 6;
    run.fixedStep = true;
    run.pollEvents = false;
    run.pace = false;
    display.SetTargetFrameRate(30);
    f.loop.Run(run);
    // Six frames at 30 per second make 0.2 s. Had the start value of 60 been used, the result
    // would be 0.1 s.
    EXPECT_NEAR(f.scenes.GetTime().GameTime(), 6.0 / 30.0, 1e-5);
}

TEST(DisplaySettings, AcceptsSensibleRatesAndReportsChanges) {
    // The capture must exist before the first refusal, or its error message would be missed.
    LogCapture log;
    DisplaySettings display;
    int changes = 0;
    auto subscription = display.OnChanged.Subscribe([&] { ++changes; });
    // The cases share one object and run in order, so each expected rate depends on those before
    // it. Rates 1 and 240 are accepted, while 0, -1 and 241 are refused and leave 30 in place.
    const struct {
        int rate;
        bool accepted;
        int expected;
    } cases[] = {{30, true, 30}, {30, true, 30}, {0, false, 30}, {-1, false, 30}, {241, false, 30}, {240, true, 240}, {1, true, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(display.SetTargetFrameRate(c.rate), c.accepted) << c.rate;
        EXPECT_EQ(display.TargetFrameRate(), c.expected) << c.rate;
    }
    EXPECT_EQ(changes, 3);  // 30, 240, 1: repeating a value is no change
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Target frame rate 0 refused; it stays 30."));
    EXPECT_TRUE(display.KeepScreenOn());
    // The first call is the fourth change, and repeating the value reports nothing.
    display.SetKeepScreenOn(false);
    display.SetKeepScreenOn(false);
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace engine
