#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/LocalizedText.h"
#include "tests/game/tutorial/TutorialGuideWorld.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// One step of the guide, played the way a player does: the state before it,
// what the panel frames, and the tap that completes it.
struct GuideStep {
    const char* name;
    // Position of the step counted from 1; the test loads order - 1 steps as finished so that this
    // one runs.
    int order;
    // The screen as the step before left it (a window it opened), if any.
    void (*Before)(GuideWorld& w);
    // A function rather than a pointer, because the object belongs to a world that does not exist
    // yet when the table is built.
    engine::GameObject* (*Target)(GuideWorld& w);
};

void PrintTo(const GuideStep& step, std::ostream* out) { *out << step.name; }

void Open(FakeGuideWindow& window) { window.window->OpenWindow(); }
// Besides filling empty slots, its address is a marker: GuideStepStuck compares Gain with it to
// tell a step that shows at once from one that waits.
void Nothing(GuideWorld&) {}

// Orders 25, 26 and 34 have no row because they end by closing a bubble, not by tapping a framed
// target. The rows that open a window in Before start at a step that works inside a window the
// step before it would have opened.
const GuideStep GuideSteps[] = {
    {"SpeedBoostOpen1", 19, Nothing, [](GuideWorld& w) { return w.speedBoostButton->GetGameObject(); }},
    {"SpeedBoostBuy1", 20, Nothing, [](GuideWorld& w) { return w.speedBoost.action->GetGameObject(); }},
    {"SpeedBoostClose1", 21, [](GuideWorld& w) { Open(w.speedBoost); },
     [](GuideWorld& w) { return w.speedBoost.close->GetGameObject(); }},
    {"TalkingPersonUfoAppear1", 22, Nothing, [](GuideWorld& w) { return w.flyingBonus.bonus; }},
    {"UfoWindowFreeButtonTap1", 23, Nothing, [](GuideWorld& w) { return w.flyingBonus.action->GetGameObject(); }},
    {"RankingAppear1", 24, Nothing, [](GuideWorld& w) { return w.tournamentButton->GetGameObject(); }},
    {"Tier2CurrencyBuyButton", 27, Nothing, [](GuideWorld& w) { return w.tier2Button->GetGameObject(); }},
    {"Tier2CurrencyBuyButton2", 28, Nothing, [](GuideWorld& w) { return w.exchange.action->GetGameObject(); }},
    {"Tier2CurrencyClose", 29, Nothing, [](GuideWorld& w) { return w.exchange.close->GetGameObject(); }},
    {"OpenShopWindow", 30, Nothing, [](GuideWorld& w) { return w.shopButton->GetGameObject(); }},
    {"OpenShopWindowOthersTab", 31, [](GuideWorld& w) { Open(w.shop); },
     [](GuideWorld& w) { return w.shop.tab->GetGameObject(); }},
    {"ShopWindowBuyUpgrade", 32, Nothing, [](GuideWorld& w) { return w.shop.upgradeRows[0]->GetGameObject(); }},
    {"ShopWindowClose", 33, Nothing, [](GuideWorld& w) { return w.shop.close->GetGameObject(); }},
};

class GuideStepPlayed : public ::testing::TestWithParam<GuideStep>, public GuideWorld {};

TEST_P(GuideStepPlayed, TheStepFramesItsTargetAndItsTapThroughTheHoleCompletesIt) {
    const GuideStep& step = GetParam();
    WireGuide();
    LoadSeasonedPlayer();
    // The window must be open before the load, since the load starts the step that looks at it.
    step.Before(*this);
    LoadFinishedUpTo(step.order - 1);
    Frames(1);
    // Ties the row's name to its order, so a change in the tutorial order shows up here instead of
    // testing the wrong step.
    ASSERT_EQ(TutorialStepName(RunningStep()), step.name);
    engine::GameObject* target = step.Target(*this);
    ASSERT_TRUE(target->ActiveInHierarchy()) << "the step brought its target on screen";
    EXPECT_TRUE(IsFramed(*target)) << "the hole is on the target";
    EXPECT_TRUE(CursorVisible());
    // The panel is never laid out before it knows its target (the flying bonus's once was).
    EXPECT_FALSE(
        log.Contains(LogLevel::Error, "Tutorial dark panel is not set to Bounds nor Target. Unexpected behaviour."));

    if (BubbleOpen()) canvas.TalkingPerson->OnUserClicked();  // a line over the target is read first
    ASSERT_TRUE(TapObject(*target));
    EXPECT_TRUE(manager->IsStepFinished(manager->TutorialStepsOrder.at(step.order)));
    // At least, not exactly: the rule is that progress never ends up short of the tapped step.
    EXPECT_GE(manager->LatestFinishedStep(), step.order);
    // A skipped step also counts as finished, so this is what proves that the tap completed it.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Skipping"));
}

