#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Theme.h"
#include "game/economy/IBoardService.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/FlyingBonusUfoHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/rewards/OfflineEarningsWindow.h"
#include "game/rewards/SpeedBoostWindowHandler.h"
#include "game/rewards/TimewarpBoostWindowHandler.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainScreenBuilder.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/testing/FakeTalkingPerson.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/testing/FakeVideo.h"
#include "tests/game/testing/GameTestWorld.h"
#include "tests/game/testing/RecordingAudio.h"
#include "tests/game/ui/UiFixture.h"

namespace game::rewardstest {

// The board as the flying bonus sees it: it counts the bonus boxes asked for.
class CountingBoard final : public IBoardService {
public:
    bool HasFreeSpace() const override { return true; }
    void SpawnNewGameItemByLevel(int, LootBoxTier, bool) override {}
    void SpawnBonusLootBoxes(int count) override { BonusBoxes += count; }
    void AddBackgroundSkinToBoughtList(int) override {}
    void AddPlatformSkinToBoughtList(int) override {}
    int BonusBoxes = 0;
};

// The boost and return windows over the shared test world: the real player
// state and save manager, the main screen built headless (no art), the windows
// under its popup parent, and fakes for the video, the sound and the tutorial.
// Frames go through the world (60 a second); Wait also moves the clock.
class RewardsTest : public ::testing::Test {
protected:
    RewardsTest() : player(world.Configs(), world.clock, world.random, GameEnvironment::Dragons, world.Saves()) {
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
            timeWarps = TimewarpBoostWindowHandler::Build(popups, theme);
            speedBoost = SpeedBoostWindowHandler::Build(popups, theme);
            offline = OfflineEarningsWindow::Build(popups, theme);
            ufoWindow = FlyingBonusUfoWindow::Build(popups, theme);
            ufo = FlyingBonusUfoHandler::Build(*screen.SafeArea, theme);
        }
        for (GameWindow* window : std::initializer_list<GameWindow*>{timeWarps, speedBoost, offline, ufoWindow})
            window->ConstructWindow(&audio, screen.Main);
        timeWarps->Construct(player, &talkingPerson);
        speedBoost->Construct(player, world.clock, &world.Saves(), &video, screen.InfoMessage, timeWarps);
        offline->Construct(player, &video, screen.InfoMessage, &world.Saves());
        ufoWindow->Construct(player, world.random, &video, screen.InfoMessage, nullptr,
                             [this](TutorialSteps) { return ufoTutorialDone; });
        ufo->Construct(world.clock, *ufoWindow, &audio, [this](TutorialSteps) { return ufoTutorialDone; });

        PlayerInfoCollaborators collaborators;
        collaborators.Board = &board;
        collaborators.MainScreen = screen.Main;
        collaborators.Audio = &audio;
        collaborators.GameItemWindows = screen.ItemWindows;
        collaborators.Tutorial = &tutorial;
        player.Construct(collaborators);
    }

    // Loads the save folder (a new game when empty); `edit` may change the record first.
    void Load(int hardCurrency = 0, std::function<void(GameSaveDtoV2&)> edit = {}) {
        world.Saves().LoadNow([&](GameSaveDtoV2& save) {
            save.GlobalPlayerInfoSaveEntryDto.HardCurrency = hardCurrency;
            save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime = world.clock.LocalNow().AddDays(1);
            if (edit) edit(save);
            player.LoadGameData(save);
            speedBoost->LoadGameData(save);
        });
        audio.Sounds.clear();
    }

    void Frames(int count) { world.StepFrames(count); }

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
    testing::FakeTalkingPerson talkingPerson;
    CountingBoard board;
    MainScreenBuilder::MainScreen screen;
    TimewarpBoostWindowHandler* timeWarps = nullptr;
    SpeedBoostWindowHandler* speedBoost = nullptr;
    OfflineEarningsWindow* offline = nullptr;
    FlyingBonusUfoWindow* ufoWindow = nullptr;
    FlyingBonusUfoHandler* ufo = nullptr;
    bool ufoTutorialDone = true;
    engine::LogCapture logs;
};

}  // namespace game::rewardstest
