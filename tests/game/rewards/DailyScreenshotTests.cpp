/*
 * Photographs five reward windows over the built main scene and checks that each image has the
 * right size and is not blank. BuildWithWindows creates the windows, hands them their
 * collaborators and loads a prepared save, so it has to run before a window is opened. The test
 * then opens one window at a time, steps the scene, takes the picture and closes the window before
 * the next one opens.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "game/rewards/CurrencyExchangeWindowHandler.h"
#include "game/rewards/DailyRewardsWindow.h"
#include "game/rewards/FreeGoldTimedWindow.h"
#include "game/rewards/HardCurrencyForAdsWindowHandler.h"
#include "game/rewards/LuckySpinWindow.h"
#include "tests/game/ui/MainSceneFixture.h"
#include "tests/game/testing/FakeVideo.h"
#include "tests/game/ui/UiFixture.h"

namespace game::dailytest {
namespace {

// Each window of the timed gifts over the real dragon bundle at 1080 x 1920,
// written to the screenshot folder (docs/ shows copies of them).
class DailyScreenshots : public uitest::MainSceneTest {
protected:
    void BuildWithWindows() {
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 6;
            entry.MaxGameItemLevelReached = 8;
        });
        {
            // The inner braces end the batch before ConstructWindow and Construct are called on
            // the finished windows.
            engine::Scene::ActivationBatch batch(*scene);
            engine::GameObject& popups = *main.Main->GetViews().PopupWindowsParent;
            daily = DailyRewardsWindow::Build(popups, theme);
            freeGold = FreeGoldTimedWindow::Build(popups, theme);
            wheel = LuckySpinWindow::Build(popups, theme);
            exchange = CurrencyExchangeWindowHandler::Build(popups, theme);
            hardForAds = HardCurrencyForAdsWindowHandler::Build(popups, theme);
        }
        for (GameWindow* window : std::initializer_list<GameWindow*>{daily, freeGold, wheel, exchange, hardForAds})
            window->ConstructWindow(audio, main.Main);
        daily->Construct(player, clock, saves.get(), &video, main.InfoMessage);
        freeGold->Construct(player, clock, saves.get());
        wheel->Construct(player, clock, seeded, saves.get(), &video, main.InfoMessage, nullptr);
        exchange->Construct(player);
        hardForAds->Construct(player, clock, video, main.InfoMessage);
        // The record is changed before LoadGameData reads it: the daily reward has been due for
        // two hours, while the free gold still has four minutes to wait.
        GameSaveDtoV2& save = *saves->GetLatestSaveFile();
        save.DailyRewardsSaveEntryDto.CurrentDayOfRewards = 3;
        save.DailyRewardsSaveEntryDto.NextDailyRewardAvailableTime = clock.LocalNow().AddHours(-2);
        save.GlobalPlayerInfoSaveEntryDto.NextFreeGoldAvailableTime = clock.LocalNow().AddMinutes(4);
        daily->LoadGameData(save);
        freeGold->LoadGameData(save);
        player.AddMoneyNoMultipliers(BigInt("250,000"), false);
        player.AddHardCurrency(42, "test");
        player.AddIncome(BigInt(1500));
        Step(1.0f);
    }
    void Expect(const std::string& name) {
        // A failed ASSERT returns from this helper only, so a missing picture does not keep the
        // later windows from being captured.
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 1080);
        EXPECT_EQ(image->height, 1920);
        // A blank or single-colour frame of the right size would pass the two checks above but not
        // this one.
        EXPECT_GT(DistinctColours(*image), 600u);
    }

    testing::FakeVideo video;
    // These stay null until BuildWithWindows has run.
    DailyRewardsWindow* daily = nullptr;
    FreeGoldTimedWindow* freeGold = nullptr;
    LuckySpinWindow* wheel = nullptr;
    CurrencyExchangeWindowHandler* exchange = nullptr;
    HardCurrencyForAdsWindowHandler* hardForAds = nullptr;
};

TEST_F(DailyScreenshots, EachWindowAndTheWheelMidTurn) {
    BuildWithWindows();
    daily->OpenWindow();
    Step(0.5f);
    Expect("daily_rewards.png");
    daily->CloseWindow();

    freeGold->OpenWindow();
    Step(0.5f);
    Expect("free_gold.png");
    freeGold->CloseWindow();

    wheel->OpenWindow();
    Step(0.5f);
    Expect("lucky_wheel.png");
    wheel->BuyForHardCurrency();
    Step(1.2f);
    Expect("lucky_wheel_turning.png");
    // With the 1.2 s before the picture this makes 8.2 s, longer than the 7.5 s after which the
    // wheel tests expect a turn to be over.
    Step(7.0f);
    wheel->CloseWindow();

    exchange->OpenWindow();
    // 12 units cost 120,000 at 10,000 each, which the 250,000 added during set-up covers.
    exchange->InputAmount->SetText("12");
    Step(0.5f);
    Expect("currency_exchange.png");
    exchange->CloseWindow();

    hardForAds->OpenWindow();
    // Three finished videos pay 1, 2 and 3, so the picture shows the ladder at its fourth step.
    for (int i = 0; i < 3; ++i) {
        hardForAds->GiveHardCurrencyForAds();
        video.Answer(AdShowResult::Finished);
    }
    Step(3.0f);
    Expect("hard_currency_for_ads.png");
}

}  // namespace
}  // namespace game::dailytest