INSTANTIATE_TEST_SUITE_P(Each, GuideStepPlayed, ::testing::ValuesIn(GuideSteps),
                         [](const ::testing::TestParamInfo<GuideStep>& info) { return std::string(info.param.name); });

// A state a player can be in when the step starts, and what the step must do
// about it: wait with nothing on screen until a gain lets it show, or say
// why and step aside. Either way the player is never left under a panel
// that has nothing to tap.
struct StuckState {
    const char* name;
    int order;
    // Level, crystals, best creature and money of the player.
    int level, hardCurrency, bestCreature;
    // Kept as text with thousands separators, the form in which LoadPlayer takes it.
    const char* money;
    // Runs before the guide is wired and the save loaded, so the step meets the state from its
    // first moment.
    void (*Arrange)(GuideWorld& w);
    // Empty: the step waits; the warning or error that skips it otherwise.
    const char* skippedWith;
    // Level of the expected log line; read just for rows that have a text in skippedWith.
    LogLevel level_ = LogLevel::Warning;
    // What a player does next that shows the step (waiting cases).
    void (*Gain)(GuideWorld& w) = nullptr;
    // What the step frames in the end. Rows that expect a skip leave it null, and the test does
    // not call it for them.
    engine::GameObject* (*Shown)(GuideWorld& w) = nullptr;
};

void PrintTo(const StuckState& state, std::ostream* out) { *out << state.name; }

