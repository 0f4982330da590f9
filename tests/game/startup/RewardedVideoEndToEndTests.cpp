/*
 * Plays rewarded videos from the button press to the payout, with the game, the simulated ads SDK
 * and the video overlay joined by one frame loop. The fixture prepares a save with the tutorial
 * finished, starts the game on it and runs until a video should be ready. Tests then tap game
 * buttons or the overlay's close button and run the loop for set times, because the reward depends
 * on how long the video was watched. Callbacks record upgrades and refusals, while the other
 * rewards are read from the player.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/SimulatedAds.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SimulatedAdOverlay.h"
#include "game/common/Theme.h"
#include "game/rewards/DailyRewardsWindow.h"
#include "game/rewards/HardCurrencyForAdsWindowHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using ::testing::ElementsAre;
using Upgrade = std::pair<int, int>;  // level, count

// The real game on the desktop's simulated SDK: the frame loop hands whole
// frames (and the pointer) to the video layer while a video plays, as the
// application does. The free-upgrade window's video button is pressed by
// pointer and the video watched or closed by pointer.
class RewardedVideoInTheGame : public ::testing::Test {
protected:
    // The game gets its SDK before the first launch. That launch only serves to obtain the full
    // list of finished tutorial steps.
    explicit RewardedVideoInTheGame(float fillRate = 1.0f) : sdk(Settings(fillRate), sdkRandom) {
        game.ads = &sdk;
        game.adUnitRewardedId = "0123456789abcdef";
        // A player past the tutorial, whose steps would otherwise hold every other tap.
        game.Launch();
        game.RunUntilLoaded();
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        // The edit has to fall between quitting and launching, so that the second start reads the
        // changed file.
        game.EditSave([&finished](nlohmann::ordered_json& save) { save["TutorialV2StepsList"] = finished; });
        game.Launch();
        overlay = std::make_unique<SimulatedAdOverlay>(sdk, [this] {
            return Theme::Make(nullptr, game.project->Font(), game.project->BoldFont(), &game.project->Localization());
        }, nullptr);
        loop = std::make_unique<engine::FrameLoop>(*game.scenes, renderer, backend);
        loop->SetModalLayer([this](float dt) { return overlay->BeginFrame(dt); });
        // Loading runs through the frame loop, so the overlay takes part from the start. A
        // constructor cannot use the ASSERT macros, so the first test checks that loading
        // succeeded.
        for (int i = 0; i < 900 && !game.IsLoaded(); ++i) Run(StartupTestGame::kFrame);
        Run(2.5f);  // the SDK has initialized and loaded a video by now
    }

    // A fill rate of 1 gives a video for each request and 0 gives none. The unit id is the same
    // one the game is given.
    static engine::AdsSettings Settings(float fillRate) {
        engine::AdsSettings settings;
        settings.adUnitRewardedId = "0123456789abcdef";
        settings.fillRate = fillRate;
        return settings;  // reward after 5 s of watching, close button after 2 s
    }

    void Run(float seconds) {
        // The small tolerance keeps rounding in the summed time from adding a frame: asking for
        // exactly one frame length runs one frame, and twice that runs two.
        for (float t = 0.0f; t < seconds - 1e-4f; t += StartupTestGame::kFrame) {
            game.clock.Advance(engine::TimeSpan::FromSeconds(StartupTestGame::kFrame));
            loop->RunFrame(StartupTestGame::kFrame, false);
        }
    }
    bool Tap(const engine::GameObject& object) {
        // The target is chosen anew for each tap, because input belongs to the overlay while a
        // video plays and to the scene otherwise.
        engine::EventSystem* events = overlay->InputTarget(engine::EventSystem::FindIn(game.Active()));
        return engine::testing::PointerDriver(*events).TapObject(object);
    }

    // The window offers two creatures of level 3 for a video.
    FreeGameItemUpgradeWindowHandler& OpenUpgradeOffer() {
        auto* window = game.Active().FindObjectOfType<FreeGameItemUpgradeWindowHandler>(true);
        window->OpenWidow(3, 2, [this](int level, int count) { upgrades.emplace_back(level, count); },
                          [this](int level) { declined.push_back(level); });
        Run(1.0f);
        return *window;
    }

    StartupTestGame game;
    // The fixed seed makes the SDK behave alike in each run. It must stay declared before the SDK,
    // whose constructor takes it, since members are built in order of declaration.
    engine::SeededRandom sdkRandom{11};
    engine::SimulatedAds sdk;
    engine::RecordingRenderBackend backend;
    engine::SceneRenderer renderer{&backend};
    std::unique_ptr<SimulatedAdOverlay> overlay;
    std::unique_ptr<engine::FrameLoop> loop;
    std::vector<Upgrade> upgrades;
    std::vector<int> declined;
};

TEST_F(RewardedVideoInTheGame, AVideoWatchedToTheEndGivesTheUpgrade) {
    ASSERT_TRUE(game.IsLoaded());
    FreeGameItemUpgradeWindowHandler& window = OpenUpgradeOffer();
    ASSERT_TRUE(window.VideoButton->ActiveInHierarchy());
    ASSERT_TRUE(Tap(*window.VideoButton));
    Run(StartupTestGame::kFrame * 2);
    ASSERT_TRUE(overlay->IsShowing());

    // Just past the 5 s needed for the reward. The list is still empty because the upgrade is
    // handed over when the video closes, not when the time is reached.
    Run(5.2f);
    EXPECT_TRUE(upgrades.empty());
    ASSERT_TRUE(Tap(*overlay->CloseButton()->GetGameObject()));
    Run(0.5f);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_THAT(upgrades, ElementsAre(Upgrade{3, 2}));
    EXPECT_TRUE(declined.empty());
}

TEST_F(RewardedVideoInTheGame, AVideoClosedEarlyGivesNothing) {
    FreeGameItemUpgradeWindowHandler& window = OpenUpgradeOffer();
    ASSERT_TRUE(Tap(*window.VideoButton));
    // Between the two limits: the close button has appeared at 2 s, but the reward at 5 s is not
    // yet earned.
    Run(2.3f);
    ASSERT_TRUE(Tap(*overlay->CloseButton()->GetGameObject()));
    // Brings the total to 5.3 s, past the reward time, to show that time after closing does not
    // count. Closing early is not a refusal of the offer either, so both lists stay empty.
    Run(3.0f);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_TRUE(upgrades.empty());
    EXPECT_TRUE(declined.empty());
}

// The gift windows' video buttons, each from its main-screen button: a video
// watched to the end pays (the crystals ladder's first step, the doubled daily gift).
TEST_F(RewardedVideoInTheGame, AWatchedVideoPaysTheCrystalsLadderAndTheDoubledDailyGift) {
    auto* buttons = game.Active().FindObjectOfType<MainScreenButtons>(true);
    ASSERT_NE(buttons, nullptr);
    PlayerInfoController& player = game.Main().PlayerInfo();
    // A failed ASSERT in here leaves only this lambda; the test itself goes on with its own
    // checks.
    auto watch = [&](const engine::GameObject& button) {
        ASSERT_TRUE(Tap(button));
        Run(StartupTestGame::kFrame * 2);
        ASSERT_TRUE(overlay->IsShowing());
        Run(5.2f);
        ASSERT_TRUE(Tap(*overlay->CloseButton()->GetGameObject()));
        Run(0.5f);
        EXPECT_FALSE(overlay->IsShowing());
    };

    ASSERT_TRUE(buttons->Object(MainScreenButton::HardCurrencyForAds)->ActiveSelf()) << "shown with an ads SDK";
    ASSERT_TRUE(Tap(*buttons->Object(MainScreenButton::HardCurrencyForAds)));
    Run(0.5f);
    auto* crystals = game.Active().FindObjectOfType<HardCurrencyForAdsWindowHandler>(true);
    ASSERT_TRUE(crystals->IsOpened());
    int before = player.HardCurrency();
    watch(*crystals->ButtonAds->GetGameObject());
    EXPECT_EQ(player.HardCurrency(), before + 1);
    EXPECT_EQ(crystals->CurrentReward(), 2) << "the next video pays 2";
    // The window is closed so that the main screen's daily button can be tapped next.
    crystals->CloseWindow();
    Run(3.0f);  // the SDK loads the next video

    ASSERT_TRUE(Tap(*buttons->Object(MainScreenButton::DailyRewards)));
    Run(0.5f);
    auto* daily = game.Active().FindObjectOfType<DailyRewardsWindow>(true);
    ASSERT_TRUE(daily->IsOpened());
    // Read again because the first video has already raised the balance. Day one gives 2, so the
    // doubled gift adds 4, and taking it through the video uses up the day's gift.
    before = player.HardCurrency();
    watch(*daily->CollectForAdsButton->GetGameObject());
    EXPECT_EQ(player.HardCurrency(), before + 2 * 2) << "day one, doubled";
    EXPECT_FALSE(daily->CanCollect());
}

// The same game and setup, but with an SDK that has no video to offer.
class NoVideoInTheGame : public RewardedVideoInTheGame {
protected:
    NoVideoInTheGame() : RewardedVideoInTheGame(0.0f) {}
};

TEST_F(NoVideoInTheGame, TheDefaultNoAdvertisementMessageAppears) {
    FreeGameItemUpgradeWindowHandler& window = OpenUpgradeOffer();
    ASSERT_TRUE(Tap(*window.VideoButton));
    // Leaves the game time to give up on a video before the message is expected.
    Run(4.5f);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_TRUE(upgrades.empty());
    auto* message = game.Active().FindObjectOfType<InfoMessageWindowHandler>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsOpened());
    ASSERT_NE(message->MessageText, nullptr);
    EXPECT_EQ(message->MessageText->GetText(), message->DefaultText());
}

}  // namespace
}  // namespace game::startuptest
