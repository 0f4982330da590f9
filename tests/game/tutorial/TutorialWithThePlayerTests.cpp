/*
 * Tests tutorial steps that depend on a real player state. Each row of a table gives a state one
 * short of a requirement, the gain that meets it and the window whose closing makes the step test
 * again; one test meets the requirement after the step has started, the other before. The last
 * test closes the final line and watches an element that waits for the whole tutorial. The
 * tutorial save is loaded last, because that load starts the step.
 */
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/TutorialTalkingPersonStepHandler.h"
#include "game/ui/ShowOrHideBasedOnMaxGameItemLevel.h"
#include "tests/game/testing/GameTestWorld.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

// The tutorial over a real player state (the shipped Dragons configuration).
class TutorialWithThePlayer : public TutorialWorld {
public:
    // The members are already constructed when this body runs, and the pointer is in place before
    // a test can call Wire, which passes it to the handlers.
    TutorialWithThePlayer() { playerInfo = &player; }

    void LoadPlayer(int level, int hardCurrency, int bestCreature) {
        GameSaveDtoV2 save = TutorialPlayerSave(game.clock, level, hardCurrency, bestCreature);
        player.LoadGameData(save);
    }
    TutorialTalkingPersonStepHandler& TalkingStep(TutorialSteps step) {
        // Looks the handler up by its step name; Wire creates the handlers, so it has to run
        // first.
        return *canvas.HandlersParent->Find(TutorialStepName(step))
                    ->GetGameObject()
                    ->GetComponent<TutorialTalkingPersonStepHandler>();
    }

    // Must stay declared before player, whose initializer takes the configs, clock and random
    // source from it.
    GameTestWorld game;
    PlayerInfoController player{game.Configs(), game.clock, game.random, GameEnvironment::Dragons};
};

// One requirement of a talking step: held back until it is met and the window
// that follows such a gain closes.
struct Requirement {
    const char* name;
    void (*Require)(TutorialTalkingPersonStepHandler& step);
    // Level, hard currency, best creature at loading: one short of the requirement.
    int level, hardCurrency, bestCreature;
    void (*Meet)(TutorialWithThePlayer& world);
    void (*CloseTheWindow)(TutorialWithThePlayer& world);
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const Requirement& requirement, std::ostream* out) { *out << requirement.name; }

void CloseLevelUp(TutorialWithThePlayer& w) { w.onLevelUpWindowClosed.Raise(); }
void CloseNewCreature(TutorialWithThePlayer& w) { w.manager->NewGameItemMergedWindowClosed(); }

// Each gain just reaches its requirement: 9 + 1 = 10 currency, level 2 to 3, creature 4 to 5. The
// level row adds experience in tens until the level is reached, so it does not rely on what a
// level costs.
const Requirement Requirements[] = {
    {"HardCurrency", [](TutorialTalkingPersonStepHandler& s) { s.HardCurrencyRequired = 10; }, 1, 9, 1,
     [](TutorialWithThePlayer& w) { w.player.AddHardCurrency(1, "tutorial_step"); }, CloseLevelUp},
    {"PlayerLevel", [](TutorialTalkingPersonStepHandler& s) { s.PlayerLevelRequired = 3; }, 2, 0, 1,
     [](TutorialWithThePlayer& w) {
         while (w.player.PlayerLevel() < 3) w.player.AddExperience(10);
     },
     CloseLevelUp},
    {"BestCreature", [](TutorialTalkingPersonStepHandler& s) { s.GameItemLevelRequired = 5; }, 1, 0, 4,
     [](TutorialWithThePlayer& w) { w.player.UpdateMaxGameItemLevelReached(5); }, CloseNewCreature},
};