// The rows come in three kinds. With a text, the step must log it and finish. With no text and a
// real Gain, the step waits: nine crystals show nothing, and one more makes the ten that bring up
// the boost's button. With no text and Nothing as Gain, the target must be framed without further
// help.
const StuckState StuckStates[] = {
    {"SpeedBoostButtonNotAttached", 19, 3, 10, 10, "1,000",
     [](GuideWorld& w) { w.speedBoostButton->GetGameObject()->SetActive(false); },
     "Tutorial step SpeedBoostOpen1 has no visible button to point at. Skipping."},
    {"SpeedBoostBuyWithNineCrystals", 20, 3, 9, 10, "1,000", Nothing, "", LogLevel::Warning,
     [](GuideWorld& w) { w.player.AddHardCurrency(1, "test"); },
     [](GuideWorld& w) { return w.speedBoost.action->GetGameObject(); }},
    {"SpeedBoostBuyBelowLevelThree", 20, 2, 10, 10, "1,000", Nothing, "", LogLevel::Warning,
     [](GuideWorld& w) {
         while (w.player.PlayerLevel() < 3) w.player.AddExperience(10);
     },
     [](GuideWorld& w) { return w.speedBoost.action->GetGameObject(); }},
    {"SpeedBoostWindowMissing", 20, 3, 10, 10, "1,000", [](GuideWorld& w) { w.speedBoost.missing = true; },
     "Tutorial step SpeedBoostBuy1 has no window in the scene. Skipping."},
    {"FlyingBonusBelowBestFive", 22, 3, 0, 4, "1,000", Nothing, "", LogLevel::Warning,
     [](GuideWorld& w) { w.ReachBestCreature(5); }, [](GuideWorld& w) { return w.flyingBonus.bonus; }},
    {"FlyingBonusMissing", 22, 3, 0, 10, "1,000", [](GuideWorld& w) { w.flyingBonus.missing = true; },
     "Tutorial step TalkingPersonUfoAppear1 has no flying bonus in the scene. Skipping."},
    {"FlyingBonusNoVideoFill", 23, 3, 0, 10, "1,000",
     [](GuideWorld& w) { w.flyingBonus.action->GetGameObject()->SetActive(false); }, "", LogLevel::Warning, Nothing,
     [](GuideWorld& w) { return w.flyingBonus.action->GetGameObject(); }},
    {"TournamentBelowBestSeven", 24, 3, 0, 6, "1,000", Nothing, "", LogLevel::Warning,
     [](GuideWorld& w) { w.ReachBestCreature(7); }, [](GuideWorld& w) { return w.tournamentButton->GetGameObject(); }},
    {"TournamentMissing", 24, 3, 0, 10, "1,000", [](GuideWorld& w) { w.tournament.missing = true; },
     "Tutorial step RankingAppear1 has no window in the scene. Skipping."},
    {"ExchangeNotAttached", 27, 3, 0, 10, "1,000", [](GuideWorld& w) { w.tier2Button->SetInteractable(false); },
     "Tutorial step Tier2CurrencyBuyButton has no pressable button to point at. Skipping."},
    {"ExchangeWithoutMoneyForOne", 28, 3, 0, 10, "0", [](GuideWorld& w) { w.exchange.action->SetInteractable(false); },
     "Tutorial step Tier2CurrencyBuyButton2 has no pressable button to point at. Skipping."},
    {"ExchangeMissing", 29, 3, 0, 10, "1,000", [](GuideWorld& w) { w.exchange.missing = true; },
     "Tutorial step Tier2CurrencyClose has no window in the scene. Skipping."},
    {"ShopButtonNotAttached", 30, 3, 0, 10, "1,000",
     [](GuideWorld& w) { w.shopButton->GetGameObject()->SetActive(false); },
     "Tutorial step OpenShopWindow has no visible button to point at. Skipping."},
    {"ShopTabBelowBestTen", 31, 3, 0, 9, "1,000", Nothing, "", LogLevel::Warning,
     [](GuideWorld& w) { w.ReachBestCreature(10); }, [](GuideWorld& w) { return w.shop.tab->GetGameObject(); }},
    {"UpgradeWithoutTokens", 32, 3, 0, 10, "1,000",
     [](GuideWorld& w) { w.shop.upgradeRows[0]->SetInteractable(false); },
     "Tutorial step ShopWindowBuyUpgrade has no pressable button to point at. Skipping."},
    {"UpgradeAlreadyBought", 32, 3, 0, 10, "1,000",
     [](GuideWorld& w) {
         // The first row is owned (its buy button hidden); the next is the default one.
         w.shop.upgradeRows[0]->GetGameObject()->SetActive(false);
         w.shop.firstDefaultRow = 1;
     },
     "", LogLevel::Warning, Nothing, [](GuideWorld& w) { return w.shop.upgradeRows[1]->GetGameObject(); }},
    {"ShopMissing", 33, 3, 0, 10, "1,000", [](GuideWorld& w) { w.shop.missing = true; },
     "Tutorial step ShopWindowClose has no window in the scene. Skipping."},
};

class GuideStepStuck : public ::testing::TestWithParam<StuckState>, public GuideWorld {};

