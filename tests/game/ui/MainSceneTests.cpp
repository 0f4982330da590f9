#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/common/UiLayout.h"
#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/IOfflineEarningsWindow.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "game/ui/SettingsWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::uitest {
namespace {

class MainSceneEndToEnd : public MainSceneTest {
protected:
    // Drags the creature of cell `from` onto the one of cell `to`, as a finger would.
    void Merge(int from, int to) {
        engine::testing::PointerDriver finger(Events());
        GameItem* dropped = grid->ParkingPlatforms.at(from)->ParkedItem();
        ASSERT_NE(dropped, nullptr);
        ASSERT_TRUE(finger.DragObject(*dropped->GetGameObject(), ScreenOf(*grid->ParkingPlatforms.at(to))));
        Step(0.5f);  // fly-out and fly-in
    }
};

TEST_F(MainSceneEndToEnd, AMergeToANewBestLevelOpensTheNewCreatureWindowAndItsButtonClosesIt) {
    BuildMain([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 3; });
    Put(0, 3);
    Put(1, 3);
    Step(0.3f);
    Merge(0, 1);
    ASSERT_EQ(player.MaxGameItemLevelReached(), 4);
    NewMaxLevelGameItemReachedWindowHandler* window = main.NewMaxLevel;
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(window->GameItemLevelOpened(), 4);
    EXPECT_EQ(window->NameText->GetText(), configs.GetGameItemConfigByLevel(4)->Name);

    // The buttons come last; a tap before then lands on the window, not on the board.
    Step(3.0f);
    ASSERT_TRUE(window->CloseButton2->ActiveInHierarchy());
    ASSERT_TRUE(TapObject(window->CloseButton2));
    EXPECT_FALSE(window->IsOpened());

    // A merge to a level reached before opens nothing.
    Put(2, 2);
    Put(3, 2);
    Step(0.3f);
    Merge(2, 3);
    EXPECT_FALSE(window->IsOpened());
}

TEST_F(MainSceneEndToEnd, ALevelUpFromAMergeOpensTheLevelUpWindowAndPaysOnce) {
    const int needed = configs.GetPlayerExpRequiredForLevelUp(3);
    BuildMain([needed](PlayerInfoSaveEntryDtoV2& entry) {
        entry.Level = 3;
        entry.Experience = needed - 1;
        entry.MaxGameItemLevelReached = 5;
    });
    Put(0, 2);
    Put(1, 2);
    Step(0.3f);
    const BigInt moneyBefore = player.GetCurrentMoney();
    const int crystalsBefore = player.HardCurrency();
    const UserLevelsInfoEntryDto& reward = configs.GetPlayerLevelsInfoForLevel(4);

    Merge(0, 1);
    ASSERT_EQ(player.PlayerLevel(), 4);
    LevelUpWindowHandler* window = main.LevelUp;
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(window->LevelText->GetText(), "4");
    BigInt paid = moneyBefore;
    paid.Add(reward.MoneyReward);
    EXPECT_EQ(player.GetCurrentMoney(), paid);
    EXPECT_EQ(player.HardCurrency(), crystalsBefore + reward.HardCurrencyReward);
    EXPECT_EQ(main.Main->GetViews().LevelText->GetText(), "4");

    Step(1.0f);
    ASSERT_TRUE(Tap("MainUiCanvas/PopupWindowsParent/LevelUpWindow/Frame/Body/ClaimButton"));
    EXPECT_FALSE(window->IsOpened());
    Step(1.0f);
    EXPECT_EQ(player.HardCurrency(), crystalsBefore + reward.HardCurrencyReward) << "paid once";
}

TEST_F(MainSceneEndToEnd, TheSideMenuOpensTheSettingsWhoseSwitchesSurviveARestart) {
    BuildMain();
    Step(0.5f);
    ASSERT_TRUE(Tap("MainUiCanvas/SafeArea/SideMenuButton"));
    SideMenuWindowHandler* menu = main.SideMenu;
    EXPECT_TRUE(menu->IsOpened());
    Step(0.4f);
    // Only the settings entry is offered: the other windows do not exist yet.
    EXPECT_TRUE(menu->EntryObject(SideMenuWindowHandler::Entry::Settings)->ActiveSelf());
    EXPECT_FALSE(menu->EntryObject(SideMenuWindowHandler::Entry::DailyRewards)->ActiveSelf());
    ASSERT_TRUE(Tap("MainUiCanvas/PopupWindowsParent/SideMenu/Panel/SettingsButton"));
    Step(0.4f);
    EXPECT_FALSE(menu->IsOpened()) << "the menu slid away";
    ASSERT_TRUE(main.Settings->IsOpened());
    EXPECT_EQ(main.Settings->VersionText->GetText(), "v1.0.0(2026-12-24)");

    ASSERT_TRUE(TapObject(main.Settings->MusicToggle->GetGameObject()));
    ASSERT_TRUE(TapObject(main.Settings->SoundToggle->GetGameObject()));
    EXPECT_FALSE(audio->MusicIsOn());
    EXPECT_FALSE(audio->SfxIsOn());
    ASSERT_TRUE(TapObject(main.Settings->PrivacyPolicyButton));
    EXPECT_EQ(urls.opened, (std::vector<std::string>{"https://skymerge.example/privacy"}));

    Restart();
    EXPECT_FALSE(audio->MusicIsOn());
    EXPECT_FALSE(audio->SfxIsOn());
    ASSERT_TRUE(Tap("MainUiCanvas/SafeArea/SideMenuButton"));
    Step(0.4f);
    ASSERT_TRUE(Tap("MainUiCanvas/PopupWindowsParent/SideMenu/Panel/SettingsButton"));
    Step(0.4f);
    EXPECT_FALSE(main.Settings->MusicToggle->IsOn());
    EXPECT_FALSE(main.Settings->SoundToggle->IsOn());
    // An off switch shows its knob on the left, an on one on the right.
    auto knobSide = [](engine::Toggle* toggle) {
        return UiLayout::RectOf(*toggle->GetGameObject()->GetTransform().Find("Knob")->GetGameObject()).AnchorMin().x;
    };
    EXPECT_EQ(knobSide(main.Settings->MusicToggle), 0.0f);
    ASSERT_TRUE(TapObject(main.Settings->MusicToggle->GetGameObject()));
    EXPECT_TRUE(audio->MusicIsOn());
    Step(0.1f);
    EXPECT_EQ(knobSide(main.Settings->MusicToggle), 1.0f);
    EXPECT_EQ(knobSide(main.Settings->SoundToggle), 0.0f);
}

class OfflineEarningsWindow final : public IOfflineEarningsWindow {
public:
    void OpenWindowPrecalculated(const BigInt& offlineEarnings) override { Offers.push_back(offlineEarnings); }
    std::vector<BigInt> Offers;
};

TEST_F(MainSceneEndToEnd, OnceTheWindowExistsTheFirstFrameOffersTheEarningsOfTheAbsence) {
    OfflineEarningsWindow offline;
    testing::FakeTutorial guide;
    sources.OfflineEarningsWindow = &offline;
    sources.Tutorial = &guide;
    sources.Saves = saves.get();
    BuildMain();
    Put(0, 6);
    Put(1, 7);
    Step(0.5f);
    EXPECT_TRUE(offline.Offers.empty()) << "a fresh save has no time away";

    Restart(engine::TimeSpan::FromHours(2));
    Step(0.1f);
    EXPECT_TRUE(offline.Offers.empty()) << "0.2 s after the first frame";
    Step(0.3f);
    ASSERT_EQ(offline.Offers.size(), 1u);
    EXPECT_GT(offline.Offers.front(), BigInt());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "tutorial completed"));
    EXPECT_TRUE(logs.ContainsSubstring("offline earnings:"));

    // While the tutorial runs there is no offer.
    guide.Finished = false;
    Restart(engine::TimeSpan::FromHours(2));
    Step(0.5f);
    EXPECT_EQ(offline.Offers.size(), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "tut not completed"));
}

