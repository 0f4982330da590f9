/*
 * Checks the windows that follow game-item and player-level events: the level-up window, the
 * new-creature window and the free-upgrade offer. The level-up tests load a player just below a
 * level and add experience, so the window opens through the player's own level-up and not through
 * a direct call. The other two are opened directly and then stepped through time, because their
 * parts appear in sequence or refuse to close at first. Callbacks of the free-upgrade offer are
 * written down as strings, which lets a test compare the outcome and its arguments together.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

// Returns the value of the first LEVEL parameter, or an empty string if there is none, so a
// missing parameter fails the comparison with a number. The text itself must not be null.
std::string Param(const engine::LocalizedText* text) {
    for (const auto& [name, value] : text->Params())
        if (name == "LEVEL") return value;
    return "";
}

// The cast is unchecked, so the object must have been created with a RectTransform. The result is
// a fraction of the parent's width: 0 is its left edge, 1 its right edge.
float AnchorX(const engine::GameObject* object) {
    return static_cast<const engine::RectTransform&>(object->GetTransform()).AnchorMin().x;
}

// Crystals at levels 1, 5, 8, 12, 15, 20 and 25.
class LevelUpWindow : public uitest::MainScreenTest {
protected:
    LevelUpWindow() : MainScreenTest(uitest::LevelsWithRewardsAt({1, 5, 8, 12, 15, 20, 25})) {}

    // Loads one level below the wanted one and adds the 10 experience that completes it. For level
    // 5 the player loads at 4 and rises to 5 in AddExperience, which pays the rewards and opens
    // the window before it returns.
    LevelUpWindowHandler* ReachLevel(int level) {
        LoadPlayer(level - 1);
        player.AddExperience(10);
        return screen.LevelUp;
    }
};

// The ends of the bar are the reward levels from and to, with marker2 and marker3 as the reward
// levels between them. The fill is (level - from) / (to - from), so level 4 in the bracket 1 to 12
// gives 3/11. When shown is false the remaining fields are not read.
struct BarCase {
    int level;
    bool shown;
    int from, marker2, marker3, to;
    float fill;
};

class LevelUpBar : public LevelUpWindow, public ::testing::WithParamInterface<BarCase> {};

// A level that ends a bracket still belongs to it: 12 fills the bar of 1 to 12, and 13 is the
// first to use 12 to 25, at 1/13. Level 30 lies past the last reward at 25, so there is no
// bracket; the panel is hidden and a warning is logged.
TEST_P(LevelUpBar, TheBarSpansTheBracketOfTheReachedLevel) {
    const BarCase& c = GetParam();
    LevelUpWindowHandler* window = ReachLevel(c.level);
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(window->CurrentLevel(), c.level);
    EXPECT_EQ(window->ProgressBarPanel->ActiveSelf(), c.shown);
    if (!c.shown) {
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                                  "Can't figure out the experience bracket for rewards. _currentLevel: " +
                                      std::to_string(c.level)));
        return;
    }
    EXPECT_EQ(Param(window->ProgressTextLocalizedParam[0]), std::to_string(c.from));
    EXPECT_EQ(Param(window->ProgressTextLocalizedParam[1]), std::to_string(c.marker2));
    EXPECT_EQ(Param(window->ProgressTextLocalizedParam[2]), std::to_string(c.marker3));
    EXPECT_EQ(Param(window->ProgressTextLocalizedParam[3]), std::to_string(c.to));
    const float span = static_cast<float>(c.to - c.from);
    // The icons sit in proportion to their levels, not at equal steps: in the bracket 1, 5, 8, 12
    // they stand at 4/11 and 7/11 of the width.
    EXPECT_NEAR(AnchorX(window->ProgressIcon2), (c.marker2 - c.from) / span, 1e-4f);
    EXPECT_NEAR(AnchorX(window->ProgressIcon3), (c.marker3 - c.from) / span, 1e-4f);
    EXPECT_FLOAT_EQ(window->LevelProgressSlider->Value(), 0.0f) << "fills from empty";
    // Long enough for the fill animation to reach its final value.
    Seconds(0.7f);
    EXPECT_NEAR(window->LevelProgressSlider->Value(), c.fill, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelUpBar,
                         ::testing::Values(BarCase{4, true, 1, 5, 8, 12, 3.0f / 11.0f},
                                           BarCase{12, true, 1, 5, 8, 12, 1.0f},
                                           BarCase{13, true, 12, 15, 20, 25, 1.0f / 13.0f},
                                           BarCase{30, false, 0, 0, 0, 0, 0.0f}));

TEST_F(LevelUpWindow, RewardsArePaidOnceWithTheBadgesOfTheLevel) {
    LevelUpWindowHandler* window = ReachLevel(5);
    EXPECT_EQ(player.GetCurrentMoney().ToString(), "2,000") << "1,000 saved + 1,000 for level 5";
    EXPECT_EQ(player.HardCurrency(), 5);
    EXPECT_EQ(window->RewardText->GetText(), "+1,000");
    EXPECT_EQ(window->RewardHardCurrencyText->GetText(), "+5");
    EXPECT_TRUE(window->RewardPlatform->ActiveSelf());
    EXPECT_TRUE(window->RewardFlyingSlot->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(screen.Splash->IsShown()) << "the crystals fly with their splash";

    // The amounts were already right while the window was open, so closing it must not pay a
    // second time.
    window->CloseWindow();
    Frames(2);
    EXPECT_EQ(player.GetCurrentMoney().ToString(), "2,000");
    EXPECT_EQ(player.HardCurrency(), 5);
}

TEST_F(LevelUpWindow, ALevelCoveredBeforeTheGameClosedIsPaidAtTheNextChange) {
    // The saved 15 experience already exceeds the 10 that level 4 needs, yet loading leaves the
    // level at 4 and the window closed. The next gain, however small, triggers the level-up and
    // its rewards.
    LoadPlayer(4, 15);  // level 4 needs 10: the last merge before closing covered level 5
    EXPECT_EQ(player.PlayerLevel(), 4);
    EXPECT_FALSE(screen.LevelUp->IsOpened());
    player.AddExperience(2);
    EXPECT_EQ(player.PlayerLevel(), 5);
    EXPECT_TRUE(screen.LevelUp->IsOpened());
    EXPECT_EQ(player.GetCurrentMoney().ToString(), "2,000");
    EXPECT_EQ(player.HardCurrency(), 5);
}

TEST_F(LevelUpWindow, LevelTenUnlocksACellButNoSlotAndElevenNeither) {
    const struct {
        int level;
        bool platform, slot, crystals;
    } cases[] = {{10, true, false, false}, {11, false, false, false}, {12, false, false, true}};
    // The cases share one window, so it is closed after its checks, and ReachLevel loads the
    // player afresh for the next case. Levels 10 and 11 are absent from the reward table, so
    // crystals appear again at 12.
    for (const auto& c : cases) {
        LevelUpWindowHandler* window = ReachLevel(c.level);
        EXPECT_EQ(window->RewardPlatform->ActiveSelf(), c.platform) << c.level;
        EXPECT_EQ(window->RewardFlyingSlot->ActiveSelf(), c.slot) << c.level;
        EXPECT_EQ(window->RewardHardCurrency->ActiveSelf(), c.crystals) << c.level;
        window->CloseWindow();
    }
}

class ShortRewardTable : public uitest::MainScreenTest {
protected:
    // The base constructor needs the finished table, so the rows are edited in a lambda that runs
    // before it. Three reward levels are one fewer than the four the bar has to show.
    ShortRewardTable() : MainScreenTest([] {
        auto rows = uitest::LevelsWithRewardsAt({1, 5, 8});
        rows[3]["MoneyReward"] = "0";  // level 3 gives no money
        return rows;
    }()) {}
};

TEST_F(ShortRewardTable, FewerThanFourRewardLevelsHideTheBarAndTheLevelUpStillPays) {
    int levelUps = 0;
    auto later = player.OnLevelUp.Subscribe([&](int) { ++levelUps; });  // a listener after the window
    LoadPlayer(4);
    player.AddExperience(10);
    // A failure to find the bracket must not break off the level-up event, or listeners subscribed
    // after the window would miss it.
    EXPECT_EQ(levelUps, 1) << "the listeners after the window still hear the level-up";
    EXPECT_TRUE(screen.LevelUp->IsOpened());
    EXPECT_FALSE(screen.LevelUp->ProgressBarPanel->ActiveSelf());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Can't figure out the experience bracket for rewards. _currentLevel: 5"));
    EXPECT_EQ(player.HardCurrency(), 5);
    screen.LevelUp->CloseWindow();

    // A level without money shows no money badge and adds nothing.
    LoadPlayer(2);
    // Read after the load, so the comparison below covers the level-up to 3 and nothing earlier.
    const BigInt before = player.GetCurrentMoney();
    player.AddExperience(10);
    EXPECT_FALSE(screen.LevelUp->RewardMoney->ActiveSelf());
    EXPECT_EQ(player.GetCurrentMoney(), before);
}

using NewCreatureWindow = uitest::MainScreenTest;

// The checks follow one opening at 0.8, 1.5 and 2.8 s: first the result, then the stats with the
// next creature, then the close button as the sequence ends. Opening the last level must hide the
// next creature but keep the stats. Level 1 is refused with an error.
TEST_F(NewCreatureWindow, TheNewCreatureWindowPlaysItsSequenceAndHidesTheNextViewAtTheLastLevel) {
    NewMaxLevelGameItemReachedWindowHandler* window = screen.NewMaxLevel;
    LoadPlayer();
    window->OpenWidow(7);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(window->NameText->GetText(), configs->GetGameItemConfigByLevel(7)->Name);
    EXPECT_EQ(Param(window->LevelLocalizedParam), "7");
    EXPECT_FALSE(window->RootGameItemResult->ActiveSelf()) << "the result waits for the merge";
    EXPECT_FALSE(window->CloseButton2->ActiveSelf());
    Seconds(0.8f);
    EXPECT_TRUE(window->RootGameItemResult->ActiveSelf());
    EXPECT_FALSE(window->StatsPanelRoot->ActiveSelf());
    Seconds(0.7f);
    EXPECT_TRUE(window->StatsPanelRoot->ActiveSelf());
    EXPECT_TRUE(window->RootGameItemNext->ActiveSelf());
    EXPECT_FLOAT_EQ(window->SkeletonGraphicNext->TimeScale(), 0.0f) << "the next creature stands still";
    Seconds(1.3f);
    EXPECT_TRUE(window->CloseButton2->ActiveSelf());
    EXPECT_FALSE(window->IsSequencePlaying());
    // Level 7 is measured against 40, so the earnings slider stands at 7/40, or 0.175.
    EXPECT_NEAR(window->EarningsSlider->Value(), 7.0f / 40.0f, 1e-4f);

    // Levels count from 1, so the number of configured items is also the last level.
    const int last = static_cast<int>(configs->GetGameItemsDto().GameItems.size());
    window->OpenWidow(last);
    Seconds(3.0f);
    EXPECT_FALSE(window->RootGameItemNext->ActiveSelf());
    EXPECT_TRUE(window->StatsPanelRoot->ActiveSelf());
    // The speed slider runs from the slowest creature at 0 to the fastest at 1. The range is taken
    // from the configs, so the test holds when speeds are retuned, provided that they are not all
    // equal.
    float lowest = 1e9f, highest = 0.0f;
    for (const GameItemDto& row : configs->GetGameItemsDto().GameItems) {
        lowest = std::min(lowest, row.Speed);
        highest = std::max(highest, row.Speed);
    }
    EXPECT_NEAR(window->SpeedSlider->Value(),
                (configs->GetGameItemConfigByLevel(last)->Speed - lowest) / (highest - lowest), 1e-4f);

    window->OpenWidow(1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Wrong Gameitem level trying to make a popup window on new max level item opened: 1"));
}

class FreeUpgradeWindow : public uitest::MainScreenTest {
protected:
    // Offers three creatures of level 4. Both callbacks append to the same list, so one comparison
    // shows which of them ran, with what arguments and how often.
    void Open() {
        screen.FreeUpgrade->OpenWidow(
            4, 3, [this](int level, int count) { calls.push_back(fmt::format("success {} {}", level, count)); },
            [this](int level) { calls.push_back(fmt::format("failed {}", level)); });
    }
    std::vector<std::string> calls;
};

// The first close comes 1.3 s after opening and is ignored without a callback. At 1.5 s the 1.4 s
// guard has passed, so closing works and reports the failure for level 4, which stands for the
// single creature.
TEST_F(FreeUpgradeWindow, ClosingIsRefusedForAMomentThenPlacesTheSingleCreature) {
    LoadPlayer();
    Seconds(5.0f);
    Open();
    EXPECT_EQ(screen.FreeUpgrade->CountText->GetText(), "x3");
    Seconds(1.3f);
    screen.FreeUpgrade->CloseWindow();
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened()) << "within 1.4 s of opening";
    EXPECT_TRUE(calls.empty());
    Seconds(0.2f);
    screen.FreeUpgrade->CloseWindow();
    EXPECT_FALSE(screen.FreeUpgrade->IsOpened());
    EXPECT_EQ(calls, (std::vector<std::string>{"failed 4"}));
}

// A skipped or failed video keeps the offer open, so the player can ask again. The crystal part
// starts with 4: the first purchase costs 3 and leaves 1, and the second is refused with the
// balance and the offer untouched.
TEST_F(FreeUpgradeWindow, AWatchedVideoOrThreeCrystalsGiveTheCreatures) {
    LoadPlayer(1, 0, 4);
    Seconds(5.0f);
    Open();
    screen.FreeUpgrade->BuyUpgradeForAds();
    EXPECT_EQ(video.Placements, (std::vector<std::string>{"game_item_upgrade"}));
    video.Answer(AdShowResult::Skipped);
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened());
    screen.FreeUpgrade->BuyUpgradeForAds();
    video.Answer(AdShowResult::Failed);
    EXPECT_TRUE(screen.InfoMessage->IsOpened()) << "the no-video message";
    screen.FreeUpgrade->BuyUpgradeForAds();
    video.Answer(AdShowResult::Finished);
    EXPECT_FALSE(screen.FreeUpgrade->IsOpened()) << "closes at once, the guard notwithstanding";
    EXPECT_EQ(calls, (std::vector<std::string>{"success 4 3"}));

    // Cleared before the next offer, so that the comparison below sees the callbacks of that offer
    // alone.
    calls.clear();
    Open();
    screen.FreeUpgrade->BuyUpgradeForHardCurrency();
    EXPECT_EQ(player.HardCurrency(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"success 4 3"}));
    EXPECT_FALSE(screen.FreeUpgrade->IsOpened());

    calls.clear();
    Open();
    screen.FreeUpgrade->BuyUpgradeForHardCurrency();
    EXPECT_EQ(player.HardCurrency(), 1) << "one crystal is not enough";
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened());
}

// The player taps the video of the free upgrade, no video comes: the message
// must lie over the upgrade window, or its OK is under the window's backdrop.
TEST_F(FreeUpgradeWindow, TheNoVideoMessageOverTheWindowThatAskedIsTappedClosed) {
    LoadPlayer();
    Seconds(5.0f);
    Open();
    // Real taps are used here, since they reach whatever lies in front. Calling the close method
    // directly would succeed even with the message hidden behind the offer.
    ASSERT_TRUE(Tap(screen.FreeUpgrade->VideoButton));
    ASSERT_EQ(video.Placements, (std::vector<std::string>{"game_item_upgrade"}));
    video.Answer(AdShowResult::Failed);
    ASSERT_TRUE(screen.InfoMessage->IsOpened());

    ASSERT_TRUE(Tap(scene.Find("MainUiCanvas/PopupWindowsParent/InfoMessageWindow/Frame/Body/OkButton")));
    EXPECT_FALSE(screen.InfoMessage->IsOpened());
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened()) << "the offer stays";
    EXPECT_TRUE(calls.empty());
}

// Too few crystals: the crystal button turns grey and a tap buys nothing, as
// the board's buy button does while the money is short.
TEST_F(FreeUpgradeWindow, TheCrystalButtonWithTooFewCrystalsIsGreyAndBuysNothing) {
    // Two crystals are one short of the price of three.
    LoadPlayer(1, 0, 2);
    Seconds(5.0f);
    Open();
    ASSERT_NE(screen.FreeUpgrade->HardCurrencyButtonFake, nullptr);
    EXPECT_TRUE(screen.FreeUpgrade->HardCurrencyButtonFake->ActiveSelf());
    EXPECT_FALSE(screen.FreeUpgrade->HardCurrencyButton->GetComponent<engine::Button>()->IsInteractable());

    // The tap has to land on something, so the unchanged balance and the empty list show a refused
    // purchase and not a missed tap.
    ASSERT_TRUE(Tap(screen.FreeUpgrade->HardCurrencyButton));
    EXPECT_EQ(player.HardCurrency(), 2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(screen.FreeUpgrade->IsOpened());

    // A crystal arrives while the offer is open: the real button is back and buys.
    player.AddHardCurrency(1, "test");
    // No frame runs after the crystal arrives, so the window has to follow the balance change
    // itself. The player now holds exactly 3, which is enough and leaves 0.
    EXPECT_FALSE(screen.FreeUpgrade->HardCurrencyButtonFake->ActiveSelf());
    ASSERT_TRUE(Tap(screen.FreeUpgrade->HardCurrencyButton));
    EXPECT_EQ(player.HardCurrency(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"success 4 3"}));
}

}  // namespace
}  // namespace game
