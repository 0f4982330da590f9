/*
 * Drives the achievements window through taps, merges and clock changes on the main scene, and
 * checks rows, payments, badge and countdown. Build connects one QuestsManager to both the badge
 * and the window, so a merge reported to the player shows up in each. Tests call Build first,
 * since the window pointer is null until then. After a clock change they step the scene before
 * reading a label, and tick the quests as well where a day has passed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/quests/QuestsManager.h"
#include "game/rewards/AchievementsWindowHandler.h"
#include "game/rewards/QuestListItemWindowHandler.h"
#include "game/rewards/QuestRewardState.h"
#include "game/ui/ITalkingPerson.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game {
namespace {

using engine::DateTimeOffset;
using engine::TimeSpan;

// Keeps the terms in the order they were asked for, whichever way the dialog is opened, and drops
// the target. It reports itself closed at all times, so no dialog stands between the tests and the
// window.
class RecordingTalkingPerson final : public ITalkingPerson {
public:
    void OpenDialog(const std::string& term) override { terms.push_back(term); }
    void OpenDialogOverTarget(const std::string& term, const std::string&) override { terms.push_back(term); }
    void CloseDialog() override {}
    bool IsOpen() const override { return false; }
    engine::Event<>& OnClosed() override { return closed; }
    std::vector<std::string> terms;
    engine::Event<> closed;
};

struct FakeItem final : IGameItemInfo {
    int GetLevel() const override { return 2; }
};

// The main scene with the quests of the shipped table and the window wired as the root wires it.
class AchievementsWindowTest : public uitest::MainSceneTest {
protected:
    // Local 22:30 at +02:00.
    void Build() {
        clock.SetLocalOffset(TimeSpan::FromHours(2));
        // That is 20:30 UTC and 90 minutes before local midnight, the span the countdown test
        // starts from.
        clock.SetUtcNow(DateTimeOffset(2026, 3, 14, 22, 30, 0, TimeSpan::FromHours(2)));
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 9; });
        quests = std::make_unique<QuestsManager>(player, configs);
        // The same best level 9 that the save entry holds, so the active quests fit the loaded
        // player.
        quests->AddQuestsToActiveByLevel(9, player.QuestsProgress);
        badge = std::make_unique<QuestRewardState>(*quests);
        main.Main->SetQuestRewardState(badge.get());
        window = AchievementsWindowHandler::Build(*main.Popups, theme);
        window->ConstructWindow(audio, main.Main);
        window->Construct(player, configs, *quests, clock, &talkingPerson);
        main.Buttons->Attach(MainScreenButton::Achievements, *window);
        scene->Tick(0.0f);
    }
    void Merges(int count) {
        FakeItem item;
        // Each merge makes a level 2 item, so a count of merges grows without the player reaching
        // a new best level.
        for (int i = 0; i < count; ++i) player.GameItemMerged(item, 2);
    }
    bool BadgeShown() const { return main.Buttons->Badge(MainScreenButton::Achievements)->ActiveSelf(); }
    // Returns null when the quest has no row at the moment. Tests use this to see a quest leave
    // the list, so check the result before using it.
    QuestListItemWindowHandler* RowOf(int questId) const {
        for (QuestListItemWindowHandler* row : window->ShownAchievementRows())
            if (row->Quest().Id == questId) return row;
        return nullptr;
    }
    std::string Countdown(const QuestListItemWindowHandler& row) const {
        return row.NextQuestAvailabilityTimerLabel->GetText();
    }

    RecordingTalkingPerson talkingPerson;
    std::unique_ptr<QuestsManager> quests;
    // Declared after quests and so destroyed before it, as the badge is built on that manager.
    std::unique_ptr<QuestRewardState> badge;
    AchievementsWindowHandler* window = nullptr;
};

TEST_F(AchievementsWindowTest, TheFirstOpeningEverLetsTheTalkingPersonExplainIt) {
    Build();
    ASSERT_TRUE(TapObject(main.Buttons->Object(MainScreenButton::Achievements)));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(main.Main->IsMoneyVisibleOnTopLeft());
    EXPECT_EQ(talkingPerson.terms, std::vector<std::string>{"TalkingPersonAchievementsWindowOpen"});
    window->CloseWindow();
    EXPECT_FALSE(main.Main->IsMoneyVisibleOnTopLeft());
    window->OpenWindow();
    // The count stays at the one term from the first opening, with the player's flag recording
    // that it was said.
    EXPECT_EQ(talkingPerson.terms.size(), 1u) << "later openings say nothing";
    EXPECT_TRUE(player.OpenedAchievementsWindow);
}

TEST_F(AchievementsWindowTest, RowsShowTheTextWithItsNumbersTheProgressAndTheReward) {
    Build();
    Merges(3);
    window->OpenWindow();
    QuestListItemWindowHandler& daily = *window->DailyQuest1;
    EXPECT_EQ(daily.MainLabel->GetText(), "Merge 40 creatures today");
    EXPECT_EQ(daily.ProgressLabel->GetText(), "(3/40)");
    // The slider runs in merges, not in a fraction: 3 of 40 gives 3.0 rather than 0.075.
    EXPECT_FLOAT_EQ(daily.ProgressSlider->Value(), 3.0f);
    EXPECT_EQ(daily.RewardAmountLabel->GetText(), "x10");
    EXPECT_TRUE(daily.RewardsTypeHardCurrencyRoot->ActiveSelf());
    EXPECT_FALSE(daily.RewardsTypeSoftCurrencyRoot->ActiveSelf());
    EXPECT_FALSE(daily.ClaimRewardButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(daily.IsCountdownShown());

    // Best level 9: the merge-and-video chain and the chains of levels 3, 5, 7 and 12.
    std::vector<int> listed;
    for (QuestListItemWindowHandler* row : window->ShownAchievementRows()) listed.push_back(row->Quest().Id);
    // Order counts here. Quests 100 and 200 share a group and a single row: with 3 merges the goal
    // of 10 is not reached and 200 has the row, while 10 merges would put 100 there.
    EXPECT_EQ(listed, (std::vector<int>{200, 300, 301, 302, 303, 304}));
    ASSERT_NE(RowOf(302), nullptr);
    EXPECT_EQ(RowOf(302)->MainLabel->GetText(), "Collect 3 creatures of level 7");
}

TEST_F(AchievementsWindowTest, AClaimedDailyQuestCountsDownToLocalMidnightAndComesBackClaimableAnew) {
    Build();
    Merges(40);
    EXPECT_TRUE(BadgeShown());
    // Taken after the merges, so the difference below is the claim's payment alone.
    const int crystals = player.HardCurrency();
    window->OpenWindow();
    QuestListItemWindowHandler& daily = *window->DailyQuest1;
    ASSERT_TRUE(daily.ClaimRewardButton->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(TapObject(daily.ClaimRewardButton->GetGameObject()));
    EXPECT_EQ(player.HardCurrency(), crystals + 10) << "paid at the tap, before any coin flies";

    Step(0.1f);
    EXPECT_TRUE(daily.IsCountdownShown());
    EXPECT_EQ(Countdown(daily), "Available in 01:30:00");
    EXPECT_EQ(daily.ProgressLabel->GetText(), "(0/40)");
    EXPECT_FALSE(daily.ClaimRewardButton->GetGameObject()->ActiveSelf());

    // 89 of the 90 minutes to midnight pass, which leaves one on the label.
    clock.Advance(TimeSpan::FromMinutes(89));
    Step(0.1f);
    EXPECT_EQ(Countdown(daily), "Available in 00:01:00");
    // The last minute and one second more bring the clock to 00:00:01 on 15 March, just past the
    // change of day.
    clock.Advance(TimeSpan::FromMinutes(1) + TimeSpan::FromSeconds(1));
    // The manager is told the new local time before the row is stepped, so the row draws the quest
    // as it stands after midnight.
    quests->Tick(clock.LocalNow());
    Step(0.1f);
    EXPECT_FALSE(daily.IsCountdownShown()) << "gone at midnight";

    Merges(40);
    // The window has been open all along, so its rows are set up again to take in the new merges.
    window->Init();
    EXPECT_TRUE(daily.ClaimRewardButton->GetGameObject()->ActiveSelf()) << "the goal reached anew";
}

TEST_F(AchievementsWindowTest, ASecondTapDuringTheClaimPaysNothingAndTheBadgeFollows) {
    Build();
    Merges(10);  // the merge goal of 10 and nothing else of its group
    ASSERT_TRUE(BadgeShown());
    window->OpenWindow();
    QuestListItemWindowHandler* row = RowOf(100);
    ASSERT_NE(row, nullptr) << "the reached merge goal is listed before the video goal of 1";
    ASSERT_TRUE(row->ClaimRewardButton->GetGameObject()->ActiveSelf());
    const int crystals = player.HardCurrency();

    // Both presses go straight to the handler with no frame between them, as tight as a double tap
    // can be. The reward of 5 must be paid once.
    row->OnClaimButtonPressed();
    row->OnClaimButtonPressed();

    EXPECT_EQ(player.HardCurrency(), crystals + 5);
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(RowOf(100), nullptr);
    ASSERT_NE(RowOf(200), nullptr) << "the group's next goal takes the row";
}

// ---------------------------------------------------------------- screenshot

TEST_F(AchievementsWindowTest, Screenshot) {
    Build();
    player.AddHardCurrency(137, "test");
    // Completes the daily goal of 40, without which the claim of quest 1 below would fail.
    Merges(40);
    quests->WatchedRewardedAd();
    for (int i = 0; i < 2; ++i) quests->NewGameItemCollected(5);
    // Claimed before the window opens: no crystals in flight over the picture.
    ASSERT_TRUE(quests->ClaimQuestReward(1, clock.LocalNow()));
    window->OpenWindow();
    Step(0.5f);
    ASSERT_TRUE(window->DailyQuest1->IsCountdownShown());
    const auto image = Screenshot("achievements.png");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    // A blank or nearly flat picture falls under this bound. The pixels themselves are not
    // compared with a stored image.
    EXPECT_GT(DistinctColours(*image), 600u);
}

}  // namespace
}  // namespace game
