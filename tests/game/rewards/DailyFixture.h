#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/IBoardService.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/CurrencyExchangeWindowHandler.h"
#include "game/rewards/DailyRewardsAttentionHandler.h"
#include "game/rewards/DailyRewardsWindow.h"
#include "game/rewards/FreeGoldTimedAttentionHandler.h"
#include "game/rewards/FreeGoldTimedWindow.h"
#include "game/rewards/HardCurrencyForAdsWindowHandler.h"
#include "game/rewards/LuckySpinWindow.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainScreenBuilder.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/testing/FakeVideo.h"
#include "tests/game/testing/GameTestWorld.h"
#include "tests/game/testing/RecordingAudio.h"
#include "tests/game/ui/UiFixture.h"

namespace game::dailytest {

// The board as the wheel sees it: it counts the bonus boxes asked for.
class CountingBoard final : public IBoardService {
public:
    bool HasFreeSpace() const override { return true; }
    void SpawnNewGameItemByLevel(int, LootBoxTier, bool) override {}
    void SpawnBonusLootBoxes(int count) override { BonusBoxes += count; }
    void AddBackgroundSkinToBoughtList(int) override {}
    void AddPlatformSkinToBoughtList(int) override {}
    int BonusBoxes = 0;
};

// The timed gifts and trading windows over the shared test world: the real
// player state and save manager, the main screen built headless, the windows
// under its popup parent, fakes for the video and the sound. The world's
// device runs at +02:00 unless a test moves it (SetLocal).
class DailyTest : public ::testing::Test {
protected:
    DailyTest() : player(world.Configs(), world.clock, world.random, GameEnvironment::Dragons, world.Saves()) {
        theme = Theme::Make(nullptr, nullptr, nullptr, &uitest::EnglishTerms());
        MainScreenBuilder::Collaborators c;
        c.PlayerInfo = &player;
        c.Configs = &world.Configs();
        c.Look = &theme;
        c.Audio = &audio;
        c.Random = &world.random;
        c.Clock = &world.clock;
        c.Video = &video;
        c.Sources.Tutorial = &tutorial;
        {
            engine::Scene::ActivationBatch batch(world.scene);
            screen = MainScreenBuilder::Build(world.scene, c);
            engine::GameObject& popups = *screen.Main->GetViews().PopupWindowsParent;
            daily = DailyRewardsWindow::Build(popups, theme);
            freeGold = FreeGoldTimedWindow::Build(popups, theme);
            wheel = LuckySpinWindow::Build(popups, theme);
            exchange = CurrencyExchangeWindowHandler::Build(popups, theme);
            hardForAds = HardCurrencyForAdsWindowHandler::Build(popups, theme);
            dailyBadge = UiLayout::Box(*screen.SafeArea, "DailyBadge", 0.0f, 0.0f, 40.0f, 40.0f);
            freeGoldButton = UiLayout::Box(*screen.SafeArea, "FreeGoldButtonForTest", 0.0f, 0.0f, 140.0f, 140.0f);
            freeGoldBadge = UiLayout::Box(*freeGoldButton, "AttentionBadge", 0.0f, 0.0f, 40.0f, 40.0f);
            dailyBadgeHandler = screen.SafeArea->AddComponent<DailyRewardsAttentionHandler>();
            freeGoldBadgeHandler = FreeGoldTimedAttentionHandler::Build(*freeGoldButton, theme);
        }
        for (GameWindow* window : std::initializer_list<GameWindow*>{daily, freeGold, wheel, exchange, hardForAds})
            window->ConstructWindow(&audio, screen.Main);
        daily->Construct(player, world.clock, &world.Saves(), &video, screen.InfoMessage);
        freeGold->Construct(player, world.clock, &world.Saves());
        wheel->Construct(player, world.clock, world.random, &world.Saves(), &video, screen.InfoMessage, nullptr);
        exchange->Construct(player);
        hardForAds->Construct(player, world.clock, video, screen.InfoMessage);
        dailyBadgeHandler->Construct(*daily, dailyBadge, [] { return true; });
        freeGoldBadgeHandler->Construct(*freeGold, freeGoldBadge, screen.Timers, [] { return true; });

        PlayerInfoCollaborators collaborators;
        collaborators.Board = &board;
        collaborators.MainScreen = screen.Main;
        collaborators.Audio = &audio;
        collaborators.GameItemWindows = screen.ItemWindows;
        collaborators.Tutorial = &tutorial;
        player.Construct(collaborators);
    }

    // The device's clock reads this local time at this offset.
    void SetLocal(int year, int month, int day, int hour, int minute, engine::TimeSpan offset) {
        world.clock.SetLocalOffset(offset);
        world.clock.SetUtcNow(engine::DateTimeOffset(year, month, day, hour, minute, 0, offset));
    }

    // Loads the save folder (a new game when empty); `edit` may change the record first.
    void Load(int hardCurrency = 0, std::function<void(GameSaveDtoV2&)> edit = {}) {
        world.Saves().LoadNow([&](GameSaveDtoV2& save) {
            save.GlobalPlayerInfoSaveEntryDto.HardCurrency = hardCurrency;
            save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime = world.clock.LocalNow().AddDays(1);
            if (edit) edit(save);
            player.LoadGameData(save);
            daily->LoadGameData(save);
            freeGold->LoadGameData(save);
        });
        audio.Sounds.clear();
    }

    void Frames(int count) { world.StepFrames(count); }
    void Advance(engine::TimeSpan span) { world.clock.Advance(span); }

    int Count(SoundId sound) const {
        return static_cast<int>(std::count(audio.Sounds.begin(), audio.Sounds.end(), sound));
    }
    bool NoAdsMessageShown() const { return screen.InfoMessage->IsOpened(); }

    testing::GameTestWorld world;
    PlayerInfoController player;
    Theme theme;
    testing::RecordingAudio audio;
    testing::FakeVideo video;
    testing::FakeTutorial tutorial;
    CountingBoard board;
    MainScreenBuilder::MainScreen screen;
    DailyRewardsWindow* daily = nullptr;
    FreeGoldTimedWindow* freeGold = nullptr;
    LuckySpinWindow* wheel = nullptr;
    CurrencyExchangeWindowHandler* exchange = nullptr;
    HardCurrencyForAdsWindowHandler* hardForAds = nullptr;
    engine::GameObject* dailyBadge = nullptr;
    engine::GameObject* freeGoldButton = nullptr;
    engine::GameObject* freeGoldBadge = nullptr;
    DailyRewardsAttentionHandler* dailyBadgeHandler = nullptr;
    FreeGoldTimedAttentionHandler* freeGoldBadgeHandler = nullptr;
    engine::LogCapture logs;
};

}  // namespace game::dailytest
