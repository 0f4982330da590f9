#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/PosixFileSystem.h"
#include "game/persistence/SaveManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

class CurrentWorld final : public ICurrentGameEnvironmentProvider {
public:
    GameEnvironment World = GameEnvironment::Dragons;
    GameEnvironment CurrentGameEnvironment() const override { return World; }
};

class NoTutorial final : public ICompletedTutorialListProvider {
public:
    std::vector<TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const override { return {}; }
};

// The player state through the real save manager and file: what one world
// writes, the next visit (of any world) reads back.
class PlayerInfoSaveFileTest : public ::testing::Test {
protected:
    PlayerInfoSaveFileTest() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("economy-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    ~PlayerInfoSaveFileTest() override { std::filesystem::remove_all(folder); }

    // One world visit: a fresh save manager and player state, as a scene load builds them.
    struct Visit {
        Visit(PlayerInfoSaveFileTest& test, GameEnvironment world)
            : saves(FixtureConfigs(), test.worldProvider, test.tutorial, [](auto&, auto) {}, test.clock, test.fileSystem,
                    test.folder),
              player(FixtureConfigs(), test.clock, test.random, world, &saves.OnNeedToSave) {
            test.worldProvider.World = world;
            saves.LoadNow([this](GameSaveDtoV2& save) { player.LoadGameData(save); });
        }
        SaveManager saves;
        PlayerInfoController player;
    };

    std::filesystem::path folder;
    engine::PosixFileSystem fileSystem;
    engine::FakeClock clock{TestNow()};
    engine::SeededRandom random{3};
    CurrentWorld worldProvider;
    NoTutorial tutorial;
};

TEST_F(PlayerInfoSaveFileTest, WhatOneVisitSavesTheNextVisitsRead) {
    {
        Visit dragons(*this, GameEnvironment::Dragons);
        ASSERT_TRUE(dragons.player.IsInitialized());
        EXPECT_EQ(dragons.player.GetCurrentMoney(), BigInt(10000));  // a new save's purse
        EXPECT_EQ(dragons.player.HardCurrency(), 30);               // the first daily gift
        EXPECT_EQ(dragons.player.CurrentGameItemPricesByLevel().size(), 20u);
        dragons.player.AddMoneyNoMultipliers(BigInt(5000), false);
        dragons.player.AddHardCurrency(20, "quest_reward");
        dragons.player.OpenedSkinsWindow = true;
        ASSERT_TRUE(dragons.saves.SaveNow());
    }
    clock.Advance(engine::TimeSpan::FromMinutes(5));
    {
        Visit monsters(*this, GameEnvironment::Monsters);
        EXPECT_EQ(monsters.player.GetCurrentMoney(), BigInt(10000));  // its own purse
        EXPECT_EQ(monsters.player.HardCurrency(), 50);                // shared, and no second gift today
        EXPECT_TRUE(monsters.player.OpenedSkinsWindow);
        ASSERT_TRUE(monsters.saves.SaveNow());
    }
    clock.Advance(engine::TimeSpan::FromMinutes(5));
    {
        Visit dragons(*this, GameEnvironment::Dragons);
        EXPECT_EQ(dragons.player.GetCurrentMoney(), BigInt(15000));
        EXPECT_EQ(dragons.player.HardCurrency(), 50);
        EXPECT_TRUE(dragons.player.OpenedSkinsWindow);
    }
}

}  // namespace
}  // namespace game::testing
