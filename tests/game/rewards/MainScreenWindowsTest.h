#pragma once
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/common/Theme.h"
#include "game/economy/IBoardService.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/economy/PlayerInfoController.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainScreenBuilder.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/testing/FakeVideo.h"
#include "tests/game/testing/GameTestWorld.h"
#include "tests/game/testing/RecordingAudio.h"
#include "tests/game/ui/UiFixture.h"

namespace game::rewardstest {

// The board as the reward windows see it: it counts the bonus boxes asked for.
class CountingBoard final : public IBoardService {
public:
    bool HasFreeSpace() const override { return true; }
    void SpawnNewGameItemByLevel(int, LootBoxTier, bool) override {}
    void SpawnBonusLootBoxes(int count) override { BonusBoxes += count; }
    void AddBackgroundSkinToBoughtList(int) override {}
    void AddPlatformSkinToBoughtList(int) override {}
    int BonusBoxes = 0;
};

// Reward windows over the shared test world: the real player state and save
// manager, the main screen built headless (no art), fakes for the video, the
// sound and the tutorial. A fixture builds its windows under `Popups()` with
// `BuildWindows`, constructs them, then calls `ConstructPlayer`; the player
// comes last because it reports its first values to what is already there.
// Frames go through the world (60 a second).
class MainScreenWindowsTest : public ::testing::Test {
protected:
    MainScreenWindowsTest()
        : player(world.Configs(), world.clock, world.random, GameEnvironment::Dragons, world.Saves()) {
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
        engine::Scene::ActivationBatch batch(world.scene);
        screen = MainScreenBuilder::Build(world.scene, c);
    }

    engine::GameObject& Popups() { return *screen.Main->GetViews().PopupWindowsParent; }

    // Builds in one activation batch, as the game builds a scene.
    void BuildWindows(const std::function<void()>& build) {
        engine::Scene::ActivationBatch batch(world.scene);
        build();
    }

    void ConstructWindows(std::initializer_list<GameWindow*> windows) {
        for (GameWindow* window : windows) window->ConstructWindow(&audio, screen.Main);
    }

    void ConstructPlayer() {
        PlayerInfoCollaborators collaborators;
        collaborators.Board = &board;
        collaborators.MainScreen = screen.Main;
        collaborators.Audio = &audio;
        collaborators.GameItemWindows = screen.ItemWindows;
        collaborators.Tutorial = &tutorial;
        player.Construct(collaborators);
    }

    // The fixture's windows read their part of the record here.
    virtual void LoadWindows(GameSaveDtoV2& save) = 0;

    // Loads the save folder (a new game when empty); `edit` may change the record first.
    void Load(int hardCurrency = 0, std::function<void(GameSaveDtoV2&)> edit = {}) {
        world.Saves().LoadNow([&](GameSaveDtoV2& save) {
            save.GlobalPlayerInfoSaveEntryDto.HardCurrency = hardCurrency;
            save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime = world.clock.LocalNow().AddDays(1);
            if (edit) edit(save);
            player.LoadGameData(save);
            LoadWindows(save);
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
    CountingBoard board;
    MainScreenBuilder::MainScreen screen;
    engine::LogCapture logs;
};

}  // namespace game::rewardstest