TEST_P(GuideStepStuck, TheStepWaitsWithNothingShownOrIsSkippedWithItsLine) {
    const StuckState& s = GetParam();
    // Arrange comes ahead of wiring and loading; changing a button after the load would be too
    // late, as the step would have looked at it already.
    s.Arrange(*this);
    WireGuide();
    LoadPlayer(s.level, s.hardCurrency, s.bestCreature, s.money);
    LoadFinishedUpTo(s.order - 1);
    Frames(1);
    // Taken from the order table rather than from RunningStep, because a skipped step is no longer
    // the running one by now.
    const TutorialSteps step = manager->TutorialStepsOrder.at(s.order);
    if (std::string(s.skippedWith).empty()) {
        // Comparing function pointers picks the rows that need no gain; for these the target is
        // framed after the first frame.
        if (s.Gain == Nothing) {
            EXPECT_TRUE(IsFramed(*s.Shown(*this))) << "reachable at once";
        } else {
            // Waiting must leave the game playable: no panel and no hand, yet the step stays the
            // running one and is not counted as finished.
            EXPECT_FALSE(PanelShown()) << "nothing covers the game while the step waits";
            EXPECT_FALSE(CursorVisible());
            EXPECT_EQ(RunningStep(), step);
            s.Gain(*this);
            Frames(1);
            ASSERT_TRUE(s.Shown(*this)->ActiveInHierarchy());
            EXPECT_TRUE(IsFramed(*s.Shown(*this))) << "shown once the player gets there";
        }
        // Some steps speak a line as well; it is closed first so that the tap below goes to the
        // target and not to the bubble.
        if (BubbleOpen()) canvas.TalkingPerson->OnUserClicked();
        ASSERT_TRUE(TapObject(*s.Shown(*this)));
        EXPECT_TRUE(manager->IsStepFinished(step));
    } else {
        // Both checks are needed: the log line gives the reason for the skip, and the finished
        // step shows that the guide did not stop there.
        EXPECT_TRUE(log.Contains(s.level_, s.skippedWith));
        EXPECT_TRUE(manager->IsStepFinished(step)) << "the guide goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, GuideStepStuck, ::testing::ValuesIn(StuckStates),
                         [](const ::testing::TestParamInfo<StuckState>& info) { return std::string(info.param.name); });

// A line that leads into a window waits, with nothing on screen, until the
// player can do what the window will ask; then the line opens and, once read,
// the window's first step frames its button.
struct LeadInLine {
    const char* name;
    int order;
    int level, hardCurrency, bestCreature;
    // Tells whether the window behind the line is open; it must stay closed while the line waits.
    bool (*WindowOpen)(GuideWorld& w);
    // The progress that should release the line, such as a level, a crystal or a better creature.
    void (*Gain)(GuideWorld& w);
    // The button framed by the step that follows once the line has been read.
    engine::GameObject* (*NextTarget)(GuideWorld& w);
};

void PrintTo(const LeadInLine& line, std::ostream* out) { *out << line.name; }

// Adds experience in portions of 10 until the level is reached. A player already there gains
// nothing, but the event below is still raised.
void LevelUpTo(GuideWorld& w, int level) {
    while (w.player.PlayerLevel() < level) w.player.AddExperience(10);
    // Raised once after the loop, however many levels were passed, as if a single level-up window
    // had been closed.
    w.onLevelUpWindowClosed.Raise();
}

// The rows start one short of what is needed: level 2 of 3, nine crystals of ten, best creature 9
// of 10. The other values are high enough, so the named one is what holds the line back.
const LeadInLine LeadInLines[] = {
    {"SpeedBoostLineAtLevelTwo", 18, 2, 30, 3, [](GuideWorld& w) { return w.speedBoost.IsOpen(); },
     [](GuideWorld& w) { LevelUpTo(w, 3); }, [](GuideWorld& w) { return w.speedBoostButton->GetGameObject(); }},
    {"SpeedBoostLineWithNineCrystals", 18, 3, 9, 3, [](GuideWorld& w) { return w.speedBoost.IsOpen(); },
     [](GuideWorld& w) {
         // Nine and one make ten crystals; the best creature then moves from 3 to 4.
         w.player.AddHardCurrency(1, "test");
         w.ReachBestCreature(4);
     },
     [](GuideWorld& w) { return w.speedBoostButton->GetGameObject(); }},
    {"UpgradesLineBelowBestTen", 26, 3, 10, 9, [](GuideWorld& w) { return w.shop.IsOpen() || w.exchange.IsOpen(); },
     [](GuideWorld& w) { w.ReachBestCreature(10); }, [](GuideWorld& w) { return w.tier2Button->GetGameObject(); }},
};

class GuideLeadInLine : public ::testing::TestWithParam<LeadInLine>, public GuideWorld {};

TEST_P(GuideLeadInLine, WaitsUnseenUntilTheWindowItLeadsToCanBeUsed) {
    const LeadInLine& l = GetParam();
    WireGuide();
    LoadPlayer(l.level, l.hardCurrency, l.bestCreature);
    // One step fewer than the line's order, so the line itself is the step that starts and has to
    // wait.
    LoadFinishedUpTo(l.order - 1);
    Frames(1);
    const TutorialSteps line = manager->TutorialStepsOrder.at(l.order);
    // The line is already the running step although nothing shows, so waiting differs from not
    // having been reached.
    EXPECT_EQ(RunningStep(), line);
    EXPECT_FALSE(BubbleOpen());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(l.WindowOpen(*this));

    l.Gain(*this);
    Frames(1);
    ASSERT_TRUE(BubbleOpen()) << "said once the player gets there";
    // The term that looks up the spoken text is the name of the step itself, so renaming a step
    // also changes which text is found.
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), TutorialStepName(line));
    // Closing the bubble finishes the line; the frame after it lets the next step lay out its
    // hole.
    canvas.TalkingPerson->OnUserClicked();
    Frames(1);
    EXPECT_TRUE(IsFramed(*l.NextTarget(*this)));
}

