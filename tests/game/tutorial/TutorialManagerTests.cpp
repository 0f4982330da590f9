#include <gtest/gtest.h>

#include "game/tutorial/TutorialManager.h"

namespace game {
namespace {

TEST(TutorialManagerFinishedList, HoldsEveryStepOfTheOrderCompleted) {
    TutorialManager manager;
    const auto list = manager.GetCompletelyFinishedTutorialList();

    ASSERT_EQ(list.size(), 34u);
    for (size_t i = 0; i < list.size(); ++i) {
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
    manager.TutorialStepsOrder.erase(5);
    EXPECT_EQ(manager.GetCompletelyFinishedTutorialList().size(), 4u);

    manager.TutorialStepsOrder.clear();
    for (int order = 1; order <= 1500; ++order) manager.TutorialStepsOrder[order] = TutorialSteps::TalkingPerson1;
    EXPECT_EQ(manager.GetCompletelyFinishedTutorialList().size(), 999u) << "an endless order is cut off";
}

}  // namespace
}  // namespace game
