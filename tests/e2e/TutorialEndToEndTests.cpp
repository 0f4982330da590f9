#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using engine::testing::PointerDriver;

// A new player in the real game, headless, by pointer input alone: the
// composition root, the board, the main screen and the tutorial on the real
// main scene, a fake clock moving with the frames.
class TutorialEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }

    void Start() { ASSERT_TRUE(game.LaunchAndSettle()); }
    TutorialManager& Tutorial() const { return game.Main().Tutorial(); }
    TutorialSteps Running() const { return game.RunningTutorialStep(); }
    GridController& Grid() const { return *game.Active().FindObjectOfType<GridController>(); }
    std::vector<GameItem*> Creatures(int level = 0) const {
        std::vector<GameItem*> items;
        for (ParkingPlatform* cell : Grid().ParkingPlatforms) {
            GameItem* item = cell->ParkedItem();
            if (item && (level == 0 || item->Level == level)) items.push_back(item);
        }
        return items;
    }
    GameItem* FirstClosedBox() const {
        for (GameItem* item : Creatures()) {
            if (!item->IsLootBoxOpened()) return item;
        }
        return nullptr;
    }
    engine::Vector2 ScreenOf(const engine::GameObject& object) const {
        return *PointerDriver::ScreenCenterOf(object);
    }

    void TapTheBubble() {
        auto* bubble = game.Active().FindObjectOfType<TalkingPersonHandler>(true);
        ASSERT_TRUE(bubble && bubble->IsOpen()) << "at " << TutorialStepName(Running());
        game.Pointer().Tap({540.0f, 1200.0f});
        game.Step(10);
    }
    void BuyAndOpen() {
        ASSERT_TRUE(game.Tap("BoardCanvas/BuyButton/Button")) << "at " << TutorialStepName(Running());
        game.Step(60);
        TapTheBox();
    }
    void TapTheBox() {
        GameItem* box = FirstClosedBox();
        ASSERT_NE(box, nullptr) << "at " << TutorialStepName(Running());
        ASSERT_TRUE(game.Pointer().TapObject(*box->GetGameObject()));
        game.Step(20);
        EXPECT_TRUE(box->IsLootBoxOpened());
    }
    // Drags the second creature of `level` onto the first, as the hand shows.
    void MergeTwoOfLevel(int level) {
        const auto pair = Creatures(level);
        ASSERT_GE(pair.size(), 2u) << "at " << TutorialStepName(Running());
        const engine::Vector2 target = ScreenOf(*pair[0]->CurrentParkingPlatform()->GetGameObject());
        ASSERT_TRUE(game.Pointer().DragObject(*pair[1]->GetGameObject(), target));
        game.Step(40);
    }
    // The new-best-creature window of a tutorial merge: the step frames it and
    // waits until the player closes it with its button.
    void CloseTheNewCreatureWindow(TutorialSteps step) {
        ASSERT_EQ(Running(), step);
        auto* window = game.Active().FindObjectOfType<NewMaxLevelGameItemReachedWindowHandler>(true);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsOpened());
        for (int frame = 0; frame < 600 && window->IsSequencePlaying(); ++frame) game.Step();
        game.Step(10);
        ASSERT_TRUE(game.Pointer().TapObject(*window->CloseButton2));
        game.Step(30);
        EXPECT_FALSE(window->IsOpened());
    }

    StartupTestGame game;
};

TEST_F(TutorialEndToEnd, AFreshPlayerGoesThroughTheFirstEighteenStepsAndResumesAfterARestart) {
    Start();
    ASSERT_EQ(Running(), TutorialSteps::TalkingPerson1);
    TapTheBubble();
    TapTheBubble();
    ASSERT_EQ(Running(), TutorialSteps::GameItemBuy1);
    BuyAndOpen();
    ASSERT_EQ(Running(), TutorialSteps::GameItemBuy2);

    // Closing the game in the middle: the next start is at the same step.
    game.Quit();
    Start();
    ASSERT_EQ(Running(), TutorialSteps::GameItemBuy2);
    ASSERT_EQ(Creatures().size(), 1u);

    BuyAndOpen();
    ASSERT_EQ(Running(), TutorialSteps::TalkingPerson3);
    TapTheBubble();
    ASSERT_EQ(Running(), TutorialSteps::GameItemMerge1);
    MergeTwoOfLevel(1);
    CloseTheNewCreatureWindow(TutorialSteps::CloseNewGameItemMergedWindow1);
    ASSERT_EQ(Running(), TutorialSteps::FreeLootBoxDropAndTap1);
    ASSERT_EQ(Creatures(2).size(), 2u) << "the merged creature and the free one";
    game.Step(60);

    // Leaving before the free box is opened: the step starts over, and the
    // creature it dropped is already there, so nothing more is given.
    game.Quit();
    Start();
    EXPECT_EQ(Creatures(2).size(), 2u);
    ASSERT_EQ(Running(), TutorialSteps::GameItemMerge2);
    MergeTwoOfLevel(2);
    CloseTheNewCreatureWindow(TutorialSteps::CloseNewGameItemMergedWindow2);
    ASSERT_EQ(Running(), TutorialSteps::TalkingPerson6);
    // The speed boost's line waits, unseen, for the level and the crystals its
    // window asks for; a player gets there by merging on.
    auto* bubble = game.Active().FindObjectOfType<TalkingPersonHandler>(true);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->IsOpen()) << "a level-1 player is not sent to the speed boost";
    game.Quit();
    game.EditSave([](nlohmann::ordered_json& save) {
        for (auto& player : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) player["Level"] = 3;
    });
    Start();
    ASSERT_EQ(Running(), TutorialSteps::TalkingPerson6);
    TapTheBubble();
    // The guide goes on to the windows; those not in this build are skipped,
    // each with its warning, and it waits at the first it can show.
    const TutorialSteps guideStep = Running();
    EXPECT_GT(Tutorial().LatestFinishedStep(), 17);
    EXPECT_NE(guideStep, TutorialSteps::Unknown);
    EXPECT_TRUE(Tutorial().IsStepFinished(TutorialSteps::TalkingPerson6));
    EXPECT_TRUE(Tutorial().IsStepFinished(TutorialSteps::GameItemStartFly2));

    // The board's own free boxes start now.
    const std::size_t before = Creatures().size();
    game.Step(60 * 30);
    EXPECT_GT(Creatures().size(), before);

    // The progress is in the save: the next start is where the player left.
    game.Quit();
    Start();
    EXPECT_EQ(Running(), guideStep);
    EXPECT_TRUE(Tutorial().IsStepFinished(TutorialSteps::TalkingPerson6));
}

}  // namespace
}  // namespace game::startuptest