class TalkingStepRequirements : public ::testing::TestWithParam<Requirement>, public TutorialWithThePlayer {
protected:
    // The line as the case alone asks for it (the game's own requirements of the line cleared).
    TutorialTalkingPersonStepHandler& LineWithoutRequirements(TutorialSteps step) {
        // A requirement of 0 asks for nothing, so only what the row sets afterwards can hold the
        // line back.
        TutorialTalkingPersonStepHandler& line = TalkingStep(step);
        line.PlayerLevelRequired = 0;
        line.HardCurrencyRequired = 0;
        line.GameItemLevelRequired = 0;
        return line;
    }
};

TEST_P(TalkingStepRequirements, TheLineWaitsForItsRequirementAndShowsWhenTheNextWindowCloses) {
    const Requirement& r = GetParam();
    Wire();
    // The requirement and the player state are set before the load, since order 18 starts inside
    // it and tests them at once.
    r.Require(LineWithoutRequirements(TutorialSteps::TalkingPerson6));
    LoadPlayer(r.level, r.hardCurrency, r.bestCreature);
    LoadFinishedUpTo(17);
    ASSERT_EQ(RunningStep(), TutorialSteps::TalkingPerson6);
    EXPECT_FALSE(BubbleOpen()) << "one short of the requirement";
    CloseLevelUp(*this);
    CloseNewCreature(*this);
    EXPECT_FALSE(BubbleOpen()) << "a window closing tests again, and it still fails";

    r.Meet(*this);
    r.CloseTheWindow(*this);
    ASSERT_TRUE(BubbleOpen());
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "TalkingPerson6");
    canvas.TalkingPerson->OnUserClicked();
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::TalkingPerson6));
}

TEST_P(TalkingStepRequirements, ALineWhoseRequirementIsMetAtTheStartShowsAtOnce) {
    const Requirement& r = GetParam();
    Wire();
    r.Require(LineWithoutRequirements(TutorialSteps::TalkingPerson6));
    LoadPlayer(r.level, r.hardCurrency, r.bestCreature);
    // The gain comes before the step starts, so the line must show without a window closing.
    r.Meet(*this);
    LoadFinishedUpTo(17);
    EXPECT_TRUE(BubbleOpen());
}

INSTANTIATE_TEST_SUITE_P(Each, TalkingStepRequirements, ::testing::ValuesIn(Requirements),
                         [](const ::testing::TestParamInfo<Requirement>& info) {
                             // This becomes the last part of the test's name, so row names must be
                             // unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

// An element shown only after the tutorial appears when the last line is
// closed, not at the next start.
TEST(TutorialEnd, AnElementShownOnlyAfterTheTutorialAppearsWhenTheChainEndsDuringPlay) {
    TutorialWithThePlayer world;
    world.Wire();
    // Wire does not build this line's handler, so it is added here, before the load that starts
    // its step.
    TutorialStepHandlersBuilder::Add<TutorialTalkingPersonStepHandler>(world.canvas, TutorialSteps::TalkingPerson8,
                                                                       "TalkingPerson8")
        ->Construct(*world.manager, &world.player);
    engine::GameObject* holder = world.scene.CreateGameObject<engine::RectTransform>("ShopButtonHolder");
    engine::GameObject* shopButton = holder->CreateChild<engine::RectTransform>("ShopButton");
    auto* rule = holder->AddComponent<ShowOrHideBasedOnMaxGameItemLevel>();
    rule->VisibleAfterReachingLevel = 2;
    rule->OnlyAfterTutorialFinished = true;
    rule->Construct(
        world.player, world.manager, [] { return true; }, *shopButton);
    // Best creature 3 is already past the level 2 the rule asks for, so only the unfinished
    // tutorial can keep the button hidden.
    world.LoadPlayer(1, 0, 3);
    world.LoadFinishedUpTo(33);
    world.Frames(2);
    ASSERT_TRUE(world.BubbleOpen());
    EXPECT_FALSE(shopButton->ActiveSelf()) << "the last line is still to be read";

    // No frame is ticked between this click and the checks, so the button has to appear within the
    // click itself.
    world.canvas.TalkingPerson->OnUserClicked();
    ASSERT_TRUE(world.manager->AllTutorialsFinished());
    EXPECT_TRUE(shopButton->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
