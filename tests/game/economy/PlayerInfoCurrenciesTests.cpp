/*
 * Drives a PlayerInfoController through its money, tier-2, hard-currency, experience and flag
 * operations and compares balances, return values, raised events and logged errors. Tests that
 * need a known start build a save with QuietSave, adjust it through Entry and load it before
 * acting. The outcome is read from the player's getters and from the fixture's journal, logs,
 * audio and bots. The journal holds one text line per event, so matching it whole checks order and
 * absence as well as presence. Several tests loop over cases on one shared player, where the load
 * in each round replaces what the round before left.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class CurrencyTest : public EconomyTest {};

// Starting from 1000 money, 10 tier-2 and 10 hard currency, each operation's
// result, the three balances afterwards and every event in order.
struct CurrencyCase {
    const char* name;
    // Operations without a result of their own return true from the lambda, so for them
    // expectedResult says nothing and the balances and journal carry the check.
    std::function<bool(PlayerInfoController&)> operation;
    bool expectedResult;
    // Money and tier-2 are compared as formatted text, so 1850 is written 1,850 here.
    const char* money;
    const char* tier2;
    int hard;
    // Matched in full: an empty list requires that a refused operation raised no event.
    std::vector<std::string> journal;
};

// The refusals sit one past the balance: 1000 can be paid from 1000 and leaves 0, while 1001 is
// refused without taking anything, and tier-2 and hard currency do the same at 10 and 11. Negative
// amounts must be refused too, since paying -50 would otherwise add 50.
TEST_F(CurrencyTest, OperationsChangeTheBalancesAndRaiseTheirEventsInOrder) {
    const std::vector<CurrencyCase> cases = {
        {"earned money gets the factors (x0.85 without upgrades)",
         [](auto& p) { return p.AddMoney(BigInt(1000)) == BigInt(850); }, true, "1,850", "10", 10, {"money 1,850"}},
        {"reward money is added as it is", [](auto& p) { p.AddMoneyNoMultipliers(BigInt(1000), false); return true; },
         true, "2,000", "10", 10, {"money 2,000"}},
        {"paying exactly what is held leaves zero", [](auto& p) { return p.TryRemoveMoney(BigInt(1000)); }, true, "0",
         "10", 10, {"money 0"}},
        {"paying more than held changes nothing", [](auto& p) { return p.TryRemoveMoney(BigInt(1001)); }, false, "1,000",
         "10", 10, {}},
        {"tier-2 added", [](auto& p) { p.AddTier2Currency(BigInt(5)); return true; }, true, "1,000", "15", 10,
         {"tier2 15"}},
        {"tier-2 paid", [](auto& p) { return p.TryRemoveTier2Currency(BigInt(10)); }, true, "1,000", "0", 10,
         {"tier2 0"}},
        {"tier-2 short", [](auto& p) { return p.TryRemoveTier2Currency(BigInt(11)); }, false, "1,000", "10", 10, {}},
        {"hard currency with a source: sound, received, changed",
         [](auto& p) { p.AddHardCurrency(5, "level_up"); return true; }, true, "1,000", "10", 15,
         {"sound HardCurrencyGained", "hard received 5 level_up", "hard 15"}},
        {"hard currency without a source raises no received event",
         [](auto& p) { p.AddHardCurrency(5, ""); return true; }, true, "1,000", "10", 15,
         {"sound HardCurrencyGained", "hard 15"}},
        {"hard currency spent with its key", [](auto& p) { return p.TryRemoveHardCurrency(3, "game_item"); }, true,
         "1,000", "10", 7, {"hard spent 3 game_item", "hard 7"}},
        {"hard currency spent without a key", [](auto& p) { return p.TryRemoveHardCurrency(10, ""); }, true, "1,000",
         "10", 0, {"hard 0"}},
        {"hard currency short", [](auto& p) { return p.TryRemoveHardCurrency(11, "speed_boost"); }, false, "1,000", "10",
         10, {}},
        {"a negative price is refused", [](auto& p) { return p.TryRemoveHardCurrency(-50, "game_item"); }, false,
         "1,000", "10", 10, {}},
        {"a negative gift is refused", [](auto& p) { p.AddHardCurrency(-50, "review"); return true; }, true, "1,000",
         "10", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new save each round puts the balances back to 1000, 10 and 10; without it the cases
        // would build on each other. The arguments are money, hard currency and tier-2, in that
        // order.
        auto save = QuietSave("1000", 10, "10");
        Load(save);
        EXPECT_EQ(c.operation(player), c.expectedResult);
        EXPECT_EQ(player.GetCurrentMoney().ToString(), c.money);
        EXPECT_EQ(player.GetTier2Currency().ToString(), c.tier2);
        EXPECT_EQ(player.HardCurrency(), c.hard);
        // The exact match relies on Load leaving the journal empty, so that the lines seen are
        // those of the operation.
        EXPECT_THAT(journal, ElementsAreArray(c.journal));
    }
}

// The factors apply before counting: 1000 x 0.85 = 850, plus 100 taken as it is, gives 950 in both
// totals. The second call passes true, and even so the event total and the bots' scores stay
// untouched outside the event world.
TEST_F(CurrencyTest, EarnedMoneyCountsForBothTotalsAndNotForTheEventOutsideTheEventWorld) {
    auto save = QuietSave();
    Load(save);
    player.AddMoney(BigInt(1000));
    player.AddMoneyNoMultipliers(BigInt(100), true);
    EXPECT_EQ(player.MoneyEarnedAllTime, BigInt(950));
    EXPECT_EQ(player.MoneyEarnedAllTimeGlobal, BigInt(950));
    EXPECT_TRUE(player.MoneyEarnedOnEvent.IsZero());
    EXPECT_THAT(bots.Scores, IsEmpty());
}

// Exactly two errors means one for each refused call and none from the load.
TEST_F(CurrencyTest, NegativeHardCurrencyAmountsAreLogged) {
    auto save = QuietSave("0", 10);
    Load(save);
    player.TryRemoveHardCurrency(-5, "game_item");
    player.AddHardCurrency(-5, "review");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
}

// In each case the balance ends at kMax and the received event reports what was really added: with
// kMax - 10 held and 30 given, 10 arrive, the rest is lost and an error is logged. Already at the
// top, the events are still raised, with 0 received.
TEST_F(CurrencyTest, HardCurrencyStopsAtTheLargestAmountInsteadOfWrappingRound) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int held;
        int added;
        int expectedReceived;  // what the received event reports
        // Whether the gain ran past the limit; this also selects the expected balance.
        bool logged;
    };
    const std::vector<Case> cases = {
        {"just fits", kMax - 30, 30, 30, false},
        {"passes the top", kMax - 10, 30, 10, true},
        {"already at the top", kMax, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave("0", c.held);
        Load(save);
        // Errors from the load or the previous case must not answer for this call.
        logs.Clear();
        player.AddHardCurrency(c.added, "quest_reward");
        // The branch keeps held + added from being computed when it would overflow int, which is
        // undefined behaviour.
        EXPECT_EQ(player.HardCurrency(), c.logged ? kMax : c.held + c.added);
        EXPECT_THAT(journal, ElementsAre("sound HardCurrencyGained",
                                         fmt::format("hard received {} quest_reward", c.expectedReceived),
                                         fmt::format("hard {}", player.HardCurrency())));
        EXPECT_EQ(logs.ContainsSubstring("passes the largest amount"), c.logged);
        // A wrapped balance would be negative and could not pay this amount.
        EXPECT_TRUE(player.TryRemoveHardCurrency(kMax - 5, "speed_boost")) << "the amount is still a balance";
    }
}

// Clearing the stored time makes the gift due at load. With room for one more unit, the gift of 30
// has to stop at the limit, so the load path is bound by the same cap as AddHardCurrency.
TEST_F(CurrencyTest, TheDailyGiftOnTopOfAFullPurseKeepsItFull) {
    auto save = QuietSave("0", std::numeric_limits<int>::max() - 1);
    save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime.reset();
    player.LoadGameData(save);
    EXPECT_EQ(player.HardCurrency(), std::numeric_limits<int>::max());
}

// Runs the fixture in the event world, where earned money also feeds the event total and the bots'
// table.
class EventWorldCurrencyTest : public EconomyTest {
protected:
    EventWorldCurrencyTest() : EconomyTest(GameEnvironment::DragonsEvent) {}
};

// The bool given to AddMoneyNoMultipliers decides whether the amount scores for the event; the
// global total takes it either way. So 850 + 500 = 1350 overall, but the event total and the
// single score stay at 850.
TEST_F(EventWorldCurrencyTest, LapMoneyScoresForTheEventAndRewardsDoNot) {
    auto save = QuietSave();
    Load(save);
    player.AddMoney(BigInt(1000));                     // a lap: counts
    player.AddMoneyNoMultipliers(BigInt(500), false);  // a reward: does not
    EXPECT_EQ(player.MoneyEarnedOnEvent, BigInt(850));
    EXPECT_EQ(player.MoneyEarnedAllTimeGlobal, BigInt(1350));
    ASSERT_EQ(bots.Scores.size(), 1u);
    EXPECT_EQ(bots.Scores[0].first, "850");
}

// The second member of each score says whether that report asks for a save. With 21 earnings the
// indexes run from 0 to 20, just far enough to see the third save and confirm the step of ten.
// Passing true is needed, since otherwise nothing would be scored.
TEST_F(EventWorldCurrencyTest, TheBotsTableSavesOnTheFirstAndEveryTenthEarning) {
    auto save = QuietSave();
    Load(save);
    for (int i = 0; i < 21; ++i) player.AddMoneyNoMultipliers(BigInt(1), true);
    std::vector<int> saving;
    for (std::size_t i = 0; i < bots.Scores.size(); ++i)
        if (bots.Scores[i].second) saving.push_back(static_cast<int>(i));
    EXPECT_THAT(saving, ElementsAre(0, 10, 20));
}

// The prefix follows from the world given to the constructor alone, so no save is loaded.
TEST(EnvironmentPrefixTest, EachWorldHasItsPrefix) {
    engine::FakeClock clock;
    engine::SeededRandom random;
    const std::vector<std::pair<GameEnvironment, std::string>> cases = {
        {GameEnvironment::Dragons, "md_"},
        {GameEnvironment::Monsters, "mm_"},
        {GameEnvironment::BabyDragons, "bd_"},
        {GameEnvironment::DragonsEvent, "na_"},
    };
    for (const auto& [world, prefix] : cases) {
        PlayerInfoController player(FixtureConfigs(), clock, random, world);
        EXPECT_EQ(player.GetEnvironmentPrefix(), prefix);
    }
}

// ---------------------------------------------------------------- experience

class ExperienceTest : public EconomyTest {};

// level and experience are written into the save, gained is passed to AddExperience, and the
// journal is matched in full.
struct ExperienceCase {
    const char* name;
    int level;
    int experience;
    int gained;
    int expectedLevel;
    int expectedExperience;
    std::vector<std::string> journal;
};

// A level's requirement is taken out of the experience and the surplus stays: 5 + 40 = 45, less
// 10, leaves 35 at level 2, although 35 would also cover the 20 for level 3. At level 5 the 45 +
// 100 is cut to 50 without an event, while a loss below zero stops at 0 and does raise one.
TEST_F(ExperienceTest, GainsRaiseAtMostOneLevelPerCall) {
    // Fixture: level n needs 10 x n to rise; the top level is 5 with a cap of 50.
    const std::vector<ExperienceCase> cases = {
        {"below the next level", 1, 0, 9, 1, 9, {"experience"}},
        {"exactly the next level", 1, 0, 10, 2, 0, {"sound LevelUp", "level up 2", "experience"}},
        {"enough for two levels raises one", 1, 5, 40, 2, 35, {"sound LevelUp", "level up 2", "experience"}},
        {"the last level", 4, 30, 10, 5, 0, {"sound LevelUp", "level up 5", "experience"}},
        {"at the top level experience is capped and silent", 5, 45, 100, 5, 50, {}},
        {"experience never turns negative", 2, 5, -20, 2, 0, {"experience"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave();
        Entry(save).Level = c.level;
        Entry(save).Experience = c.experience;
        Load(save);
        player.AddExperience(c.gained);
        EXPECT_EQ(player.PlayerLevel(), c.expectedLevel);
        EXPECT_EQ(player.PlayerExperience(), c.expectedExperience);
        EXPECT_THAT(journal, ElementsAreArray(c.journal));
    }
}

TEST_F(ExperienceTest, AHugeGainIsCappedNotWrappedRound) {
    auto save = QuietSave();
    // Starting at 9 puts the sum beyond the int range, so the cap has to be applied without first
    // computing 9 + max in int.
    Entry(save).Experience = 9;
    Load(save);
    player.AddExperience(std::numeric_limits<int>::max());
    // Capped at 50, then one level (10) is taken out of it.
    EXPECT_EQ(player.PlayerLevel(), 2);
    EXPECT_EQ(player.PlayerExperience(), 40);
}

// The first call raises level 2 and leaves 20; the second adds nothing but finds those 20 enough
// for level 3. A gain of zero therefore has an effect and must not be skipped early.
TEST_F(ExperienceTest, TheNextGainRaisesTheNextLevel) {
    auto save = QuietSave();
    Load(save);
    player.AddExperience(30);  // covers levels 2 and 3 (10 + 20)
    player.AddExperience(0);
    EXPECT_EQ(player.PlayerLevel(), 3);
    EXPECT_EQ(player.PlayerExperience(), 0);
    EXPECT_THAT(journal, ElementsAre("sound LevelUp", "level up 2", "experience", "sound LevelUp", "level up 3",
                                     "experience"));
}

// No save is loaded, so the player is not initialized. The level still rises and the experience
// event is raised, but the level-up event and its sound are held back.
TEST_F(ExperienceTest, LevelUpsBeforeLoadingAreSilent) {
    player.AddExperience(10);
    EXPECT_EQ(player.PlayerLevel(), 2);
    EXPECT_THAT(journal, ElementsAre("experience"));
    EXPECT_THAT(audio.Sounds, IsEmpty());
}

// Only the experience line is counted, because LoadGameData raises events of its own that stay in
// the journal.
TEST_F(ExperienceTest, LoadingClampsExperienceAboveTheCapWithoutEvents) {
    auto save = QuietSave();
    Entry(save).Level = 5;
    Entry(save).Experience = 999;
    player.LoadGameData(save);
    EXPECT_EQ(player.PlayerLevel(), 5);
    EXPECT_EQ(player.PlayerExperience(), 50);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "experience"), 0);
}

TEST_F(ExperienceTest, ASavedSurplusWaitsForTheNextChangeToRaiseTheLevelAloud) {
    // Closed right after a merge that covered a level: the load keeps level and experience as saved,
    // because a level raised before initialization could never announce itself.
    auto save = QuietSave();
    Entry(save).Level = 1;
    Entry(save).Experience = 15;
    player.LoadGameData(save);
    EXPECT_EQ(player.PlayerLevel(), 1);
    EXPECT_EQ(player.PlayerExperience(), 15);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "level up 2"), 0);

    // Drops the lines raised by the load so that the match below sees only what AddExperience
    // caused.
    journal.clear();
    player.AddExperience(0);
    EXPECT_EQ(player.PlayerLevel(), 2);
    EXPECT_EQ(player.PlayerExperience(), 5);
    EXPECT_THAT(journal, ElementsAre("sound LevelUp", "level up 2", "experience"));
}

// Levels below the table go to its first level, 1, and levels above it to its last, 5, each with
// an error logged.
TEST_F(ExperienceTest, ASavedLevelOutsideTheTableIsCorrected) {
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {-3, 1}, {9, 5}};
    for (const auto& [saved, expected] : cases) {
        SCOPED_TRACE(saved);
        logs.Clear();
        auto save = QuietSave();
        Entry(save).Level = saved;
        player.LoadGameData(save);
        EXPECT_EQ(player.PlayerLevel(), expected);
        EXPECT_TRUE(logs.ContainsSubstring("Should never happen. Set default vaule."));
    }
}

// Level 2 needs 20, so 5 gives 5 / 20 = 0.25; experience spent on earlier levels is not part of
// the share.
TEST_F(ExperienceTest, ProgressIsTheShareOfTheCurrentLevelsRequirement) {
    auto save = QuietSave();
    Entry(save).Level = 2;
    Entry(save).Experience = 5;
    Load(save);
    EXPECT_FLOAT_EQ(player.GetExpProgress(), 0.25f);
}

// ---------------------------------------------------------------- best level, merges, flags

TEST_F(ExperienceTest, AMergeAnnouncesANewBestLevelOnlyOnARise) {
    // With 3 as the best so far, merging a 3 raises only the tutorial and merge lines. Merging a 4
    // first announces the new best level, with its sound and window, and then the merge itself.
    auto save = QuietSave();
    Entry(save).MaxGameItemLevelReached = 3;
    Load(save);
    FakeGameItem three(3), four(4);
    player.GameItemMerged(three, 3);
    player.GameItemMerged(four, 4);
    EXPECT_EQ(player.MaxGameItemLevelReached(), 4);
    EXPECT_THAT(journal, ElementsAre("tutorial merge 3", "merged 3", "sound NewGameItemMaxLevelReached", "best 4",
                                     "new creature window 4", "tutorial merge 4", "merged 4"));
}

// The first call must not log the error, which is checked before the second call so that the two
// cannot be confused.
TEST_F(ExperienceTest, RatingTwiceIsLoggedAndStaysRated) {
    player.SetRateUsCompleted();
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error,
                               "Got a signal that user has rated our app on the market store. But user already did that."));
    player.SetRateUsCompleted();
    EXPECT_TRUE(player.RateUsCompleted());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Got a signal that user has rated our app on the market store. But user already did that."));
}

// The flag starts as false: false to true and true to false are two changes, and the repeated true
// adds none.
TEST_F(ExperienceTest, TheCrossPromoFlagRaisesItsEventOnChangeOnly) {
    player.SetOpenedCrossPromoWindow(true);
    player.SetOpenedCrossPromoWindow(true);
    player.SetOpenedCrossPromoWindow(false);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cross promo"), 2);
}

}  // namespace
}  // namespace game::testing
