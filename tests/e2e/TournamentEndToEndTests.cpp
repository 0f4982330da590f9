/*
 * Checks that a finished tournament week pays its reward once, even when the game dies before the
 * reward window is closed, and that a new week then begins. The fixture builds the past on disk:
 * it launches to get a save, quits, edits the player's progress and writes a ranking file for the
 * week before. The first launch of the test settles that week, and the launch after the abrupt end
 * must find nothing left to pay. Memory and disk are checked separately, since only what is on
 * disk outlives the kill.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/competitions/TournamentPlayerPanelHandler.h"
#include "game/competitions/TournamentRewardWindowHandler.h"
#include "game/competitions/TournamentWindowHandler.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using PanelState = TournamentPlayerPanelHandler::TournamentPlayerPanelState;

// A player past the tutorial comes back on Monday 1 January 2024 with last
// week's tournament on disk: opponent i of it earned (10000 - i) a second all
// week, and the player's 6,044M of money earned put them eighth (100 crystals).
class TournamentEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        game.EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            save["GlobalPlayerInfoSaveEntryDto"]["MoneyEarnedAllTimeGlobal"] = "6,044M";
            // Taken from the file while it is edited, so it holds the balance before any reward.
            crystalsBefore = save["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"].get<int>();
            // A player who has met the tournament: its button shows from a best creature of level 7.
            for (auto& player : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
                player["MaxGameItemLevelReached"] = 7;
        });
        PutLastWeek();
    }

    std::filesystem::path RankingFile() const { return game.folder.Path() / "Data" / "RankingInfo.bin"; }
    void PutLastWeek() const {
        nlohmann::ordered_json table = nlohmann::ordered_json::array();
        // A week has 604,800 seconds. Opponent 6 earns 9994 a second, 6,044,371,200 in all, and
        // opponent 7 earns 9993, or 6,043,766,400. The player's 6,044,000,000 falls between them,
        // behind opponents 0 to 6, which makes eighth place.
        for (int i = 0; i < 9999; ++i)
            table.push_back({{"Name", "BOT" + std::to_string(i)},
                             {"EarningsPerSecond", std::to_string(10000 - i)},
                             {"EarningsGrowthPerDay", "0"}});
        // With zero money at the start of the week, the player's whole all-time sum counts as
        // earned in it.
        const nlohmann::ordered_json week = {{"TourneyStartDate", "2023-12-25T00:00:01+00:00"},
                                             {"TourneyStartGameItemLevel", 12},
                                             {"MoneyEarnedAtTheStartOfTourney", "0"},
                                             {"RankingTableDtos", table}};
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the next launch reads it.
        std::ofstream(RankingFile(), std::ios::binary | std::ios::trunc) << week.dump();
    }
    // Parses the file anew at each call, so it shows what has reached the disk and not what the
    // game holds in memory.
    nlohmann::ordered_json Saved() const {
        std::ifstream in(game.SaveFile(), std::ios::binary);
        return nlohmann::ordered_json::parse(in);
    }
    int SavedCrystals() const { return Saved()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"].get<int>(); }
    std::string RankingStart() const {
        std::ifstream in(RankingFile(), std::ios::binary);
        return nlohmann::ordered_json::parse(in)["TourneyStartDate"].get<std::string>();
    }
    template <class T>
    T* Find() const {
        return game.Active().FindObjectOfType<T>(true);
    }

    StartupTestGame game;
    int crystalsBefore = 0;
};

TEST_F(TournamentEndToEnd, TheRewardIsPaidOnceEvenWhenTheGameIsKilledWithItsWindowOpen) {
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(5);

    auto* reward = Find<TournamentRewardWindowHandler>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->IsOpened());
    EXPECT_EQ(reward->RankText->GetText(), "8");
    EXPECT_EQ(reward->HardCurrencyRewardText->GetText(), "+100");
    EXPECT_EQ(game.Main().PlayerInfo().HardCurrency(), crystalsBefore + 100) << "credited before any close";
    EXPECT_EQ(SavedCrystals(), crystalsBefore + 100) << "and on disk while the window is open";
    // The date has moved on seven days. Had the crystals been saved with the old week still in
    // this file, the next launch would find the same week to settle again.
    EXPECT_EQ(RankingStart(), "2024-01-01T00:00:01+00:00");

    game.End();  // killed: no quit, no autosave

    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(5);
    EXPECT_EQ(game.Main().PlayerInfo().HardCurrency(), crystalsBefore + 100) << "once";
    // Looked up again because the earlier pointer belongs to the game that was ended.
    reward = Find<TournamentRewardWindowHandler>();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->IsOpened());

    // The new week, from the main screen's tournament button.
    auto* buttons = Find<MainScreenButtons>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_TRUE(buttons->Object(MainScreenButton::Tournament)->ActiveSelf());
    EXPECT_EQ(buttons->TournamentPlaceText()->GetText(), "9999") << "a new week: below every opponent";
    ASSERT_TRUE(game.Pointer().TapObject(*buttons->Object(MainScreenButton::Tournament)));
    game.Step(10);
    auto* window = Find<TournamentWindowHandler>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpened());
    // Searching backwards from position 0 can match only at the start, so a result other than 0
    // means the name does not begin with BOT, as all of last week's names did.
    EXPECT_NE(window->Row(0)->PlayerName->GetText().rfind("BOT", 0), 0u) << "new opponents";
    EXPECT_EQ(window->Row(0)->State(), PanelState::Opponent);
    EXPECT_EQ(window->CurrentPlayerPanel->State(), PanelState::Self) << "the player's row, highlighted";
    EXPECT_EQ(window->CurrentPlayerPanel->Place->GetText(), "9999+");
    EXPECT_EQ(window->CurrentPlayerPanel->PlayerName->GetText(), "YOU");
}

}  // namespace
}  // namespace game::startuptest