INSTANTIATE_TEST_SUITE_P(Each, GuideLeadInLine, ::testing::ValuesIn(LeadInLines),
                         [](const ::testing::TestParamInfo<LeadInLine>& info) { return std::string(info.param.name); });

class GuideSteps : public ::testing::Test, public GuideWorld {};

TEST_F(GuideSteps, ClosingTheSpeedBoostWindowAnyWayGivesTenCrystalsOnce) {
    struct Case {
        const char* name;
        bool openAtStart;
        void (*Close)(GuideWorld& w);
    };
    // In the last case the window is never opened, so the step has to finish during the load, and
    // Close does nothing.
    for (const Case& c :
         {Case{"CloseButton", true, [](GuideWorld& w) { w.TapObject(*w.speedBoost.close->GetGameObject()); }},
          Case{"Back", true, [](GuideWorld& w) { w.speedBoost.window->CloseWindow(); }},
          Case{"ClosedBeforeTheStep", false, Nothing}}) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, so the crystals of one cannot add to those of the
        // next.
        GuideWorld w;
        w.WireGuide();
        w.LoadPlayer(3, 0, 10);
        if (c.openAtStart) Open(w.speedBoost);
        // Twenty finished steps start SpeedBoostClose1, the twenty-first, with the window open or
        // closed as the case says.
        w.LoadFinishedUpTo(20);
        c.Close(w);
        EXPECT_TRUE(w.manager->IsStepFinished(TutorialSteps::SpeedBoostClose1));
        // The player began with none, so exactly ten means one payment; a second one would give
        // twenty.
        EXPECT_EQ(w.player.HardCurrency(), 10);
        EXPECT_FALSE(w.speedBoost.IsOpen());
    }
}

TEST_F(GuideSteps, TheFlyingBonusIsCalledBackWhenItLeavesAndThePanelFollowsIt) {
    WireGuide();
    // A best creature of 5 is the lowest that lets the flying bonus appear; at 4 the step waits.
    LoadPlayer(3, 0, 5);
    LoadFinishedUpTo(21);
    ASSERT_TRUE(IsFramed(*flyingBonus.bonus));
    EXPECT_TRUE(BubbleOpen());
    EXPECT_EQ(canvas.TalkingPerson->CurrentTerm(), "TalkingPersonUfoAppear1");

    FakeGuideWindow::Rect(flyingBonus.bonus).SetAnchoredPosition({150.0f, 650.0f});
    Frames(2);
    EXPECT_TRUE(IsFramed(*flyingBonus.bonus)) << "the hole moves with the object";
    EXPECT_NEAR(CursorAt().x, HoleCentre().x, 2.0f);

    flyingBonus.bonus->SetActive(false);  // flown off
    Frames(2);
    EXPECT_TRUE(flyingBonus.bonus->ActiveInHierarchy()) << "called back";
    // The first showing when the step started and the call back after it left make two.
    EXPECT_EQ(flyingBonus.bonusShownForTutorial, 2);
    canvas.TalkingPerson->OnUserClicked();  // the line read, the bonus is tapped
    ASSERT_TRUE(TapObject(*flyingBonus.bonus));
    EXPECT_TRUE(flyingBonus.IsOpen());
    EXPECT_EQ(RunningStep(), TutorialSteps::UfoWindowFreeButtonTap1);
    // Exactly one preparation, although the bonus itself was shown twice.
    EXPECT_EQ(flyingBonus.preparedForTutorial, 1) << "the claim is made free before it is framed";
}

