/*
 * Checks how the camera and the canvases adapt to the screen's shape, and how a stream of sprites
 * flies across a canvas. The camera size is tested first as plain arithmetic, then through a
 * ticking scene. The safe area tests hand one State to several canvases, and the emitter tests
 * count the start, arrival and finish signals of a stream. In the scene tests, time passes only
 * through scene.Tick, so changes are made first and checked after a tick.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/common/UiLayout.h"
#include "game/ui/CameraSizeAdjuster.h"
#include "game/ui/CanvasSafeAreaHelper.h"
#include "game/ui/MovingSpritesEmitter.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

TEST(CameraSizeAdjuster, NarrowScreensSeeMoreHeightWideOnesNeverLess) {
    // The minimum of 10 fits a 1080x1920 screen. At 1080x2400 the size is 10 * 2400 / 1920 = 12.5.
    // For 1536x2048 the same rule would give 7.5, which is raised to the minimum. An empty screen
    // also gives the minimum, although it has no usable ratio.
    const struct {
        engine::PixelSize screen;
        float size;
    } cases[] = {{{1080, 1920}, 10.0f}, {{1080, 2400}, 12.5f}, {{1536, 2048}, 10.0f}, {{0, 0}, 10.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CameraSizeAdjuster::CameraSizeFor(c.screen, 10.0f), c.size, 1e-4f)
            << c.screen.width << "x" << c.screen.height;
}

TEST(CameraSizeAdjuster, RefitsWhenTheScreenChanges) {
    engine::LogCapture logs;
    engine::Scene scene;
    engine::Screen screen({1080, 1920});
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>(10.0f);
    object->AddComponent<CameraSizeAdjuster>()->Construct(*camera, screen, 10.0f);
    scene.Tick(0.016f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 10.0f);
    // The width stays the same while the height grows by a quarter, so the size grows by a quarter
    // too, from 10 to 12.5.
    screen.SetSize({1080, 2400});
    scene.Tick(0.016f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12.5f);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "Camera size set to 12.5. Minimum is 10."));
}

struct SafeAreaScene : ::testing::Test {
    engine::Scene scene;
    engine::Screen screen{{1080, 2400}, true};
    std::shared_ptr<CanvasSafeAreaHelper::State> state = std::make_shared<CanvasSafeAreaHelper::State>();
    engine::LogCapture logs;

    // Builds a canvas with a stretched SafeArea child and returns the child's rect, whose anchors
    // the tests read. The scaler starts with a 1000 by 1000 reference, unlike the one the helper
    // sets, so a test can tell that it was replaced. The scene owns the objects, so the pointer
    // holds only while the canvas lives.
    engine::RectTransform* AddCanvas(const std::string& name) {
        engine::GameObject* canvas = scene.CreateGameObject<engine::RectTransform>(name);
        canvas->AddComponent<engine::CanvasScaler>(engine::Vector2{1000.0f, 1000.0f});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* safeArea = UiLayout::Stretched(*canvas, "SafeArea");
        canvas->AddComponent<CanvasSafeAreaHelper>()->Construct(state, screen);
        return &UiLayout::RectOf(*safeArea);
    }
};

TEST_F(SafeAreaScene, TheSafeAreaBecomesAnchorsAndFollowsAChangeOnAPhone) {
    screen.SetSafeArea({0.0f, 60.0f, 1080.0f, 2240.0f});  // a notch at the top, a bar at the bottom
    engine::RectTransform* first = AddCanvas("Hud");
    engine::RectTransform* second = AddCanvas("Overlay");
    scene.Tick(0.016f);
    for (engine::RectTransform* rect : {first, second}) {
        // The area starts 60 pixels above the bottom and ends at 60 + 2240 = 2300, which leaves
        // 100 pixels at the top. Divided by the screen height, these edges become the anchors
        // 0.025 and about 0.958.
        EXPECT_NEAR(rect->AnchorMin().y, 60.0f / 2400.0f, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().y, 2300.0f / 2400.0f, 1e-5f);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1.0f);
    }
    // The scalers take the wanted reference, not their own.
    EXPECT_EQ(scene.Find("Hud")->GetComponent<engine::CanvasScaler>()->ReferenceResolution(),
              (engine::Vector2{1080.0f, 1920.0f}));

    // Only the lower edge moves; the top edge remains at 2300. The second canvas is the one
    // checked, so the change has to reach more than the first helper.
    screen.SetSafeArea({0.0f, 0.0f, 1080.0f, 2300.0f});
    scene.Tick(0.016f);
    EXPECT_NEAR(second->AnchorMin().y, 0.0f, 1e-5f);
    EXPECT_NEAR(second->AnchorMax().y, 2300.0f / 2400.0f, 1e-5f);
    EXPECT_TRUE(logs.ContainsSubstring("Safe Area changed from "));
    // The size is in reference units, not pixels: 1920 * 2300 / 2400 = 1840.
    EXPECT_EQ(CanvasSafeAreaHelper::SafeAreaSize(*state).y, 1920.0f * 2300.0f / 2400.0f);
}

TEST_F(SafeAreaScene, ADestroyedHelperLeavesTheListAndTheNextOneWatches) {
    AddCanvas("Hud");
    AddCanvas("Overlay");
    scene.Tick(0.016f);
    // Hud's helper was constructed first. With it gone, the one left on Overlay has to notice the
    // turn below.
    scene.DestroyImmediate(scene.Find("Hud"));
    ASSERT_EQ(state->Helpers.size(), 1u);
    int turns = 0;
    auto subscription = state->OnOrientationChange.Subscribe([&] { ++turns; });
    screen.SetOrientation(engine::Screen::Orientation::LandscapeLeft);
    scene.Tick(0.016f);
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(state->IsLandscape);
}

// Members are initialised in the order written, so the scene must come before the canvas made in
// it. The subscriptions come last and are therefore destroyed first, before the counters and the
// emitter that their callbacks concern.
struct EmitterScene : ::testing::Test {
    engine::Scene scene;
    engine::GameObject* canvas = scene.CreateGameObject<engine::RectTransform>("Canvas");
    MovingSpritesEmitter* emitter = nullptr;
    uitest::RecordingAudio audio;
    engine::LogCapture logs;
    int started = 0, arrived = 0, finished = 0;
    std::vector<engine::Subscription> subscriptions;

    EmitterScene() {
        canvas->AddComponent<engine::Canvas>();
        emitter = UiLayout::Stretched(*canvas, "Emitter")->AddComponent<MovingSpritesEmitter>();
        emitter->Construct(&audio, nullptr);
        subscriptions.push_back(emitter->OnSingleEmitStarted.Subscribe([this] { ++started; }));
        subscriptions.push_back(emitter->OnSingleEmitFinished.Subscribe([this] { ++arrived; }));
        subscriptions.push_back(emitter->OnAnimationFinished.Subscribe([this] { ++finished; }));
    }
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and runs one tick.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.Tick(1.0f / 60.0f);
    }
};

TEST_F(EmitterScene, OneStreamOfAboutTwentyCoinsAndASecondOneRefused) {
    emitter->StartAnimationFromWorldPosition({540.0f, 1500.0f, 0.0f}, false, {100.0f, 100.0f, 0.0f}, false);
    Seconds(2.0f);
    emitter->StartAnimationFromWorldPosition({0.0f, 0.0f, 0.0f}, false, {1.0f, 1.0f, 0.0f}, false);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Sprite Emitter Animation is already active. Can't start a new one."));
    EXPECT_TRUE(emitter->IsAnimationActive()) << "the first stream flies on";

    // Now 10.5 s after the start. Emission must be over by this point, because the count read here
    // is compared below with the final totals of coins started and arrived.
    Seconds(8.5f);
    const int emitted = emitter->EmittedCount();
    EXPECT_GE(emitted, 19);
    EXPECT_LE(emitted, 21);
    // Reaches 14 s. A flight takes 5 s, so coins that left after 9 s are still in the air; the
    // next 1.5 s see the last of them land.
    Seconds(3.5f);
    EXPECT_TRUE(emitter->IsAnimationActive()) << "the last coins are still on their way";
    Seconds(1.5f);
    EXPECT_FALSE(emitter->IsAnimationActive());
    EXPECT_EQ(started, emitted);
    EXPECT_EQ(arrived, emitted);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(static_cast<int>(audio.Sounds.size()), emitted) << "one chink per arriving coin";
    Seconds(0.1f);
    EXPECT_EQ(canvas->GetTransform().Find("Emitter")->ChildCount(), 0) << "no coin is left behind";
}

TEST_F(EmitterScene, ACoinFliesAlongItsEasedLineWithTheYWobbleAdded) {
    emitter->EmissionTimeout = 100.0f;  // one coin, emitted when the stream stops
    // The wobble is zero at both ends and peaks half way: 200 * 0.5 * 0.5 = 50.
    emitter->DistortionCurvesY = {[](float t) { return 200.0f * t * (1.0f - t); }};
    emitter->StartAnimationFromWorldPosition({100.0f, 1800.0f, 0.0f}, false, {900.0f, 200.0f, 0.0f}, false);
    // With no timeout left, the single tick below emits the coin. The timeout goes up again before
    // another tick, or more coins would follow.
    emitter->EmissionTimeout = 0.0f;
    Seconds(0.02f);
    ASSERT_EQ(emitter->ActiveItemCount(), 1);
    emitter->EmissionTimeout = 100.0f;
    // This is 149 frames; with the one already run it makes 150, or 2.5 s of the 5 s flight.
    Seconds(2.5f - 0.02f);  // half way: t = 0.5
    engine::GameObject* coin = canvas->GetTransform().Find("Emitter")->GetChild(0)->GetGameObject();
    // Corners 0 and 2 lie opposite each other, so their average is the coin's centre wherever its
    // pivot is.
    const auto corners = UiLayout::RectOf(*coin).GetWorldCorners();
    const float x = (corners[0].x + corners[2].x) * 0.5f;
    const float yUp = (corners[0].y + corners[2].y) * 0.5f;
    // Half way between the start at 100 and the end at 900. The easing must pass through one half
    // at t = 0.5 for this to hold.
    EXPECT_NEAR(x, 500.0f, 8.0f);
    // Screen y down: 1000 on the line, plus 50 of wobble; the canvas measures y up from the bottom.
    EXPECT_NEAR(1920.0f - yUp, 1050.0f, 8.0f);
}

}  // namespace
}  // namespace game
