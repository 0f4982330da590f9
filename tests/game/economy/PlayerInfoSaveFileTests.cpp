#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/persistence/SaveManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

// The player state through the real save manager and file: what one world
// writes, the next visit (of any world) reads back.
class PlayerInfoSaveFileTest : public ::testing::Test {
protected:
    // One world visit: a fresh save manager and player state, as a scene load builds them.
    struct Visit {
        Visit(PlayerInfoSaveFileTest& test, GameEnvironment world)
            : saves(test.world.NewSaves()),
              player(test.world.Configs(), test.world.clock, test.world.random, world, &saves->OnNeedToSave) {
            test.world.worldProvider.value = world;
            saves->LoadNow([this](GameSaveDtoV2& save) { player.LoadGameData(save); });
        }
        std::unique_ptr<SaveManager> saves;
        PlayerInfoController player;
    };

    GameTestWorld world{EconomyWorldOptions()};
    engine::FakeClock& clock = world.clock;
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
        ASSERT_TRUE(dragons.saves->SaveNow());
    }
    clock.Advance(engine::TimeSpan::FromMinutes(5));
    {
        Visit monsters(*this, GameEnvironment::Monsters);
        EXPECT_EQ(monsters.player.GetCurrentMoney(), BigInt(10000));  // its own purse
        EXPECT_EQ(monsters.player.HardCurrency(), 50);                // shared, and no second gift today
        EXPECT_TRUE(monsters.player.OpenedSkinsWindow);
        ASSERT_TRUE(monsters.saves->SaveNow());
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
