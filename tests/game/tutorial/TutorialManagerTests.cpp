/*
 * Checks the chain of tutorial steps: where it resumes from a save, what completing a step sets
 * off, and what gets saved and reported. Most tests load a save finished up to some order,
 * complete a step or raise an event, then compare the running step with the log and the analytics
 * journal. Orders count from 1, and the running step is the one after the latest finished order.
 * Because loading may start a step at once, the board is filled before it wherever the step needs
 * creatures. Table tests build a new TutorialWorld for each case, so no progress leaks between
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/RecordingAnalytics.h"
#include "game/services/AnalyticsManager.h"
#include "game/tutorial/AnalyticsTutorialReports.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using engine::LogLevel;

TEST(TutorialManagerFinishedList, HoldsEveryStepOfTheOrderCompleted) {
    TutorialManager manager;
    const auto list = manager.GetCompletelyFinishedTutorialList();

    ASSERT_EQ(list.size(), 34u);
    for (size_t i = 0; i < list.size(); ++i) {
        // Orders start at 1 and list positions at 0, so the entry at position 0 must carry order
        // 1. The same shift explains the order - 1 lookup below.
        EXPECT_EQ(list[i].StepOrder, static_cast<int>(i) + 1);
        EXPECT_TRUE(list[i].Completed);
        EXPECT_EQ(list[i].TutorialStep, manager.TutorialStepsOrder.at(list[i].StepOrder));
    }
    // The tournament steps follow the flying bonus, not their enumeration place.
    struct Case {
        int order;
        TutorialSteps step;
    };
    for (const auto& c : {Case{1, TutorialSteps::TalkingPerson1}, Case{23, TutorialSteps::UfoWindowFreeButtonTap1},
                          Case{24, TutorialSteps::RankingAppear1},
                          Case{25, TutorialSteps::TalkingPersonRankingWindowOpen},
                          Case{26, TutorialSteps::TalkingPerson7}, Case{34, TutorialSteps::TalkingPerson8}}) {
        EXPECT_EQ(list[c.order - 1].TutorialStep, c.step) << "order " << c.order;
    }
}

TEST(TutorialManagerFinishedList, StopsAtTheFirstGapOfTheOrder) {
    TutorialManager manager;
    // Orders 6 to 34 are still in the map, yet the list ends at 4, because it is built by counting
    // up from 1 until an order is missing.
    manager.TutorialStepsOrder.erase(5);
    EXPECT_EQ(manager.GetCompletelyFinishedTutorialList().size(), 4u);

    manager.TutorialStepsOrder.clear();
    // All 1500 orders name the same step, so the result also shows that repeated steps are not
    // merged. Only the limit of 999 entries ends the list.
    for (int order = 1; order <= 1500; ++order) manager.TutorialStepsOrder[order] = TutorialSteps::TalkingPerson1;
    EXPECT_EQ(manager.GetCompletelyFinishedTutorialList().size(), 999u) << "an endless order is cut off";
}

class TutorialChainTest : public ::testing::Test, public TutorialWorld {};

// Choosing the step and showing it are separate: the next step is logged during the load, while
// its bubble waits until the game reports that it is loaded. One frame after that is enough to
// open it.
TEST_F(TutorialChainTest, ANewPlayerStartsWithTheFirstLineOnceTheGameIsLoaded) {
    Wire();
    gameLoad.loaded = false;
    manager->LoadGameData(loadedSave);

    EXPECT_TRUE(log.Contains(LogLevel::Info, "next tut step is:TalkingPerson1"));
    Frames(3);
    EXPECT_FALSE(BubbleOpen()) << "the board is not loaded yet";

    gameLoad.loaded = true;
    Frames(1);
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "TalkingPerson1");
    EXPECT_FALSE(manager->AllTutorialsFinished());
}

// A save in the middle of the chain: the step after the highest finished
// order starts over, showing what it shows from its beginning.
TEST_F(TutorialChainTest, ProgressFromASaveResumesAtTheStepAfterTheLastFinishedOne) {
    // The three flags say which guides the resumed step must show: the speech bubble, the dark
    // panel and the hand. In the cases below, talking steps use the bubble alone, and steps that
    // ask for a touch use the panel together with the hand.
    struct Case {
        int finishedUpTo;
        TutorialSteps running;
        bool bubble;
        bool panel;
        bool cursor;
    };
    const Case cases[] = {
        {0, TutorialSteps::TalkingPerson1, true, false, false},
        {2, TutorialSteps::GameItemBuy1, false, true, true},
        {6, TutorialSteps::TalkingPerson3, true, false, false},
        {11, TutorialSteps::FreeLootBoxDropAndTap1, false, true, true},
        {17, TutorialSteps::TalkingPerson6, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finishedUpTo);
        TutorialWorld world;
        world.Wire();
        world.board.Fill({2});
        world.LoadFinishedUpTo(c.finishedUpTo);
        EXPECT_EQ(world.RunningStep(), c.running);
        EXPECT_EQ(world.BubbleOpen(), c.bubble);
        EXPECT_EQ(world.PanelShown(), c.panel);
        EXPECT_EQ(world.CursorVisible(), c.cursor);
        EXPECT_TRUE(world.log.Contains(LogLevel::Info, "next tut step is:" + TutorialStepName(c.running)));
        EXPECT_THAT(world.analytics.journal, IsEmpty()) << "loading reports nothing";
    }
}

// Order 7 is listed but not completed, so the latest step is 5 and order 6, LootBoxTap2, runs.
// IsStepFinished uses a different rule: it looks for an entry and ignores the flag. Code that
// relies on one of the two answers cannot assume the other agrees.
TEST_F(TutorialChainTest, TheLatestStepIsTheHighestCompletedOrderWhateverTheListOrder) {
    Wire();
    board.Park(0, 1, false);
    loadedSave.TutorialV2StepsList = {{5, TutorialSteps::GameItemBuy2, true},
                                      {2, TutorialSteps::TalkingPerson2, true},
                                      {7, TutorialSteps::TalkingPerson3, false}};
    manager->LoadGameData(loadedSave);
    EXPECT_EQ(manager->LatestFinishedStep(), 5);
    EXPECT_EQ(RunningStep(), TutorialSteps::LootBoxTap2);
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::TalkingPerson3)) << "an entry counts, its flag is not read";
}

// With 34 finished there is no order 35, so the next step is logged as Unknown. The full
// completion is not reported again on each start, since it belongs to the moment the last step is
// completed.
TEST_F(TutorialChainTest, AFinishedTutorialIsOnlyNotedAtLoading) {
    Wire();
    LoadFinishedUpTo(34);
    EXPECT_TRUE(manager->AllTutorialsFinished());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "next tut step is:Unknown"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "All tutorial steps are finished. latestFinishedStep: 34"));
    EXPECT_THAT(analytics.journal, IsEmpty());
    EXPECT_FALSE(BubbleOpen());
}

TEST_F(TutorialChainTest, StepsWithoutHandlersAreFinishedInOneCallUntilAStepWithAHandler) {
    struct Case {
        int finishedUpTo;
        TutorialSteps completed;
        std::vector<std::string> journal;
        TutorialSteps running;
    };
    // In the first case the call completes order 9 and passes 10 and 11 as well, so order 12 is
    // left running and the finished list grows from 8 to 11 entries. Each passed step is reported
    // just like the one completed by the caller.
    const std::vector<Case> cases = {
        {8, TutorialSteps::CloseNewGameItemMergedWindow1,
         {"step CloseNewGameItemMergedWindow1", "step TalkingPerson4", "step GameItemStartFly1"},
         TutorialSteps::FreeLootBoxDropAndTap1},
        {11, TutorialSteps::FreeLootBoxDropAndTap1,
         {"step FreeLootBoxDropAndTap1", "step TalkingPerson5", "step GameItemStopFly1"},
         TutorialSteps::GameItemMerge2},
        {15, TutorialSteps::CloseNewGameItemMergedWindow2,
         {"step CloseNewGameItemMergedWindow2", "step GameItemStartFly2"}, TutorialSteps::TalkingPerson6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TutorialStepName(c.completed));
        TutorialWorld world;
        world.Wire(false);
        world.LoadFinishedUpTo(c.finishedUpTo);
        world.manager->StepCompleted(c.completed);
        EXPECT_THAT(world.analytics.journal, ElementsAreArray(c.journal));
        EXPECT_EQ(world.RunningStep(), c.running);
        for (const auto& e : world.manager->TutorialStepsFinishedList()) EXPECT_TRUE(e.Completed);
        EXPECT_EQ(world.manager->TutorialStepsFinishedList().size(), c.finishedUpTo + c.journal.size());
    }
}

TEST_F(TutorialChainTest, TheChainWaitsWhereAStepHasNoHandler) {
    Wire();
    LoadFinishedUpTo(17);
    // Completing order 18 moves the chain to order 19. In contrast to the steps passed over in the
    // test above, this one is not finished automatically: an error is logged and it stays the
    // running step.
    manager->StepCompleted(TutorialSteps::TalkingPerson6);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No handler for tutorial step SpeedBoostOpen1"));
    EXPECT_EQ(RunningStep(), TutorialSteps::SpeedBoostOpen1);
    EXPECT_FALSE(manager->AllTutorialsFinished());
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::GameItemStartFly2)) << "free boxes and tips may begin";
}

TEST_F(TutorialChainTest, TheLastStepReportsTheFullCompletionOnce) {
    Wire(false);
    LoadFinishedUpTo(33);
    manager->StepCompleted(TutorialSteps::TalkingPerson8);
    EXPECT_TRUE(manager->AllTutorialsFinished());
    // Completing the last step again repeats its own report but not the full completion, so the
    // journal ends with three entries instead of four.
    manager->StepCompleted(TutorialSteps::TalkingPerson8);
    EXPECT_THAT(analytics.journal, ElementsAre("step TalkingPerson8", "full completion", "step TalkingPerson8"));
    EXPECT_TRUE(manager->AllTutorialsFinished());
}

// Through the game's analytics service only its four numbered steps and the
// full completion become events.
TEST(TutorialAnalyticsReports, TheServiceSendsTheNumberedStepsAndTheCompletion) {
    struct Case {
        int finishedUpTo;
        TutorialSteps completed;
        std::vector<std::string> events;
    };
    // The first call also passes GameItemStartFly2, yet a single event goes out. The second
    // completes order 12 with only 9 finished, and none of the steps it touches has an event. In
    // the last case TalkingPerson8 sends nothing for itself, just the completion.
    const std::vector<Case> cases = {
        {15, TutorialSteps::CloseNewGameItemMergedWindow2, {"tutorial_step_complete_1"}},
        {9, TutorialSteps::FreeLootBoxDropAndTap1, {}},
        {32, TutorialSteps::ShopWindowClose, {"tutorial_step_complete_4"}},
        {33, TutorialSteps::TalkingPerson8, {"af_tutorial_completion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TutorialStepName(c.completed));
        // Each object here refers to the one before it, and the world is declared last. Locals are
        // destroyed in reverse order, so the reports outlive the manager that holds a pointer to
        // them.
        engine::RecordingAnalytics platform;
        AnalyticsManager analyticsManager(platform);
        AnalyticsTutorialReports reports(analyticsManager);
        TutorialWorld world;
        // Construct is called directly to put the real reports in place of the recording ones. The
        // null is the save event, which this test does not raise.
        world.manager->Construct(nullptr, &world.gameLoad, &reports, world.canvas.TalkingPerson);
        world.LoadFinishedUpTo(c.finishedUpTo);
        world.manager->StepCompleted(c.completed);
        EXPECT_THAT(platform.Names(), ElementsAreArray(c.events));
    }
}

// Completing order 3 after order 5 moves the latest step back to 3, so the chain goes on with
// order 4, LootBoxTap1. This differs from loading, where the highest completed order wins. The
// list keeps its 5 entries because order 3 is already in it.
TEST_F(TutorialChainTest, AStepFinishedOutOfOrderIsAcceptedWithAWarningAndTheChainFollowsIt) {
    Wire(false);
    LoadFinishedUpTo(5);
    manager->StepCompleted(TutorialSteps::GameItemBuy1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Finished tutrial step order is less than the last one user has completed. Possible error."));
    EXPECT_EQ(manager->LatestFinishedStep(), 3);
    EXPECT_EQ(manager->TutorialStepsFinishedList().size(), 5u) << "the existing entry is reused";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "next tut step is:LootBoxTap1"));
}

TEST_F(TutorialChainTest, AStepOrderBeyondItsValueStillCountsAsFinished) {
    Wire(false);
    // RankingAppear1 has order 24 and TalkingPerson7 order 26, so a save finished up to 24 must
    // contain the first and not the second. Comparing enumeration values instead of orders would
    // get this wrong.
    LoadFinishedUpTo(24);
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::RankingAppear1));
    EXPECT_FALSE(manager->IsStepFinished(TutorialSteps::TalkingPerson7));
}

TEST_F(TutorialChainTest, SavingWritesTheFinishedListAndASecondRunResumesFromIt) {
    Wire();
    manager->LoadGameData(loadedSave);
    Tap({540.0f, 300.0f});  // the first line
    Tap({540.0f, 300.0f});  // the second line
    ASSERT_EQ(RunningStep(), TutorialSteps::GameItemBuy1);

    GameSaveDtoV2 written;
    // Raising the event lets the manager write its list into the object passed along. Just the two
    // finished lines are stored; the running buy step is not, which is why the second world starts
    // it from its beginning.
    onNeedToSave.Raise(written);
    EXPECT_THAT(written.TutorialV2StepsList,
                ElementsAre(TutorialStepSaveEntryDto{1, TutorialSteps::TalkingPerson1, true},
                            TutorialStepSaveEntryDto{2, TutorialSteps::TalkingPerson2, true}));

    TutorialWorld again;
    again.Wire();
    again.manager->LoadGameData(written);
    EXPECT_EQ(again.RunningStep(), TutorialSteps::GameItemBuy1);
    EXPECT_TRUE(again.PanelShown());
}

// Every relayed event raised while the buy step runs: only its own trigger
// completes it, and once it is finished nothing starts it again.
TEST_F(TutorialChainTest, EventsReachOnlyTheRunningStepAndAFinishedStepNeverRunsAgain) {
    Wire();
    board.Fill({1});
    LoadFinishedUpTo(2);
    FakeGameItem creature(1);
    // None of these six events is the buy step's trigger, so the step must neither finish nor
    // report anything.
    manager->LootBoxOpened(creature);
    manager->GameItemMerged(creature);
    manager->GameItemStartFly(creature);
    manager->GameItemStopFly(creature);
    manager->NewGameItemMergedWindowClosed();
    manager->TalkingPersonClosed();
    EXPECT_EQ(RunningStep(), TutorialSteps::GameItemBuy1);
    EXPECT_THAT(analytics.journal, IsEmpty());

    // The box is parked before the purchase is announced, because the event finishes the buy step
    // and starts LootBoxTap1, which needs a box to point at.
    board.Park(1, 1, false);
    onNewGameItemBought.Raise();
    ASSERT_EQ(RunningStep(), TutorialSteps::LootBoxTap1);

    // A second purchase is no trigger of the box step, and the buy step is done.
    onNewGameItemBought.Raise();
    EXPECT_EQ(RunningStep(), TutorialSteps::LootBoxTap1);
    auto* buyHandler = scene.Find("TutorialCanvas/TutorialManager/TutorialStepsHandlers/GameItemBuy1");
    ASSERT_NE(buyHandler, nullptr);
    // A finished handler's object is switched off. Together with the single journal entry below,
    // this shows that the second purchase did not wake it.
    EXPECT_FALSE(buyHandler->ActiveSelf());
    EXPECT_THAT(analytics.journal, ElementsAre("step GameItemBuy1"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game::testing
