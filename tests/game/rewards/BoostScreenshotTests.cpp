/*
 * Renders the boost, time warp, offline earnings and flying bonus views one after another and
 * checks each picture's size and variety of colours. Build fills the board, builds the views under
 * their parents and hands them the shared player, clock and saves. The single test then opens each
 * view, steps until it can be pictured, and closes a window before going on to the next.
 */
#include <gtest/gtest.h>

#include "game/rewards/FlyingBonusUfoHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/rewards/MainScreenSpeedBoostRewardIndicator.h"
#include "game/rewards/OfflineEarningsWindow.h"
#include "game/rewards/SpeedBoostWindowHandler.h"
#include "game/rewards/TimewarpBoostWindowHandler.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/ui/MainSceneFixture.h"
#include "tests/game/ui/UiFixture.h"

namespace game::uitest {
namespace {

// The boost and return windows over the real dragon bundle and a busy board,
// rendered headless at 1080 x 1920 (build/<preset>/screenshots; docs/ holds copies).
class BoostScreenshots : public MainSceneTest {
protected:
    void Build() {
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 10;
            entry.Experience = 150;
            entry.MaxGameItemLevelReached = 14;
        });
        const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12, 14, 13, 6};
        // Fifteen items for slots 0 to 14. The highest is 14, matching the best level in the save
        // entry.
        for (int i = 0; i < 15; ++i) Put(i, levels[i]);
        player.AddMoneyNoMultipliers(BigInt("25,000K"), false);
        player.AddHardCurrency(137, "test");
        engine::GameObject& popups = *main.Main->GetViews().PopupWindowsParent;
        {
            // The batch closes with this block, so all five views exist before any of them is
            // constructed.
            engine::Scene::ActivationBatch batch(*scene);
            timeWarps = TimewarpBoostWindowHandler::Build(popups, theme);
            speedBoost = SpeedBoostWindowHandler::Build(popups, theme);
            offline = OfflineEarningsWindow::Build(popups, theme);
            ufoWindow = FlyingBonusUfoWindow::Build(popups, theme);
            ufo = FlyingBonusUfoHandler::Build(*main.FlyingBonusLayer, theme);
        }
        // The list's type is spelled out because the four pointers differ in type and can't be
        // deduced together. The ufo is left out and receives its window through Construct.
        for (GameWindow* window : std::initializer_list<GameWindow*>{timeWarps, speedBoost, offline, ufoWindow})
            window->ConstructWindow(audio, main.Main);
        timeWarps->Construct(player, nullptr);
        speedBoost->Construct(player, clock, saves.get(), &video, main.InfoMessage, timeWarps);
        offline->Construct(player, &video, main.InfoMessage, saves.get());
        ufoWindow->Construct(player, seeded, &video, main.InfoMessage, nullptr, {});
        ufo->Construct(clock, *ufoWindow, audio, {});
        // As the game wires it: the speed boost on its button, with the milestone badge.
        main.Buttons->Attach(MainScreenButton::SpeedBoost, *speedBoost);
        main.Buttons->SpeedBoostRewardIndicator()->AddComponent<MainScreenSpeedBoostRewardIndicator>()->Construct(
            main.Timers, *saves, clock);
        Step(1.2f);
    }
    void Expect(const std::string& name) {
        // A failed ASSERT leaves only this helper, so the test goes on to the remaining pictures.
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 1080);
        EXPECT_EQ(image->height, 1920);
        EXPECT_GT(DistinctColours(*image), 600u);
    }

    FakeVideo video;
    TimewarpBoostWindowHandler* timeWarps = nullptr;
    SpeedBoostWindowHandler* speedBoost = nullptr;
    OfflineEarningsWindow* offline = nullptr;
    FlyingBonusUfoWindow* ufoWindow = nullptr;
    FlyingBonusUfoHandler* ufo = nullptr;
};

TEST_F(BoostScreenshots, TheBoostAndReturnWindows) {
    Build();
    speedBoost->OpenWindow();
    // Three purchases in a row, paid from the crystals added in Build, give the picture boost time
    // to show.
    speedBoost->BuySpeedBoostTimeForHardCurrency();
    speedBoost->BuySpeedBoostTimeForHardCurrency();
    speedBoost->BuySpeedBoostTimeForHardCurrency();
    Step(3.0f);
    Expect("speed_boost.png");

    speedBoost->CloseWindow();
    timeWarps->OpenWindow();
    Step(0.5f);
    Expect("time_warps.png");
    timeWarps->CloseWindow();
    // Gives the closed window time to leave before the next one is pictured.
    Step(3.0f);

    offline->OpenWindowPrecalculated(BigInt("3,450K"));
    Step(2.6f);
    Expect("offline_earnings.png");
    offline->CloseWindow();
    Step(3.0f);

    // Seeding again right before the opening starts the draws from a fixed point, however many
    // were made earlier.
    seeded = engine::SeededRandom{5};
    ufoWindow->OpenWindow();
    Step(0.5f);
    Expect("flying_bonus.png");
    ufoWindow->CloseWindow();
    Step(1.0f);

    ufo->BonusShow();
    Step(4.0f);
    Expect("flying_bonus_ufo.png");
}

}  // namespace
}  // namespace game::uitest