// The flying bonus's line is not what ends its step: its hint must not ask for a tap on the
// bubble, and the player's first tap on the bonus must open it rather than close the line.
TEST_F(GuideSteps, TheFlyingBonusLineNamesTheBonusAndLetsItsTapThrough) {
    WireGuide();
    LoadPlayer(3, 0, 5);
    LoadFinishedUpTo(21);
    ASSERT_TRUE(BubbleOpen());
    EXPECT_EQ(canvas.TalkingPerson->TapHintLocalize->Term(), "TalkingPersonTapTheFlyingBonus");

    // The bubble is left open on purpose; in the test above it is closed before the tap.
    ASSERT_TRUE(TapObject(*flyingBonus.bonus));
    EXPECT_TRUE(flyingBonus.IsOpen()) << "the tap reached the bonus through the bubble's layer";
    EXPECT_EQ(RunningStep(), TutorialSteps::UfoWindowFreeButtonTap1);
    EXPECT_FALSE(BubbleOpen()) << "the line goes with its step, not over the bonus's window";
}

TEST_F(GuideSteps, ALineThatEndsItsStepStillAsksForATapAnywhere) {
    WireGuide();
    LoadPlayer(3, 0, 5);
    LoadFinishedUpTo(21);
    // Gets the flying bonus step out of the way, so the next dialog opens after one that used a
    // different hint.
    canvas.TalkingPerson->OnUserClicked();
    ASSERT_TRUE(TapObject(*flyingBonus.bonus));
    canvas.TalkingPerson->OpenDialog("TalkingPerson1");
    // The bonus's own hint must not carry over to the next line, which ends with a tap anywhere.
    EXPECT_EQ(canvas.TalkingPerson->TapHintLocalize->Term(), "TalkingPersonTapToContinue");
    Tap({20.0f, 20.0f});
    EXPECT_FALSE(BubbleOpen()) << "a tap far from the bubble closes it";
}

TEST_F(GuideSteps, TheShopTabStepOpensNothingBelowBestTenEvenAfterARestart) {
    WireGuide();
    LoadPlayer(3, 0, 9);
    // Thirty finished steps resume at the shop tab step, the place a player returns to after a
    // restart.
    LoadFinishedUpTo(30);
    Frames(2);
    EXPECT_FALSE(shop.IsOpen());
    EXPECT_FALSE(PanelShown());
    // The same best creature again: the step gets a chance to look once more, and 9 must still not
    // be enough.
    ReachBestCreature(9);  // another window closing, still below ten
    EXPECT_FALSE(shop.IsOpen());
    // No frame is run before the checks, so the shop opens and is framed within this call.
    ReachBestCreature(10);
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_TRUE(IsFramed(*shop.tab->GetGameObject()));
    // Selects the tab directly instead of tapping it; the step listens to the tab's change, so
    // this completes it too.
    shop.tab->SetIsOn(true);
    EXPECT_TRUE(manager->IsStepFinished(TutorialSteps::OpenShopWindowOthersTab));
}

