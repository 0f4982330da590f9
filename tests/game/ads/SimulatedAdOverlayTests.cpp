/*
 * Plays the desktop game's rewarded video from the tap on a button to the result the game
 * receives. A tap makes AdsManager request a video, SimulatedAds runs it, SimulatedAdOverlay shows
 * it as the frame loop's modal layer, and the outcome arrives in a list of results. Simulated time
 * moves through Run, so the tests step to just before and just after a deadline to pin it down.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/testing/PointerDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/SimulatedAdOverlay.h"
#include "game/common/SceneBasics.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "tests/game/ads/AdsRig.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Returns the term itself, so theme texts need no language data.
struct Words : engine::ITermSource {
    std::string Translate(std::string_view term, const engine::TermParams&) const override { return std::string(term); }
};

// The desktop game as it runs: the frame loop, a main scene with a video
// button wired to the ads manager, the simulated SDK and its full-screen
// layer; pointer input goes where the application sends it.
class DesktopVideo : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // The theme comes first because the overlay and the main scene both use it, and the scene is
    // registered before it is loaded. The closing run covers 0.5 s to initialize and 1.5 s to
    // load, and leaves about a second for the fade.
    explicit DesktopVideo(float fillRate = 1.0f) : ads(Settings(fillRate), random) {
        theme = Theme::Make(nullptr, nullptr, nullptr, &words);
        overlay = std::make_unique<SimulatedAdOverlay>(ads, [this] { return theme; }, &audio.mixer);
        loop.SetModalLayer([this](float dt) { return overlay->BeginFrame(dt); });
        scenes.RegisterScene(2, "MainGame", [this](engine::Scene& scene) { BuildMainScene(scene); });
        scenes.LoadScene(2);
        Run(3.0f);  // initialized, loaded, the game's sound faded in
    }

    static engine::AdsSettings Settings(float fillRate) {
        engine::AdsSettings settings;
        settings.adUnitRewardedId = "0123456789abcdef";
        settings.fillRate = fillRate;
        return settings;  // 0.5 s to initialize, 1.5 s to load, reward after 5 s, close after 2 s
    }

    void BuildMainScene(engine::Scene& scene) {
        gameEvents = SceneBasics::AddEventSystem(scene);
        engine::GameObject* canvas = SceneBasics::AddScreenCanvas(scene, "Canvas", 0);
        watch = UiLayout::MakeButton(*canvas, "Watch", theme, UiLayout::ButtonStyle::Green, "", {400, 140});
        // Counts the clicks that reach the game's own button, which tells a tap taken by the video
        // layer from one that fell through.
        watchClicks = watch->OnClick.Subscribe([this] {
            ++taps;
            manager->ShowAdWithRewardCallback([this](AdShowResult r) { results.push_back(r); }, "game_item_upgrade");
        });
        engine::GameObject* services = scene.CreateGameObject("Services");
        auto* coroutines = services->AddComponent<CoroutinesHelper>();
        // Uses the same mixer as the overlay, the one Master reads.
        auto* sound = services->AddComponent<AudioManager>(audio.mixer, audio.music, audio.sfx);
        sound->Construct([] { return true; }, audio.onNeedToSave, audio.content);
        manager = services->AddComponent<AdsManager>(ads, clock, "0123456789abcdef");
        // The four nulls stand for analytics, quests, player and spinner, in the order AdsRig
        // passes them; these tests watch sound and results alone.
        manager->Construct({coroutines, sound, nullptr, nullptr, nullptr, nullptr});
    }

    void Run(float seconds) {
        // The small margin stops rounding in the summed time from adding a frame, so Run(Frame) is
        // exactly one frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) loop.RunFrame(Frame, false);
    }
    // A finger on the screen: the application hands it to the layer while a video shows.
    bool Tap(const engine::GameObject& object) {
        // The driver is made anew for every tap, because the event system that should get it
        // changes when a video opens or closes.
        engine::testing::PointerDriver finger(*overlay->InputTarget(gameEvents));
        return finger.TapObject(object);
    }
    // The fallback of 999 can't pass for the full volume of 0 dB if the mixer lacks the value.
    float Master() const { return audio.mixer.GetFloat(engine::AudioMixer::Master).value_or(999.0f); }

    // Members are destroyed from the bottom up: the click subscription goes before the scenes that
    // hold the button, and the overlay before the audio, theme and ads it was built from.
    engine::FakeClock clock;
    engine::SeededRandom random{7};
    engine::SimulatedAds ads;
    Words words;
    Theme theme;
    AudioRig audio;  // its own scene stays unused; the main scene carries the manager
    engine::SceneManager scenes;
    engine::RecordingRenderBackend backend;
    engine::SceneRenderer renderer{&backend};
    engine::FrameLoop loop{scenes, renderer, backend};
    std::unique_ptr<SimulatedAdOverlay> overlay;
    engine::EventSystem* gameEvents = nullptr;
    engine::Button* watch = nullptr;
    engine::Subscription watchClicks;
    AdsManager* manager = nullptr;
    int taps = 0;
    std::vector<AdShowResult> results;
};

TEST_F(DesktopVideo, WatchedToTheEndPaysWhileTheGameBeneathWaitsWithoutSoundOrInput) {
    ASSERT_TRUE(manager->IsReadyAdRewarded());
    ASSERT_TRUE(Tap(*watch->GetGameObject()));
    Run(Frame);
    ASSERT_TRUE(overlay->IsShowing());
    const double gameTime = scenes.GetTime().GameTime();

    // One second in, the video has muted the game but is still short of the 2 s after which it can
    // be closed.
    Run(1.0f);
    EXPECT_EQ(Master(), engine::AudioMixer::SilentDb);
    // The video covers the button: the tap reaches the layer, not the game.
    Tap(*watch->GetGameObject());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(overlay->CloseButton()->GetGameObject()->ActiveInHierarchy());

    // Brings the video to about 5.2 s, past the reward at 5 s. The result still waits for the
    // player to close it, and game time has stood still throughout.
    Run(4.2f);
    EXPECT_EQ(scenes.GetTime().GameTime(), gameTime);
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(overlay->CloseButton()->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(Tap(*overlay->CloseButton()->GetGameObject()));
    Run(Frame * 2);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_THAT(results, ElementsAre(AdShowResult::Finished));
    // Leaves the master volume time to fade back in.
    Run(1.1f);
    EXPECT_EQ(Master(), 0.0f);
}

TEST_F(DesktopVideo, ClosedEarlyGivesNothing) {
    ASSERT_TRUE(Tap(*watch->GetGameObject()));
    // Past the 2 s when closing becomes possible, but well before the reward at 5 s.
    Run(2.2f);
    ASSERT_TRUE(Tap(*overlay->CloseButton()->GetGameObject()));
    // A video closed without a reward isn't reported at once: the result is still open after 2 s
    // and must be there by 2.6 s. A rewarded one arrives within two frames of closing.
    Run(2.0f);
    EXPECT_TRUE(results.empty());
    Run(0.6f);
    EXPECT_THAT(results, ElementsAre(AdShowResult::Skipped));
}

// With a fill rate of 0 no video becomes ready, however long the setup runs.
class DesktopWithoutVideos : public DesktopVideo {
protected:
    DesktopWithoutVideos() : DesktopVideo(0.0f) {}
};

TEST_F(DesktopWithoutVideos, ARequestEndsAsFailedAfterTheReadinessWait) {
    ASSERT_FALSE(manager->IsReadyAdRewarded());
    ASSERT_TRUE(Tap(*watch->GetGameObject()));
    // The two runs bracket the manager's wait for a video: no answer at 3.9 s, Failed by 4.2 s,
    // and no layer on screen.
    Run(3.9f);
    EXPECT_TRUE(results.empty());
    Run(0.3f);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_THAT(results, ElementsAre(AdShowResult::Failed));
}

}  // namespace
}  // namespace game::testing
