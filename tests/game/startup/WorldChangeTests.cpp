#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/MemoryNotifications.h"
#include "engine/platform/RecordingAnalytics.h"
#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/NotificationManager.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using ::testing::ElementsAreArray;

// The levels of the creatures on the open world's board, lowest first.
std::vector<int> BoardLevels(StartupTestGame& game) {
    std::vector<int> levels;
    for (const GameItem* item : game.Main().Grid()->GameItems()) levels.push_back(item->GetLevel());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A world change as the map makes it: save, then load the other world.
void ChangeWorld(StartupTestGame& game, GameEnvironment world) {
    game.Main().Save().SaveNow();
    game.Loader().LoadEnvironment(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_EQ(game.Main().World(), world);
}

// Steps until the open world's scope has ended and the next has not begun.
bool RunUntilBetweenWorlds(StartupTestGame& game, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && game.project->MainScene(); ++i) game.Step();
    return game.project->MainScene() == nullptr;
}

// A player past the tutorial, so that nothing but the test puts creatures on the board.
void LaunchPastTheTutorial(StartupTestGame& game) {
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    const auto tutorialDone = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
    game.Quit();
    game.EditSave([&](nlohmann::ordered_json& save) { save["TutorialV2StepsList"] = tutorialDone; });
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
}

TEST(WorldChange, EachWorldShowsItsOwnCreatures) {
    StartupTestGame game;
    ASSERT_NO_FATAL_FAILURE(LaunchPastTheTutorial(game));
    GridController& dragonsBoard = *game.Main().Grid();
    for (int level : {4, 6}) ASSERT_TRUE(dragonsBoard.SpawnGameItem(level, LootBoxTier::None, false));
    const std::vector<int> dragons = BoardLevels(game);

    ASSERT_NO_FATAL_FAILURE(ChangeWorld(game, GameEnvironment::Monsters));
    EXPECT_THAT(BoardLevels(game), ::testing::Not(::testing::Contains(6))) << "Dragons' creatures stayed home";
    ASSERT_TRUE(game.Main().Grid()->SpawnGameItem(2, LootBoxTier::None, false));
    const std::vector<int> monsters = BoardLevels(game);
    ASSERT_NE(monsters, dragons);

    ASSERT_NO_FATAL_FAILURE(ChangeWorld(game, GameEnvironment::Dragons));
    EXPECT_THAT(BoardLevels(game), ElementsAreArray(dragons));
    ASSERT_NO_FATAL_FAILURE(ChangeWorld(game, GameEnvironment::Monsters));
    EXPECT_THAT(BoardLevels(game), ElementsAreArray(monsters));
}

// Analytics and the notifications live for the run; the world's player state and
// save end with its scope, and must not be reached after it.
TEST(WorldChange, TheRunsServicesLetGoOfTheWorldThatClosed) {
    StartupTestGame game;
    engine::RecordingAnalytics analytics;
    engine::MemoryNotifications notifications(game.clock);
    game.analytics = &analytics;
    game.notifications = &notifications;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    NotificationManager& reminders = *game.project->Notifications();
    AnalyticsManager& reports = *game.project->Analytics();
    ASSERT_TRUE(reminders.GameWorldIsInited());
    ASSERT_TRUE(reports.IsInitialized());
    const size_t scheduled = notifications.Scheduled().size();

    game.Main().Save().SaveNow();
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    ASSERT_TRUE(RunUntilBetweenWorlds(game));
    EXPECT_FALSE(reminders.GameWorldIsInited());
    EXPECT_FALSE(reports.IsInitialized());
    reminders.CreateNotifications();
    EXPECT_EQ(notifications.Scheduled().size(), scheduled) << "nothing is computed from the closed world's save";
    reports.SendLevelUp(4);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "na_level_4") << "the closed world's prefix is gone";
    EXPECT_EQ(analytics.events.back().params.at("max_item_level"), "0");

    // The next world is handed over again.
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_TRUE(reminders.GameWorldIsInited());
    game.Main().PlayerInfo().OnLevelUp.Raise(5);
    EXPECT_EQ(analytics.events.back().name, "mm_level_5");
}

// The app's --fps holds after a world has loaded and after a world change.
TEST(WorldChange, TheAppsFrameRateHoldsAfterEachLoad) {
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        StartupTestGame game;
        game.targetFrameRate = fps;
        game.display.SetTargetFrameRate(fps);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(game.display.TargetFrameRate(), fps);
        ASSERT_NO_FATAL_FAILURE(ChangeWorld(game, GameEnvironment::Monsters));
        EXPECT_EQ(game.display.TargetFrameRate(), fps);
    }
}

}  // namespace
}  // namespace game::startuptest