// ---------------------------------------------------------------- screenshots

class MainSceneScreenshots : public MainSceneTest {
protected:
    void BusyBoard() {
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 10;
            entry.Experience = 150;
            entry.MaxGameItemLevelReached = 14;
        });
        const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12, 14, 13, 0};
        for (int i = 0; i < 15; ++i)
            if (levels[i] > 0) Put(i, levels[i]);
        player.AddMoneyNoMultipliers(BigInt("25,000K"), false);
        player.AddHardCurrency(137, "test");
        player.AddTier2Currency(BigInt(48));
        Step(1.2f);
    }
    void Expect(const std::string& name, std::size_t minColours = 600) {
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, screen.Width());
        EXPECT_EQ(image->height, screen.Height());
        EXPECT_GT(DistinctColours(*image), minColours);
    }
};

TEST_F(MainSceneScreenshots, TheMainScreenAndItsWindows) {
    BusyBoard();
    Expect("main_screen.png");

    main.SideMenu->OpenWindow();
    Step(0.4f);
    Expect("side_menu.png");
    main.SideMenu->CloseWindow();
    Step(0.4f);

    main.Settings->OpenWindow();
    Step(0.3f);
    Expect("settings.png");
    main.Settings->CloseWindow();

    player.AddExperience(configs.GetPlayerExpRequiredForLevelUp(10));
    Step(0.9f);
    Expect("level_up_splash.png");
    Step(1.5f);  // the crystals' splash has gone
    Expect("level_up.png");
    main.LevelUp->CloseWindow();
    Step(11.0f);  // the crystal stream has landed

    main.NewMaxLevel->OpenWidow(15);
    Step(0.8f);  // the burst as the two become one
    Expect("new_creature_during.png");
    Step(2.65f);
    Expect("new_creature_after.png");
    main.NewMaxLevel->CloseWindow();

    main.FreeUpgrade->OpenWidow(9, 3, [](int, int) {}, [](int) {});
    Step(0.5f);
    Expect("free_upgrade.png");
    Step(1.0f);
    main.FreeUpgrade->CloseWindow();

    main.Main->ShowWarningMessage(WarningMessages::NoFreePlatforms, "");
    Step(0.8f);
    Expect("warning.png");

    Step(2.5f);
    main.Main->ShowSplashForBonusEffect(RewardType::Earnings);
    Step(0.95f);
    Expect("bonus_splash.png");
}

TEST_F(MainSceneScreenshots, ATallPhoneWithANotchCutsNothingOff) {
    screen.SetSize({1080, 2400});
    screen.SetSafeArea({0.0f, 100.0f, 1080.0f, 2400.0f - 100.0f - 140.0f});  // 140 notch on top, 100 bar below
    BusyBoard();
    Step(0.1f);
    Expect("main_screen_1080x2400.png");
    // The display sits below the notch and the menu button inside the screen.
    const auto corners = UiLayout::RectOf(*scene->Find("MainUiCanvas/SafeArea/Hud")).GetWorldCorners();
    const auto* canvas = engine::Canvas::Of(scene->Find("MainUiCanvas"));
    const engine::Vector2 top = canvas->CanvasToScreen({corners[1].x, corners[1].y}, nullptr);
    EXPECT_NEAR(top.y, 140.0f, 1.0f);
    const auto button = UiLayout::RectOf(*main.SideMenuButton).GetWorldCorners();
    const engine::Vector2 right = canvas->CanvasToScreen({button[2].x, button[2].y}, nullptr);
    EXPECT_LE(right.x, 1080.0f);
}

}  // namespace
}  // namespace game::uitest
