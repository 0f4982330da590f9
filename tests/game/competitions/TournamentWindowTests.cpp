/*
 * Checks what the tournament's ranking window and reward window show for a given standing. The
 * fixture builds the main scene, hangs both windows under its popups and connects them to a
 * ranking service that has loaded its data. Most tests give the player a chosen place by setting
 * their earnings, open a window and compare the texts and states of its rows with the service's
 * table. The clock drives the opponents' scores while scene time drives scrolling and the limit on
 * re-scoring, so tests move the two separately. The last suite renders both windows to pictures.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/competitions/RankingTableManager.h"
#include "game/competitions/TournamentPlayerPanelHandler.h"
#include "game/competitions/TournamentRewardWindowHandler.h"
#include "game/competitions/TournamentWindowHandler.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::tournamenttest {
namespace {

using engine::LogLevel;
using PanelState = TournamentPlayerPanelHandler::TournamentPlayerPanelState;

// The main scene with the tournament's two windows under its popups and the service over the test folder.
class TournamentWindows : public uitest::MainSceneTest {
protected:
    // The order matters: the windows need the scene's popup parent, the service needs the reward
    // window, and the ranking window needs the service. Loading comes last, when everything it may
    // use is connected.
    void SetUp() override {
        BuildMain();
        engine::GameObject& popups = *main.Main->GetViews().PopupWindowsParent;
        window = TournamentWindowHandler::Build(popups, theme);
        window->ConstructWindow(audio, main.Main);
        reward = TournamentRewardWindowHandler::Build(popups, theme);
        reward->ConstructWindow(audio, main.Main);
        // These are pointers to objects the fixture keeps, so they must outlive the service. It is
        // a member of the derived class and is therefore destroyed before the members of the base
        // class.
        RankingTableManager::Collaborators c;
        c.PlayerInfo = &player;
        c.Configs = &configs;
        c.Saves = saves.get();
        c.Clock = &clock;
        c.Random = &seeded;
        c.Time = &scene->GetTime();
        c.FileSystem = &files;
        c.PersistentDataPath = folder.Path();
        tournament = std::make_unique<RankingTableManager>(std::move(c));
        tournament->Construct(reward);
        window->Construct(*tournament, &clock);
        tournament->LoadGameData();
    }

    // Player money that puts them just above the opponent now at `place` (1-based); 0 for below everyone.
    void PlaceThePlayerAt(int place) {
        BigInt score;
        if (place > 0) {
            // Places count from 1 and the table from 0. For place 37 this takes entry 36, and one
            // unit more leaves 36 opponents ahead.
            score = tournament->RankingTable[static_cast<std::size_t>(place) - 1].LastCalculatedMoney;
            score.Add(BigInt(1));
        }
        // The place depends on money earned since the tournament began, so the score goes on top
        // of the starting total.
        player.MoneyEarnedAllTimeGlobal = tournament->MoneyEarnedAtTheStartOfTourney;
        player.MoneyEarnedAllTimeGlobal.Add(score);
        // Confirms the standing before a test relies on it, for example when two neighbours in the
        // table have equal scores.
        ASSERT_EQ(tournament->GetUserPlace(), place);
    }

    // Joins the visible texts as place, name and money, for example "37 YOU 1,234K".
    static std::string Texts(const TournamentPlayerPanelHandler& row) {
        return row.Place->GetText() + " " + row.PlayerName->GetText() + " " + row.Money->GetText();
    }
    // Takes the opponent's position in the table and the place shown separately, since opponents
    // below the player appear one place lower: BotRow(37, 38).
    std::string BotRow(int bot, int place) const {
        const auto& b = tournament->RankingTable[static_cast<std::size_t>(bot) - 1];
        return std::to_string(place) + " " + b.Name + " " + b.LastCalculatedMoney.ToString();
    }
    // Walks the rows until Row gives null. It counts a row's own active flag, so a row whose
    // contents are hidden because it is out of view still counts.
    int ActiveRows() const {
        int rows = 0;
        for (int i = 0; window->Row(i); ++i) rows += window->Row(i)->GetGameObject()->ActiveSelf() ? 1 : 0;
        return rows;
    }

    // Both windows come from Build as plain pointers and are not deleted here.
    TournamentWindowHandler* window = nullptr;
    TournamentRewardWindowHandler* reward = nullptr;
    std::unique_ptr<RankingTableManager> tournament;
};

TEST_F(TournamentWindows, ThePlayerAtThirtySevenSplitsTheTopHundred) {
    PlaceThePlayerAt(37);
    window->OpenWindow();
    // A fatal check, because the rows up to index 99 are dereferenced below.
    ASSERT_EQ(ActiveRows(), 100);
    EXPECT_EQ(Texts(*window->Row(0)), BotRow(1, 1));
    EXPECT_EQ(Texts(*window->Row(35)), BotRow(36, 36));
    const std::string score = tournament->GetUserMoneyFromTheStartOfTourney().ToString();
    EXPECT_EQ(Texts(*window->Row(36)), "37 YOU " + score);
    EXPECT_EQ(window->Row(36)->State(), PanelState::Self);
    EXPECT_EQ(window->Row(37)->State(), PanelState::Opponent);
    // The player takes index 36, so opponent 37 moves to index 37 and shows place 38. The
    // hundredth opponent drops off the list, which ends with opponent 99 at place 100.
    EXPECT_EQ(Texts(*window->Row(37)), BotRow(37, 38));
    EXPECT_EQ(Texts(*window->Row(99)), BotRow(99, 100));
    // The separate panel for the player repeats the row from the list.
    EXPECT_EQ(Texts(*window->CurrentPlayerPanel), "37 YOU " + score);
    EXPECT_EQ(window->CurrentPlayerPanel->State(), PanelState::Self);
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(TournamentWindows, FirstPlaceHeadsTheListAndBelowEveryoneShowsTheCountAndAPlus) {
    PlaceThePlayerAt(1);
    window->OpenWindow();
    EXPECT_EQ(Texts(*window->Row(0)), "1 YOU " + tournament->GetUserMoneyFromTheStartOfTourney().ToString());
    EXPECT_EQ(Texts(*window->Row(1)), BotRow(1, 2));
    EXPECT_EQ(Texts(*window->Row(99)), BotRow(99, 100));
    // The rows are filled on opening, so the window is closed and opened again to show the new
    // place.
    window->CloseWindow();

    PlaceThePlayerAt(0);
    window->OpenWindow();
    EXPECT_EQ(ActiveRows(), 100) << "the rows are reused, not added";
    EXPECT_EQ(Texts(*window->Row(0)), BotRow(1, 1));
    // With the player outside the top hundred nobody is shifted, and opponent 100 is back in the
    // last row.
    EXPECT_EQ(Texts(*window->Row(99)), BotRow(100, 100));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(window->Row(i)->State(), PanelState::Opponent) << i;
    EXPECT_EQ(window->CurrentPlayerPanel->Place->GetText(), "9999+");
}

// Only the rows in the list's box are drawn (a hundred under the mask once slowed the window
// down); scrolling brings the others back whole, and they keep their places in the list.
TEST_F(TournamentWindows, OnlyTheRowsInViewAreDrawnAndScrollingBringsTheOthersBack) {
    PlaceThePlayerAt(37);
    window->OpenWindow();
    // Lets frames pass, so that the list scrolls and the rows in view are worked out before the
    // checks.
    Step(0.5f);
    // Looks at the name inside the row and at its parents too. The row object itself stays active
    // to hold its space, so its own flag would not tell whether it is drawn.
    const auto drawn = [&](int i) { return window->Row(i)->PlayerName->GetGameObject()->ActiveInHierarchy(); };
    EXPECT_TRUE(drawn(36)) << "the player's row, scrolled to";
    EXPECT_FALSE(drawn(0));
    EXPECT_FALSE(drawn(99));
    EXPECT_EQ(ActiveRows(), 100) << "every row keeps its place in the layout";

    // 1 is the top of the list, which brings the first row into view and moves the player's row
    // out.
    window->PlayersListScroll->SetVerticalNormalizedPosition(1.0f);
    Step(0.5f);
    EXPECT_TRUE(drawn(0));
    EXPECT_TRUE(window->Row(0)->Background->Enabled());
    EXPECT_EQ(Texts(*window->Row(0)), BotRow(1, 1));
    EXPECT_FALSE(drawn(36));
    EXPECT_FALSE(window->Row(36)->Background->Enabled());
}

TEST_F(TournamentWindows, OpeningReScoresAtMostEveryTwoMinutes) {
    PlaceThePlayerAt(0);
    window->OpenWindow();
    const std::string first = Texts(*window->Row(0));
    window->CloseWindow();
    // Two hours on the clock would change the opponents' scores if the table were scored again, so
    // an unchanged row shows that it was not.
    clock.Advance(engine::TimeSpan::FromHours(2));
    Step(60.0f, 0.5f);
    window->OpenWindow();
    EXPECT_EQ(Texts(*window->Row(0)), first) << "a minute later the table stands";
    window->CloseWindow();
    // Together with the earlier 60 seconds this makes 121 seconds of scene time, just past the
    // limit of 120. The clock has not moved since the first check, so scene time alone decides.
    Step(61.0f, 0.5f);
    window->OpenWindow();
    EXPECT_NE(Texts(*window->Row(0)), first);
}

TEST_F(TournamentWindows, TheHelpPanelTogglesAndEveryOpeningStartsWithoutIt) {
    window->OpenWindow();
    EXPECT_FALSE(window->InfoPanel->ActiveSelf());
    window->ToggleInfoPanel();
    EXPECT_TRUE(window->InfoPanel->ActiveSelf());
    window->ToggleInfoPanel();
    EXPECT_FALSE(window->InfoPanel->ActiveSelf());
    // Leaves the panel showing when the window closes, so the next opening has to hide it.
    window->ToggleInfoPanel();
    window->CloseWindow();
    window->OpenWindow();
    EXPECT_FALSE(window->InfoPanel->ActiveSelf());
}

TEST_F(TournamentWindows, TheRewardWindowOnlyShowsWhatSettlementPaid) {
    // The balance is compared after closing, to show that the window itself credits nothing.
    const int before = player.HardCurrency();
    // Place 0 stands for below everyone and is shown as the size of the table with a plus.
    reward->OpenWindowWithReward(0, 1);
    EXPECT_EQ(reward->RankText->GetText(), "9999+");
    EXPECT_EQ(reward->HardCurrencyRewardText->GetText(), "+1");
    EXPECT_TRUE(main.Main->IsMoneyVisibleOnTopLeft());
    reward->CloseWindow();
    EXPECT_FALSE(reward->IsOpened());
    EXPECT_FALSE(main.Main->IsMoneyVisibleOnTopLeft());
    EXPECT_EQ(player.HardCurrency(), before) << "closing pays nothing: the reward was credited at settlement";

    // A second close is reported as an error and is not fatal: the window can be opened again
    // right after it.
    reward->CloseWindow();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Trying to close Tournament Reward window, but it is not opened."));

    reward->OpenWindowWithReward(37, 50);
    EXPECT_EQ(reward->RankText->GetText(), "37");
    EXPECT_EQ(reward->HardCurrencyRewardText->GetText(), "+50");
}

TEST_F(TournamentWindows, AnUnknownRowStateKeepsTheRowsLook) {
    window->OpenWindow();
    TournamentPlayerPanelHandler& row = *window->Row(3);
    // Gives the row a known state first, so that the check at the end can tell a kept state from a
    // changed one.
    row.Init("4", "X", "1", PanelState::Self);
    // The cast makes a value the enum does not name. The row must log it and stay as Self.
    row.Init("5", "Y", "2", static_cast<PanelState>(7));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Unknown TournamentPlayerPanelState: 7"));
    EXPECT_EQ(row.State(), PanelState::Self);
}

// ---------------------------------------------------------------- screenshots

class TournamentScreenshots : public TournamentWindows {
protected:
    // Takes a picture and checks its size and its number of colours. More than 600 distinct
    // colours rules out a blank or barely drawn screen, but the picture is not compared with a
    // stored one.
    void Expect(const std::string& name) {
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 1080);
        EXPECT_EQ(image->height, 1920);
        EXPECT_GT(DistinctColours(*image), 600u);
    }
};

TEST_F(TournamentScreenshots, TheWindowWithThePlayersRowAndTheRewardWindow) {
    Put(0, 6);
    Put(1, 7);
    Put(2, 8);
    // Halfway between the fourth and the fifth opponent, so that the rounded amounts differ too.
    BigInt score = tournament->RankingTable[3].LastCalculatedMoney;
    // The mean of the two scores: 3000 and 1000 would give 2000, behind the fourth opponent and
    // ahead of the fifth. That makes the player fifth, as asserted below.
    score.Add(tournament->RankingTable[4].LastCalculatedMoney).Devide(2.0f);
    player.MoneyEarnedAllTimeGlobal = tournament->MoneyEarnedAtTheStartOfTourney;
    player.MoneyEarnedAllTimeGlobal.Add(score);
    ASSERT_EQ(tournament->GetUserPlace(), 5);
    player.AddHardCurrency(137, "test");
    window->OpenWindow();
    Step(0.5f);
    Expect("tournament.png");
    // Closed first, so that it is not open in the second picture.
    window->CloseWindow();

    // Asks the service for the amount, so the picture shows the reward that really belongs to
    // fifth place.
    reward->OpenWindowWithReward(5, RankingTableManager::GetRewardAmountForRank(5));
    Step(0.6f);
    Expect("tournament_reward.png");
}

}  // namespace
}  // namespace game::tournamenttest
