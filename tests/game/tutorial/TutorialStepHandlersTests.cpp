/*
 * Starts tutorial steps in a headless scene and checks what the player sees and what ends each
 * step. A typical test fills the fake board and loads a save with the first orders finished; the
 * load starts the next step at once, so the board and the window panel must be ready before it.
 * The test then reads the bubble, the hand and the hole in the dark panel, and ends the step with
 * a tap, an event or a call to the manager. Further starts within a test use a TutorialWorld of
 * their own, wired by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using engine::LogLevel;

class TutorialStepHandlersTest : public ::testing::Test, public TutorialWorld {
protected:
    // Wiring must come before any load: it builds the step handlers and gives the manager its
    // collaborators.
    void SetUp() override { Wire(); }

    void ExpectCursorNear(engine::Vector2 expected, const char* what) const {
        const engine::Vector2 at = CursorAt();
        EXPECT_NEAR(at.x, expected.x, 1.0f) << what;
        EXPECT_NEAR(at.y, expected.y, 1.0f) << what;
    }
    // The hole's rectangle on screen (pixels, y down): left, top, right, bottom.
    std::array<float, 4> HoleOnScreen() const {
        // Corner 0 is the lower left and corner 2 the upper right, with y up, so 1920 - y turns
        // them over: y 1460 becomes 460 on screen, the height of cell 0's centre.
        const auto corners = canvas.DarkPanel->Center->GetRectTransform()->GetWorldCorners();
        return {corners[0].x, 1920.0f - corners[2].y, corners[2].x, 1920.0f - corners[0].y};
    }
    bool HoleContains(engine::Vector2 p) const {
        const auto h = HoleOnScreen();
        return p.x > h[0] && p.x < h[2] && p.y > h[1] && p.y < h[3];
    }
};

TEST_F(TutorialStepHandlersTest, TalkingStepsShowTheirLineAndATapAnywhereGoesOn) {
    // The default save lists no finished steps, so the chain starts at order 1.
    manager->LoadGameData(loadedSave);
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "TalkingPerson1");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(CursorVisible());

    Tap({900.0f, 1800.0f});
    EXPECT_EQ(RunningStep(), TutorialSteps::TalkingPerson2);
    EXPECT_TRUE(BubbleOpen()) << "the next line follows at once";
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "TalkingPerson2");
    EXPECT_EQ(buyButtonPresses, 0) << "the bubble's layer takes the tap";

    Tap({100.0f, 100.0f});
    EXPECT_FALSE(BubbleOpen());
    EXPECT_EQ(RunningStep(), TutorialSteps::GameItemBuy1);
}

TEST_F(TutorialStepHandlersTest, ClosingTheBubbleWithNoTalkingStepRunningOnlyRaisesTheEvent) {
    int closed = 0;
    auto subscription = manager->OnTalkingPersonClosed.Subscribe([&] { ++closed; });
    // Orders 1 and 2 are finished and the buy step is running, so closing the bubble has no
    // talking step to complete.
    LoadFinishedUpTo(2);
    canvas.TalkingPerson->OpenDialog("TalkingPersonLuckySpinWindowOpen");
    canvas.TalkingPerson->OpenDialog("TalkingPersonTimeWarpsWindowOpen");
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "TalkingPersonTimeWarpsWindowOpen") << "a new line replaces the old";

    // Two lines were opened, yet one click empties the bubble and raises the event once: lines do
    // not queue.
    canvas.TalkingPerson->OnUserClicked();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "");
    EXPECT_EQ(RunningStep(), TutorialSteps::GameItemBuy1);
}

// Only the hole around the buy button can be touched; the purchase completes the step.
TEST_F(TutorialStepHandlersTest, TheBuyStepFramesTheBuyButtonAndLetsOnlyItBeTapped) {
    LoadFinishedUpTo(2);
    ASSERT_TRUE(PanelShown());
    const engine::Vector2 button = *engine::testing::PointerDriver::ScreenCenterOf(*buyButtonObject);
    EXPECT_TRUE(CursorVisible());
    ExpectCursorNear(button, "the hand pulses on the button");
    EXPECT_FLOAT_EQ(CursorAlpha(), 1.0f);
    // The test has ticked no frame up to here, so the alpha above is still the starting value; the
    // fade needs time to pass.
    Seconds(0.5f);
    EXPECT_LT(CursorAlpha(), 0.9f) << "and fades";
    EXPECT_TRUE(HoleContains(button));

    Tap({540.0f, 600.0f});
    // The button is 400 wide, so 300 from its centre is 100 past its edge, at the same height.
    Tap({button.x + 300.0f, button.y});
    EXPECT_EQ(buyButtonPresses, 0) << "the dark panel covers everything else";
    Tap(button);
    EXPECT_EQ(buyButtonPresses, 1);

    // A press buys nothing in this world, so the box is parked by hand. That comes before the
    // event, because the box step starts inside Raise and looks for a closed box at once.
    board.Park(0, 1, false);
    onNewGameItemBought.Raise();
    EXPECT_EQ(RunningStep(), TutorialSteps::LootBoxTap1);
    EXPECT_TRUE(HoleContains(CellOnScreen(0))) << "the box step frames the new box";
    ExpectCursorNear(CellOnScreen(0), "the hand moves to the box");
    EXPECT_FALSE(HoleContains(button));
}

TEST_F(TutorialStepHandlersTest, TheBoxStepPointsAtTheFirstClosedBoxOrPassesWhenThereIsNone) {
    board.Park(0, 1, true);
    board.Park(1, 1, true);
    board.Park(2, 1, false);
    LoadFinishedUpTo(5);
    ASSERT_EQ(RunningStep(), TutorialSteps::LootBoxTap2);
    // Cells 0 and 1 are open, so the hand goes to cell 2: 540 + 100 * 2 = 740 across, 960 - 100 *
    // 5 = 460 down.
    ExpectCursorNear(CellOnScreen(2), "the first cell still in its box");
    FakeGameItem opened(1);
    manager->LootBoxOpened(opened);
    EXPECT_EQ(RunningStep(), TutorialSteps::TalkingPerson3);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(CursorVisible());

    TutorialWorld empty;
    empty.Wire();
    // Fill parks opened creatures, so order 4 finds no closed box, logs the error and finishes,
    // and order 5 is next.
    empty.board.Fill({1, 1});
    empty.LoadFinishedUpTo(3);
    EXPECT_TRUE(empty.log.Contains(LogLevel::Error,
                                   "Error during tutrial step LootBoxTap1. There are no LootBoxes to open. Should be at "
                                   "least 1."));
    EXPECT_EQ(empty.RunningStep(), TutorialSteps::GameItemBuy2) << "nothing to open: the step is done";
}

// Which cells the merge step frames and where the hand slides, by board (levels in cell order; 0 a free cell).
TEST_F(TutorialStepHandlersTest, TheMergeStepFramesTwoCreaturesThatCanMerge) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        // The hand starts on second and slides to first; the hole must hold both.
        int first, second;
    };
    // A pair is two creatures of one level below the top level, 40. In {2, 1, 1, 2} cells 1 and 2
    // match as well, but 0 and 3 win because cell 0 comes before cell 1.
    const std::vector<Case> cases = {
        {"creatures on cells 3 and 7: from 7 to 3", {0, 0, 0, 1, 0, 0, 0, 1}, 3, 7},
        {"a level-1 before the level-2 pair frames the pair", {1, 2, 2}, 1, 2},
        {"the pair of the earliest first cell wins", {2, 1, 1, 2}, 0, 3},
        {"the top level cannot merge", {40, 40, 3, 5, 3}, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialWorld world;
        world.Wire();
        for (int i = 0; i < static_cast<int>(c.levels.size()); ++i) {
            if (c.levels[i] > 0) world.board.Park(i, c.levels[i]);
        }
        world.LoadFinishedUpTo(7);
        ASSERT_EQ(world.RunningStep(), TutorialSteps::GameItemMerge1);
        ASSERT_TRUE(world.PanelShown());
        const auto hole = world.canvas.DarkPanel->Center->GetRectTransform()->GetWorldCorners();
        for (int cell : {c.first, c.second}) {
            const engine::Vector2 p = world.CellOnScreen(cell);
            // The corners have y up and the cell point y down, hence the flip. HoleContains would
            // read the fixture's canvas, not this world's.
            EXPECT_TRUE(p.x > hole[0].x && p.x < hole[2].x && 1920.0f - p.y > hole[0].y && 1920.0f - p.y < hole[2].y)
                << "cell " << cell << " in the hole";
        }
        const engine::Vector2 start = world.CursorAt();
        EXPECT_NEAR(start.x, world.CellOnScreen(c.second).x, 1.0f);
        EXPECT_NEAR(start.y, world.CellOnScreen(c.second).y, 1.0f);
        // About 99 frames of 1/60 second. The end position depends on how far the slide has got by
        // then, so it is allowed 5 pixels instead of 1.
        world.Seconds(1.65f);
        const engine::Vector2 end = world.CursorAt();
        EXPECT_NEAR(end.x, world.CellOnScreen(c.first).x, 5.0f) << "slides to the first";
        EXPECT_NEAR(end.y, world.CellOnScreen(c.first).y, 5.0f);
    }
}

// The lock the merge step could run into: after the free level-2 box lands
// before a third level-1 creature, the first two cells cannot merge.
TEST_F(TutorialStepHandlersTest, TheSecondMergeStepOnAMixedBoardFramesTheMatchingPair) {
    // Cells 0 and 2 match, and so do 1 and 3; the pair that starts at cell 0 is framed.
    board.Fill({2, 1, 2, 1});
    LoadFinishedUpTo(14);
    ASSERT_EQ(RunningStep(), TutorialSteps::GameItemMerge2);
    EXPECT_TRUE(HoleContains(CellOnScreen(0)));
    ExpectCursorNear(CellOnScreen(2), "from the second level-2 creature");

    FakeGameItem merged(3);
    manager->GameItemMerged(merged);
    EXPECT_EQ(RunningStep(), TutorialSteps::TalkingPerson6) << "no new-creature window: orders 16 and 17 pass";
}

TEST_F(TutorialStepHandlersTest, AMergeStepWithNothingToMergeShowsNothingAndStaysOpen) {
    // One creature and three of different levels fail alike: having two creatures is not enough,
    // two must share a level.
    for (const std::vector<int>& levels : {std::vector<int>{1}, std::vector<int>{1, 2, 3}}) {
        TutorialWorld world;
        world.Wire();
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) world.board.Park(i, levels[i]);
        world.LoadFinishedUpTo(7);
        EXPECT_TRUE(world.log.Contains(LogLevel::Error,
                                       "Error during tutrial step GameItemMerge1. There are not enough GameItems to "
                                       "merge. Should be at least 2."));
        EXPECT_FALSE(world.PanelShown());
        EXPECT_FALSE(world.CursorVisible());
        FakeGameItem merged(2);
        // Unlike a box step without a box, this step is not passed over, and a merge reported
        // while no pair is framed does not complete it.
        world.manager->GameItemMerged(merged);
        EXPECT_EQ(world.RunningStep(), TutorialSteps::GameItemMerge1) << "waits for the next start";
    }
}

// A merge step that found no pair tests again when a creature arrives: by a
// purchase, or by a box opening (a box spawned by other means).
TEST_F(TutorialStepHandlersTest, AMergeStepWithoutAPairFramesOneOnceACreatureIsBoughtOrABoxOpened) {
    struct Case {
        const char* name;
        void (*Arrive)(TutorialWorld& world);
    };
    for (const Case& c : {Case{"bought", [](TutorialWorld& w) { w.onNewGameItemBought.Raise(); }},
                          Case{"box opened", [](TutorialWorld& w) {
                                   FakeGameItem opened(1);
                                   w.manager->LootBoxOpened(opened);
                               }}}) {
        SCOPED_TRACE(c.name);
        TutorialWorld world;
        world.Wire();
        world.board.Park(0, 1);
        world.LoadFinishedUpTo(7);
        ASSERT_FALSE(world.PanelShown());
        // The newcomer is parked before Arrive, since that signal makes the step read the board
        // again. Neither case marks its box as opened, so the search for a pair also counts
        // creatures still in a box.
        world.board.Park(4, 1, false);
        c.Arrive(world);
        ASSERT_TRUE(world.PanelShown());
        const auto hole = world.canvas.DarkPanel->Center->GetRectTransform()->GetWorldCorners();
        for (int cell : {0, 4}) {
            const engine::Vector2 at = world.CellOnScreen(cell);
            EXPECT_TRUE(at.x > hole[0].x && at.x < hole[2].x && 1920.0f - at.y > hole[0].y &&
                        1920.0f - at.y < hole[2].y)
                << "cell " << cell << " in the frame";
        }
        EXPECT_TRUE(world.CursorVisible());
        FakeGameItem merged(2);
        // With a pair framed, a merge report does finish the step.
        world.manager->GameItemMerged(merged);
        EXPECT_TRUE(world.manager->IsStepFinished(TutorialSteps::GameItemMerge1));
    }
}

TEST_F(TutorialStepHandlersTest, TheWindowStepWaitsForTheOpenWindowToCloseAndPassesWhenItIsNotOpen) {
    board.Fill({2});
    // The step looks at the panel when it starts, so the window has to be open before the load.
    windowPanel->SetActive(true);
    LoadFinishedUpTo(8);
    ASSERT_EQ(RunningStep(), TutorialSteps::CloseNewGameItemMergedWindow1);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(CursorVisible());
    EXPECT_TRUE(HoleContains({540.0f, 960.0f})) << "the window in the middle is reachable";

    windowPanel->SetActive(false);
    // Ends order 9; orders 10 and 11 pass with it, which brings the chain to the free box at order
    // 12.
    manager->NewGameItemMergedWindowClosed();
    EXPECT_EQ(RunningStep(), TutorialSteps::FreeLootBoxDropAndTap1);

    TutorialWorld restarted;
    restarted.Wire();
    restarted.board.Fill({2});
    restarted.LoadFinishedUpTo(8);
    EXPECT_EQ(restarted.RunningStep(), TutorialSteps::FreeLootBoxDropAndTap1) << "no window: nothing to close";
}

TEST_F(TutorialStepHandlersTest, TheFreeBoxStepDropsALevelTwoBoxAndPointsAtIt) {
    board.Fill({2});
    LoadFinishedUpTo(11);
    // Cell 0 is taken, so the drop lands on cell 1, the first free one. The entry would end in
    // "queued" if the step had asked to queue a box that finds no room.
    EXPECT_THAT(board.spawns, ElementsAre("level 2 Tier1"));
    ASSERT_FALSE(board.cells[1].IsFree);
    ExpectCursorNear(CellOnScreen(1), "the dropped box");
    EXPECT_TRUE(HoleContains(CellOnScreen(1)));

    FakeGameItem opened(2);
    manager->LootBoxOpened(opened);
    EXPECT_EQ(RunningStep(), TutorialSteps::GameItemMerge2) << "orders 13 and 14 pass at once";
    EXPECT_TRUE(HoleContains(CellOnScreen(0)));
}

// Leaving before the dropped box is opened: the creature comes back open and
// the step starts over; it must not drop one more free creature each time.
TEST_F(TutorialStepHandlersTest, TheFreeBoxStepDropsNothingWhenTheDropIsAlreadyOnTheBoard) {
    // A second level-2 creature counts as the earlier drop, so the step finishes without a spawn
    // and the merge step already has its pair.
    board.Fill({2, 2});
    LoadFinishedUpTo(11);
    EXPECT_THAT(board.spawns, IsEmpty());
    EXPECT_EQ(RunningStep(), TutorialSteps::GameItemMerge2);
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::FreeLootBoxDropAndTap1));

    TutorialWorld full;
    full.Wire();
    // The assignment replaces the cells inside the same board object, so the pointer handed out by
    // Wire stays valid. Fill has to follow it, as the new cells start free.
    full.board = FakeBoard(2);
    full.board.Fill({2, 1});
    full.LoadFinishedUpTo(11);
    // With a single level-2 creature the drop is tried. The fake records the request before it
    // finds both cells taken, so this entry shows an attempt, not a box.
    EXPECT_THAT(full.board.spawns, ElementsAre("level 2 Tier1"));
    EXPECT_TRUE(full.log.Contains(LogLevel::Error,
                                  "Error during tutrial step FreeLootBoxDropAndTap1. There are no LootBoxes to open. "
                                  "Should be at least 1."));
    EXPECT_TRUE(full.manager->IsStepFinished(TutorialSteps::FreeLootBoxDropAndTap1)) << "a full board passes it";
}

}  // namespace
}  // namespace game::testing
