#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/core/BigInt.h"
#include "game/quests/QuestsManager.h"
#include "game/rewards/AchievementsWindowHandler.h"
#include "game/rewards/QuestListItemWindowHandler.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using engine::testing::PointerDriver;

// A player past the tutorial, in the real game by pointer alone, on a device at
// +03:00: merges advance the daily merge quest, bought creatures (placed by the
// board) advance their achievement, both are claimed in the achievements window
// opened from its main-screen button, the badge clears, and after a restart past
// local midnight the daily quest is back.
class QuestsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        game.clock.SetLocalOffset(engine::TimeSpan::FromHours(3));
        // 20:00 local: the claim's midnight lies four hours ahead.
        game.clock.SetUtcNow(engine::DateTimeOffset(2024, 1, 1, 17, 0, 0, engine::TimeSpan::Zero()));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        // Best level 7 makes the buy button offer creatures of level 3, the first "collected" chain.
        game.EditSave([&finished](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
                if (entry["GameEnvironment"] != "Dragons") continue;
                entry["MaxGameItemLevelReached"] = 7;
                entry["Money"] = nlohmann::ordered_json(BigInt::FromUnsigned(1'000'000'000'000ULL));
                for (auto& quest : entry["QuestsProgress"]) {
                    if (quest["QuestId"] == 1) quest["QuestProgress"] = 39;  // one merge from its 40
                }
            }
        });
        Start();
    }

    void Start() {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Step(30);
    }

    QuestsManager& Quests() const { return *game.Main().Quests(); }
    const PlayerQuestInfo& Entry(int id) const { return *Quests().FindEntry(id); }
    MainScreenButtons& Buttons() const { return *game.Active().FindObjectOfType<MainScreenButtons>(); }
    AchievementsWindowHandler& Window() const {
        return *game.Active().FindObjectOfType<AchievementsWindowHandler>(true);
    }
    GridController& Grid() const { return *game.Active().FindObjectOfType<GridController>(); }
    std::vector<GameItem*> Creatures(int level) const {
        std::vector<GameItem*> items;
        for (ParkingPlatform* cell : Grid().ParkingPlatforms) {
            GameItem* item = cell->ParkedItem();
            if (item && item->Level == level) items.push_back(item);
        }
        return items;
    }
    bool BadgeShown() const { return Buttons().Badge(MainScreenButton::Achievements)->ActiveSelf(); }

    // Buys one creature and opens its box; an upgrade offer that pops up is declined.
    void BuyAndOpen() {
        ASSERT_TRUE(game.Tap("BoardCanvas/BuyButton/Button"));
        game.Step(60);
        auto* offer = game.Active().FindObjectOfType<FreeGameItemUpgradeWindowHandler>(true);
        if (offer && offer->IsOpened()) {
            game.Step(120);
            offer->CloseWindow();
            game.Step(30);
        }
        for (GameItem* item : Creatures(3)) {
            if (!item->IsLootBoxOpened()) {
                ASSERT_TRUE(game.Pointer().TapObject(*item->GetGameObject()));
            }
        }
        game.Step(30);
    }
    void CloseTheBubble() {
        auto* bubble = game.Active().FindObjectOfType<TalkingPersonHandler>(true);
        ASSERT_TRUE(bubble && bubble->IsOpen());
        game.Pointer().Tap({540.0f, 1200.0f});
        game.Step(20);
        ASSERT_FALSE(bubble->IsOpen());
    }
    void OpenTheWindow() {
        ASSERT_TRUE(game.Pointer().TapObject(*Buttons().Object(MainScreenButton::Achievements)));
        game.Step(20);
        ASSERT_TRUE(Window().IsOpened());
    }
    int SavedCrystals() const {
        std::ifstream in(game.SaveFile(), std::ios::binary);
        return nlohmann::json::parse(in)["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"].get<int>();
    }

    StartupTestGame game;
};

TEST_F(QuestsEndToEnd, MergesAndCollectedCreaturesAreClaimedInTheWindowAndTheDailyQuestReturnsAfterMidnight) {
    ASSERT_TRUE(Buttons().Object(MainScreenButton::Achievements)->ActiveSelf()) << "attached";
    EXPECT_FALSE(BadgeShown());

    // Three creatures of level 3 bought: the board places them, the "collect 3 of level 3" goal is reached.
    for (int i = 0; i < 3; ++i) BuyAndOpen();
    ASSERT_EQ(Creatures(3).size(), 3u);
    EXPECT_EQ(Entry(300).QuestProgress, 3);
    EXPECT_TRUE(BadgeShown());

    // One merge: the daily merge quest reaches 40 (the new level-4 creature counts for no shipped chain).
    const auto pair = Creatures(3);
    ASSERT_TRUE(game.Pointer().DragObject(*pair[1]->GetGameObject(),
                                          *PointerDriver::ScreenCenterOf(*pair[0]->CurrentParkingPlatform()->GetGameObject())));
    game.Step(60);
    EXPECT_EQ(Entry(1).QuestProgress, 40);
    EXPECT_EQ(Entry(100).QuestProgress, 1);

    game.Quit();
    const int crystals = SavedCrystals();
    Start();
    EXPECT_TRUE(BadgeShown()) << "after a restart";

    OpenTheWindow();
    CloseTheBubble();  // the first opening ever explains the window
    AchievementsWindowHandler& window = Window();
    ASSERT_TRUE(window.DailyQuest1->ClaimRewardButton->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(game.Pointer().TapObject(*window.DailyQuest1->ClaimRewardButton->GetGameObject()));
    game.Step(10);
    EXPECT_TRUE(window.DailyQuest1->IsCountdownShown());
    EXPECT_FALSE(window.DailyQuest1->ClaimRewardButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(BadgeShown()) << "the collected goal still waits";

    QuestListItemWindowHandler* collected = nullptr;
    for (QuestListItemWindowHandler* row : window.ShownAchievementRows()) {
        if (row->Quest().Id == 300) collected = row;
    }
    ASSERT_NE(collected, nullptr);
    ASSERT_TRUE(game.Pointer().TapObject(*collected->ClaimRewardButton->GetGameObject()));
    game.Step(60);
    EXPECT_FALSE(BadgeShown());
    for (QuestListItemWindowHandler* row : window.ShownAchievementRows()) {
        EXPECT_NE(row->Quest().Id, 300) << "the claimed goal gives its row to the next";
    }
    ASSERT_TRUE(game.Pointer().TapObject(*window.GetGameObject()->GetTransform().Find("Frame/CloseButton")->GetGameObject()));
    game.Step(20);
    EXPECT_FALSE(window.IsOpened());

    game.Quit();
    EXPECT_EQ(SavedCrystals(), crystals + 10 + 11);

    // Past local midnight (21:00 UTC at +03:00), the daily quest counts again from 0.
    game.clock.Advance(engine::TimeSpan::FromHours(5));
    Start();
    EXPECT_FALSE(Entry(1).QuestRewardClaimed);
    EXPECT_EQ(Entry(1).QuestProgress, 0);
    EXPECT_TRUE(Entry(300).QuestRewardClaimed) << "an achievement stays claimed";
    OpenTheWindow();
    EXPECT_FALSE(Window().DailyQuest1->IsCountdownShown());
    EXPECT_EQ(Window().DailyQuest1->ProgressLabel->GetText(), "(0/40)");
}

}  // namespace
}  // namespace game::startuptest
