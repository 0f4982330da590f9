#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/startup/GameManager.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// The start of a world as the game manager runs it: the services hear of the
// world, the save is read into each of them in a fixed order (the player state
// needs the tutorial's progress, the board the player's level), then the game shows.
TEST(GameManagerStart, LoadsTheSaveIntoEachServiceInItsOrderThenShowsTheGame) {
    GameTestWorld world;
    FolderTextSource shipped(std::string(PROJECT_SOURCE_ROOT) + "/content/dragons");
    ConfigsManager configs(shipped);
    ASSERT_TRUE(configs.IsConfigsLoaded());

    auto step = [&world](const char* name) { return [&world, name] { world.journal.Note(name); }; };
    auto saveStep = [&world](const char* name) { return [&world, name](GameSaveDtoV2&) { world.journal.Note(name); }; };
    GameManager::Collaborators c;
    c.clock = &world.clock;
    c.configs = &configs;
    c.saveManager = &world.Saves();
    c.notWorldReady = step("notifications: world not ready");
    c.beforeFirstFrame = step("analytics: player");
    c.initAtlases = step("atlases");
    c.load.tutorial = saveStep("tutorial");
    c.load.playerInfo = saveStep("player");
    c.load.board = saveStep("board");
    c.load.audio = saveStep("audio");
    c.load.tournament = step("tournament");
    c.load.dailyRewards = saveStep("daily rewards");
    c.load.freeGold = saveStep("free gold");
    c.load.speedBoost = saveStep("speed boost");
    c.load.notificationsReady = step("notifications: world ready");
    c.scheduleNotifications = step("notifications: schedule");

    auto* game = world.scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
    game->Construct(std::move(c));
    world.StepFrames(3);

    EXPECT_TRUE(game->IsGameLoaded());
    EXPECT_THAT(world.journal.Lines(),
                ElementsAre("notifications: world not ready", "analytics: player", "atlases", "tutorial", "player",
                            "board", "audio", "tournament", "daily rewards", "free gold", "speed boost",
                            "notifications: world ready", "notifications: schedule"));
}

}  // namespace
}  // namespace game::testing