// No row to buy: the first search says which shop it waits for; the shop's
// report of its rows (or, if it had reported before, the next frame) skips.
TEST_F(GuideSteps, TheUpgradeStepWithNoRowToBuyWaitsOnceThenSkips) {
    for (bool shopReports : {true, false}) {
        SCOPED_TRACE(shopReports ? "the shop reports its rows" : "the shop had reported before");
        GuideWorld w;
        w.WireGuide();
        w.LoadSeasonedPlayer();
        // Minus one stands for no default row, so the search for a buy button finds nothing.
        w.shop.firstDefaultRow = -1;
        w.LoadFinishedUpTo(31);
        // The first failed search logs this but must not skip yet, as the rows may still be on
        // their way; the step is therefore still running below.
        EXPECT_TRUE(w.log.Contains(LogLevel::Error, "ShopWindowHandler: TestShop"));
        EXPECT_TRUE(w.shop.IsOpen());
        EXPECT_TRUE(w.shop.tab->IsOn()) << "opened on its upgrades";
        EXPECT_EQ(w.RunningStep(), TutorialSteps::ShopWindowBuyUpgrade);
        // Either road leads to the second search, and it is the second failure that skips to the
        // closing step.
        if (shopReports) w.shop.shopItemsInitialized.Raise();
        else w.Frames(1);
        EXPECT_TRUE(w.log.Contains(LogLevel::Error, "Could not find a buy upgrade button in tutorial. Skipping."));
        EXPECT_EQ(w.RunningStep(), TutorialSteps::ShopWindowClose);
    }
}

// The whole guide after the board's steps, by taps alone: each window opened
// from its button, the full completion reported once when the last line closes.
TEST_F(GuideSteps, APlayerTapsThroughTheGuideToItsEndAndTheCompletionIsReportedOnce) {
    WireGuide();
    // Level 3, ten crystals and best creature 10 meet the highest demands in the tables above, so
    // no step on the way has to wait.
    LoadPlayer(3, 10, 10);
    LoadFinishedUpTo(18);
    // A failed ASSERT leaves just the lambda and the walk goes on, so the first failure reported
    // is the one to read; the step name in it tells where the walk stopped matching.
    const auto tapFramed = [this](engine::GameObject& target) {
        ASSERT_TRUE(IsFramed(target)) << "at " << TutorialStepName(RunningStep());
        ASSERT_TRUE(TapObject(target));
        // Gives the step that the tap started a frame to show its target before the next call
        // looks for it.
        Frames(1);
    };
    const auto closeBubble = [this] {
        ASSERT_TRUE(BubbleOpen()) << "at " << TutorialStepName(RunningStep());
        canvas.TalkingPerson->OnUserClicked();
        Frames(1);
    };
    tapFramed(*speedBoostButton->GetGameObject());
    tapFramed(*speedBoost.action->GetGameObject());
    tapFramed(*speedBoost.close->GetGameObject());
    closeBubble();  // the flying bonus's line
    tapFramed(*flyingBonus.bonus);
    tapFramed(*flyingBonus.action->GetGameObject());
    // Closed through the window itself, because the guide has no step that frames a close button
    // here; the tournament step comes next.
    flyingBonus.window->CloseWindow();
    tapFramed(*tournamentButton->GetGameObject());
    closeBubble();  // the tournament's line
    closeBubble();  // TalkingPerson7
    tapFramed(*tier2Button->GetGameObject());
    tapFramed(*exchange.action->GetGameObject());
    tapFramed(*exchange.close->GetGameObject());
    tapFramed(*shopButton->GetGameObject());
    tapFramed(*shop.tab->GetGameObject());
    tapFramed(*shop.upgradeRows[0]->GetGameObject());
    tapFramed(*shop.close->GetGameObject());
    EXPECT_EQ(RunningStep(), TutorialSteps::TalkingPerson8);
    closeBubble();

    EXPECT_TRUE(manager->AllTutorialsFinished());
    // The 18 loaded steps and the 16 played here make 34, the whole order.
    EXPECT_EQ(manager->TutorialStepsFinishedList().size(), 34u);
    // Counts equal entries in the analytics record, so both a missing and a repeated report fail.
    EXPECT_EQ(std::count(analytics.journal.begin(), analytics.journal.end(), "full completion"), 1);
    // Without these two checks a guide that skipped its way through could still reach the end with
    // the same number of finished steps.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Skipping"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "No handler"));
    EXPECT_EQ(player.HardCurrency(), 20) << "the ten given on closing the boost (the stand-in window charges nothing)";
}

}  // namespace
}  // namespace game::testing
