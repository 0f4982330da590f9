/*
 * Plays whole runs of the game through StartupTestGame and checks what the next run or the next
 * world finds in the save. One StartupTestGame keeps one data folder, so a second Launch() reads
 * what the run before it left there. Quit() destroys the scopes behind Main(), so values needed
 * later are copied out first. The second case follows the privacy policy's address from the
 * fixture's fields to the opener.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FakeUrlOpener.h"
#include "game/startup/MapWindowHandler.h"
#include "game/ui/SettingsWindowHandler.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// The trailing space is part of the path: adding "Monsters/Image" gives an object named "Island
// Monsters" with the child "Image".
constexpr const char* kIsland = "MainUiCanvas/PopupWindowsParent/MapWindow/Frame/Island ";

// Whole runs of the game as a player has them: start, play, close, start again, change worlds.
TEST(StartupEndToEnd, ProgressSurvivesARestartAndEachWorldKeepsItsOwn) {
    StartupTestGame game;
    ASSERT_FALSE(std::filesystem::exists(game.SaveFile()));
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons);
    const BigInt startMoney = game.Main().PlayerInfo().GetCurrentMoney();

    // Some play, then the window is closed.
    game.Main().PlayerInfo().AddMoneyNoMultipliers(BigInt(12345), false);
    game.Main().PlayerInfo().UpdateMaxGameItemLevelReached(7);
    game.Step(30);
    // Read after the 30 frames, half a second of game time, so whatever they earned counts in the
    // amount the save must bring back.
    const BigInt dragonsMoney = game.Main().PlayerInfo().GetCurrentMoney();
    game.Quit();
    ASSERT_TRUE(std::filesystem::exists(game.SaveFile()));

    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons) << "every run starts in Dragons";
    EXPECT_EQ(game.Main().PlayerInfo().GetCurrentMoney(), dragonsMoney);
    EXPECT_EQ(game.Main().PlayerInfo().MaxGameItemLevelReached(), 7);

    // A later session: the tutorial is over and Dragons has reached level 30, which opens Monsters on the map.
    const auto tutorialDone = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
    // The list is read while Main() still exists, and the file is edited only after Quit(), so the
    // closing run cannot write over the edit.
    game.Quit();
    game.EditSave([&](nlohmann::ordered_json& save) {
        save["TutorialV2StepsList"] = tutorialDone;
        for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
            if (entry["GameEnvironment"] == "Dragons") entry["MaxGameItemLevelReached"] = 30;
    });
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(game.Main().Tutorial().AllTutorialsFinished());
    game.Step(60);
    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    ASSERT_TRUE(game.Tap(std::string(kIsland) + "Monsters/Image"));
    // RunUntilLoaded() returns at once while the old world still counts as loaded, so this relies
    // on the tap having started the load; the World() check exposes a tap that changed nothing.
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Monsters);
    EXPECT_EQ(game.Main().PlayerInfo().GetCurrentMoney(), startMoney) << "Monsters starts with its own money";
    EXPECT_EQ(game.Main().PlayerInfo().MaxGameItemLevelReached(), 1) << "and its own best level";
    game.Main().PlayerInfo().AddMoneyNoMultipliers(BigInt(500), false);
    // Taken before the next 60 frames, so the last check also demands that they earn nothing.
    const BigInt monstersMoney = game.Main().PlayerInfo().GetCurrentMoney();
    game.Step(60);

    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    ASSERT_TRUE(game.Tap(std::string(kIsland) + "Dragons/Image"));
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons);
    EXPECT_EQ(game.Main().PlayerInfo().GetCurrentMoney(), dragonsMoney);
    EXPECT_EQ(game.Main().PlayerInfo().MaxGameItemLevelReached(), 30);
    game.Step(60);

    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    ASSERT_TRUE(game.Tap(std::string(kIsland) + "Monsters/Image"));
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().PlayerInfo().GetCurrentMoney(), monstersMoney);
}

// The settings window of the running game reaches the app's web-page opener with the
// address from the settings; without them its button stays hidden.
TEST(StartupEndToEnd, TheSettingsWindowOpensThePrivacyPolicyOfTheSettings) {
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "opener and address given" : "nothing given");
        StartupTestGame game;
        engine::FakeUrlOpener opener;
        if (given) {
            // Set before Launch(), which copies these fields into the services it builds the
            // project scope from.
            game.urlOpener = &opener;
            game.privacyPolicyUrl = "https://skymerge.example/privacy";
        }
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        auto* settings = game.Active().FindObjectOfType<SettingsWindowHandler>(true);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->PrivacyPolicyButton->ActiveSelf(), given);
        if (!given) continue;
        settings->OpenPrivacyPolicy();
        // Comparing the whole list also shows that one call opens the page just once.
        EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://skymerge.example/privacy"}));
    }
}

}  // namespace
}  // namespace game::startuptest
