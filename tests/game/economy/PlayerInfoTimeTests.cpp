/*
 * Checks everything in the player state that depends on time or on multipliers: income factors,
 * timed boosts, offline earnings, daily gifts and lucky-wheel attempts. A typical test edits a
 * quiet save, loads it into the fixture's controller, moves the fake clock and calls
 * InternalUpdate, which is where expired boosts and returned attempts are noticed. Results are
 * read from the controller, and also from the journal, the audio record and the captured logs,
 * where the order and number of entries matter. Table-driven tests reuse one controller, so they
 * clear records or end boosts between cases.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Groups are stored lowest first, so the loop runs down from the last: {780, 3} gives 3, then
// 3780. The index is signed because it has to reach -1 to end the loop; for an empty list it
// starts there and the result is 0.
double AsDouble(const BigInt& value) {
    double result = 0;
    auto groups = value.Value();
    for (int i = static_cast<int>(groups.size()) - 1; i >= 0; --i) result = result * 1000 + groups[i];
    return result;
}

class IncomeTest : public EconomyTest {
protected:
    // Loading a quiet save also takes the upgrade level back to 0, so a loop can ask for the plain
    // factor after a case that bought the upgrade.
    void LoadWithIncomeUpgrade(bool upgraded) {
        auto save = QuietSave("0", 0, "1");
        Load(save);
        if (upgraded) {
            // A failed ASSERT leaves only this helper, not the calling test, which would then go
            // on without the upgrade.
            ASSERT_TRUE(player.BuyIncomeUpgrade(1));  // 1.5
        }
    }
};

// The expected factors follow from the flags. Full income is (upgrade + 4 if boosted) x 0.85, full
// speed is 1.5, or 2.5 when boosted, and the final factor is their product. The factor without
// boosts is upgrade x 1.5 and leaves out the 0.85 too.
struct FactorCase {
    const char* name;
    bool upgraded;  // income upgrade 1.5 instead of 1
    bool incomeBoost;
    bool speedBoost;
    float fullIncome;
    float fullSpeed;
    float finalIncome;
    float withoutBoosts;
};

TEST_F(IncomeTest, IncomeFactorsWithAndWithoutBoosts) {
    // Traced for the last row: (1.5 + 4) x 0.85 = 4.675, and 4.675 x 2.5 = 11.6875. Without boosts
    // it is 1.5 x 1.5 = 2.25, the same as in the row with the upgrade alone.
    const std::vector<FactorCase> cases = {
        {"nothing", false, false, false, 0.85f, 1.5f, 1.275f, 1.5f},
        {"upgrade", true, false, false, 1.275f, 1.5f, 1.9125f, 2.25f},
        {"income boost adds 4 to the upgrade", true, true, false, 4.675f, 1.5f, 7.0125f, 2.25f},
        {"speed boost speeds the flight, not the lap", false, false, true, 0.85f, 2.5f, 2.125f, 1.5f},
        {"both", true, true, true, 4.675f, 2.5f, 11.6875f, 2.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWithIncomeUpgrade(c.upgraded);
        if (c.incomeBoost) player.AddIncomeBoostTime(60);
        if (c.speedBoost) player.AddSpeedBoostTime(60);
        EXPECT_NEAR(player.GetFullIncomeMultiplier(), c.fullIncome, 1e-5);
        EXPECT_NEAR(player.GetFullSpeedMultiplier(), c.fullSpeed, 1e-5);
        EXPECT_NEAR(player.GetFinalIncomeMultiplier(), c.finalIncome, 1e-5);
        EXPECT_NEAR(player.GetFinalIncomeMultiplierWithoutBoosts(), c.withoutBoosts, 1e-5);
        // The clock stands still in this loop, so the 60 seconds never run out by themselves. Both
        // boosts are switched off by hand to keep them out of the next case.
        player.SpeedBoostChangeState(false);
        player.IncomeBoostChangeState(false);
    }
}

TEST_F(IncomeTest, ALapWithUpgradeAndIncomeBoostPaysTheUpgradePlusFourTimesTheScaler) {
    LoadWithIncomeUpgrade(true);
    player.AddIncomeBoostTime(60);
    // 100 x (1.5 + 4) x 0.85 = 467.5; the fraction is dropped.
    EXPECT_EQ(player.AddMoney(BigInt(100)), BigInt(467));
    // The save began with an empty purse, so the balance equals the amount returned: AddMoney
    // reports what it credited after the factors. The speed factor has no part in a lap's pay;
    // with it the sum would be about 701.
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(467));
}

TEST_F(IncomeTest, IncomeIsTheFlyingSumTimesTheFinalFactor) {
    LoadWithIncomeUpgrade(false);
    player.AddIncome(BigInt(100));
    player.AddIncome(BigInt(100));
    player.RemoveIncome(BigInt(100));
    // The base income is the plain sum of what was added and removed. The factor 1.275 is applied
    // only when the current income is asked for or announced.
    EXPECT_EQ(player.GetBaseIncome(), BigInt(100));
    EXPECT_EQ(player.GetCurrentIncome(), BigInt(127));  // x 0.85 x 1.5
    // Each change announces the new total, not the difference: 127.5 cut to 127, then 200 x 1.275
    // = 255, then 127 again.
    EXPECT_THAT(journal, ElementsAre("income 127", "income 255", "income 127"));
}

TEST_F(IncomeTest, RemovingMoreIncomeThanThereIsResetsItToZeroWithAnError) {
    LoadWithIncomeUpgrade(false);
    player.AddIncome(BigInt(100));
    // The sum is not allowed to go negative. The error names the amount asked for first and the
    // income held at that moment second.
    player.RemoveIncome(BigInt(500));
    EXPECT_TRUE(player.GetBaseIncome().IsZero());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Failed to remove income (500) from value (100)."));
}

TEST_F(IncomeTest, TimeWarpsPayHoursOfIncomeWithTheUpgradeOnly) {
    LoadWithIncomeUpgrade(true);
    player.AddIncome(BigInt(100));
    player.AddSpeedBoostTime(60);
    player.AddIncomeBoostTime(60);
    // Both boosts are running, yet neither counts, and the 0.85 and 1.5 factors are left out as
    // well. The product is evaluated from the left, 300 / 2 = 150 a second, so the integer
    // division loses nothing; 150 x 3600 x 4 = 2160000.
    EXPECT_EQ(player.GetTimeWarpRewardForHours(4), BigInt(100 * 3 / 2 * 3600 * 4));
    journal.clear();
    player.GiveTimeWarpRewardForHours(24);
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(150 * 3600 * 24));
    // A time warp counts as earned money, so the all-time total rises by the same amount as the
    // purse.
    EXPECT_EQ(player.MoneyEarnedAllTime, BigInt(150 * 3600 * 24));
}

// ---------------------------------------------------------------- boosts

class BoostTest : public EconomyTest {
protected:
    void SetUp() override {
        auto save = QuietSave();
        Load(save);
    }
};

TEST_F(BoostTest, BoostTimeIsCappedAtNineHundredSeconds) {
    struct Case {
        const char* name;
        std::vector<int> purchases;
        int expectedSecondsLeft;
    };
    // Purchases in one case happen at the same moment and extend each other: three of 150 give
    // 450, while two of 600 would give 1200 and stop at 900.
    const std::vector<Case> cases = {
        {"one boost", {600}, 600},
        {"two back to back", {600, 600}, 900},
        {"one beyond the cap", {1200}, 900},
        {"topped up", {150, 150, 150}, 450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int seconds : c.purchases) player.AddSpeedBoostTime(seconds);
        EXPECT_EQ(player.GetSpeedBoostSecondsLeft(), c.expectedSecondsLeft);
        for (int seconds : c.purchases) player.AddIncomeBoostTime(static_cast<float>(seconds));
        EXPECT_EQ(player.IncomeTimedBonusFinishTime(), clock.UtcNow().AddSeconds(c.expectedSecondsLeft));
        // A thousand seconds is more than the cap, so both boosts are over whatever the case
        // bought. Without the update after it they would not be ended before the next case starts.
        clock.Advance(engine::TimeSpan::FromSeconds(1000));
        player.InternalUpdate();
    }
}

TEST_F(BoostTest, StartingASpeedBoostTellsAudioThenTheScreens) {
    player.AddSpeedBoostTime(150);
    player.AddSpeedBoostTime(150);
    // Only the first purchase switches the boost on and so brings the audio, multiplier and income
    // entries. The second extends a running boost and reports nothing but the added time. The
    // income is announced because speed is one of its factors, even though it is 0 here.
    EXPECT_THAT(journal, ElementsAre("speed boost time added", "audio speed boost true", "speed boost 2.5 true",
                                     "income 0", "speed boost time added"));
}

TEST_F(BoostTest, ABoostEndsInTheFirstFrameAfterItsFinishTime) {
    player.AddSpeedBoostTime(60);
    player.AddIncomeBoostTime(60);
    journal.clear();
    clock.Advance(engine::TimeSpan::FromSeconds(59));
    player.InternalUpdate();
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(player.IsSpeedBoostActive());
    // This reaches the finish time exactly, and that already counts as over. Moving the clock is
    // not enough by itself: the boosts end, and are reported, in the update that follows.
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    player.InternalUpdate();
    // The speed boost is closed completely, including its income announcement, before the income
    // boost is handled. The income is therefore announced twice.
    EXPECT_THAT(journal, ElementsAre("audio speed boost false", "speed boost 1.5 false", "income 0",
                                     "audio income boost false", "income boost false", "income 0"));
    EXPECT_EQ(player.GetSpeedBoostSecondsLeft(), 0);
}

TEST_F(BoostTest, ABoostStillRunningAtLoadComesBack) {
    auto save = QuietSave();
    Entry(save).SpeedTimedBonusFinishTime = clock.UtcNow().AddSeconds(300);
    // A finish time already past must not start the boost, and must not report an end either: the
    // audio record for income stays empty.
    Entry(save).IncomeTimedBonusFinishTime = clock.UtcNow().AddSeconds(-1);
    player.LoadGameData(save);
    EXPECT_FLOAT_EQ(player.GetFullSpeedMultiplier(), 2.5f);
    // Zero is the neutral value here because the boost is added to the upgrade factor and not
    // multiplied with it.
    EXPECT_FLOAT_EQ(player.GetIncomeBoostMultiplier(), 0.0f);
    EXPECT_THAT(audio.SpeedBoostStates, ElementsAre(true));
    EXPECT_THAT(audio.IncomeBoostStates, IsEmpty());
}

TEST_F(BoostTest, ASavedFinishTimeBeyondTheCapIsCutToIt) {
    struct Case {
        const char* name;
        engine::DateTimeOffset saved;
        bool cut;
    };
    // The cap itself is allowed; one second more is cut. The end of time is included because
    // adding to it, or converting its distance to an int, could overflow.
    const std::vector<Case> cases = {
        {"exactly at the cap", clock.UtcNow().AddSeconds(900), false},
        {"a second beyond", clock.UtcNow().AddSeconds(901), true},
        {"a clock set back by a year", clock.UtcNow().AddDays(365), true},
        {"the end of time", engine::DateTimeOffset::MaxValue(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        auto save = QuietSave();
        Entry(save).SpeedTimedBonusFinishTime = c.saved;
        Entry(save).IncomeTimedBonusFinishTime = c.saved;
        player.LoadGameData(save);
        // A cut time becomes now plus 900 seconds, an accepted one stays as saved. In every case
        // 900 seconds are left, so only the finish times and the log tell the two apart.
        const auto expected = c.cut ? clock.UtcNow().AddSeconds(900) : c.saved;
        EXPECT_EQ(player.SpeedTimedBonusFinishTime(), expected);
        EXPECT_EQ(player.IncomeTimedBonusFinishTime(), expected);
        EXPECT_EQ(player.GetSpeedBoostSecondsLeft(), 900);
        EXPECT_TRUE(player.IsSpeedBoostActive());
        // Each boost logs its own error, which makes two for a case that is cut.
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), c.cut ? 2 : 0);
        if (c.cut) {
            EXPECT_TRUE(logs.ContainsSubstring("Loaded speed boost finish time ("));
            EXPECT_TRUE(logs.ContainsSubstring("lies more than 900 seconds ahead; it is cut to 2024-03-10T12:15:00+00:00."));
        }
        // Saved back as cut: the next visit no longer sees the far finish time.
        player.SaveGameData(save);
        EXPECT_EQ(Entry(save).SpeedTimedBonusFinishTime, expected);
    }
}

// From 1900 to the finish time in 2024 is about 3.9 billion seconds, more than an int can hold
// (2147483647). The result has to stop at the largest int instead of wrapping to a negative
// number.
TEST_F(BoostTest, SecondsLeftStayInRangeWhenTheClockJumpsFarBack) {
    player.AddSpeedBoostTime(600);
    clock.SetUtcNow(engine::DateTimeOffset(1900, 1, 1, 0, 0, 0, engine::TimeSpan::Zero()));
    EXPECT_EQ(player.GetSpeedBoostSecondsLeft(), std::numeric_limits<int>::max());
}

// ---------------------------------------------------------------- offline earnings

class OfflineTest : public EconomyTest {
protected:
    // One flying level-1 creature (100 per lap, 0.5 laps per second: 50 a second
    // before the factors, 63 with them) unless told otherwise.
    GameSaveDtoV2 SaveAway(engine::TimeSpan away, bool flying = true) {
        // The creature stands in the middle of three platforms, so the search cannot stop at the
        // first one. A negative absence gives a save time in the future.
        auto save = QuietSave();
        auto& entry = Entry(save);
        entry.SaveTime = clock.UtcNow() - away;
        entry.PlatformInfoDtos.resize(3);
        entry.PlatformInfoDtos[1].ParkedItem = GameItemSaveEntryDto{1, flying};
        return save;
    }
};

struct OfflineCase {
    const char* name;
    engine::TimeSpan away;
    bool flying;
    bool tutorialFinished;
    double expected;     // the amount
    bool throughWindow;  // announced instead of paid
};

// Amounts are compared within 0.1 %: the big-number float products drop a unit
// of a group now and then, while a wrong bracket or hour count is off by far more.
TEST_F(OfflineTest, EarningsOfAnAbsenceByBracket) {
    // 50 x 0.85 x 1.5 = 63.75, with the fraction dropped before the time is multiplied in. An hour
    // at full rate is thus 226800.
    const double perSecond = 63;
    const double perHour = perSecond * 3600;
    // Traced for 2 h 30 min: 226800 x 0.8 = 181440 for the two whole hours, 63 x 1800 x 0.3 =
    // 34020 for the rest, together 215460, and x 1.2 = 258552. In the 100-hour case the rates add
    // up to 4.5 hours at full rate, which gives 1224720.
    const std::vector<OfflineCase> cases = {
        {"30 minutes: no whole hour, the rate of hour 0", engine::TimeSpan::FromMinutes(30), true, true,
         perSecond * 1800 * 0.5 * 1.2, true},
        {"30 minutes during the tutorial are paid at once", engine::TimeSpan::FromMinutes(30), true, false,
         perSecond * 1800 * 0.5 * 1.2, false},
        {"exactly an hour is 3600 seconds at the rate of hour 0", engine::TimeSpan::FromHours(1), true, true,
         perSecond * 3600 * 0.5 * 1.2, true},
        {"2 h 30 min: hours 0 and 1, then 1800 s at the rate of hour 2", engine::TimeSpan::FromMinutes(150), true, true,
         (perHour * (0.5 + 0.3) + perSecond * 1800 * 0.3) * 1.2, true},
        {"100 h: 49 hours, then one more at the rate of hour 49", engine::TimeSpan::FromHours(100), true, true,
         (perHour * (0.5 + 2 * 0.3 + 21 * 0.1 + 25 * 0.05) + perSecond * 3600 * 0.05) * 1.2, true},
        {"100 s are always paid at once", engine::TimeSpan::FromSeconds(100), true, true, perSecond * 100 * 0.5 * 1.2,
         false},
        {"a save time in the future pays nothing", -engine::TimeSpan::FromHours(2), true, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial.Finished = c.tutorialFinished;
        auto save = SaveAway(c.away, c.flying);
        // The amount is calculated before the load and must be the same whether it is later paid
        // or announced. The extra 1 in the tolerance leaves room for rounding when the expected
        // sum is small or zero.
        EXPECT_NEAR(AsDouble(player.GetOfflineEarnings(save, std::nullopt)), c.expected, c.expected * 1e-3 + 1);
        player.LoadGameData(save);
        double paid = AsDouble(player.GetCurrentMoney());
        bool announced = std::any_of(journal.begin(), journal.end(),
                                     [](const std::string& line) { return line.rfind("offline window ", 0) == 0; });
        EXPECT_EQ(announced, c.throughWindow);
        // An announced amount is not credited by loading, so the balance stays at 0 until the
        // window is dealt with.
        EXPECT_NEAR(paid, c.throughWindow ? 0 : c.expected, c.expected * 1e-3 + 1);
        journal.clear();
    }
}

TEST_F(OfflineTest, ASaveWithoutAFlyingCreatureGivesNothing) {
    auto save = SaveAway(engine::TimeSpan::FromHours(5), false);
    EXPECT_FALSE(player.CanCalculateOfflineEarnings(&save));
    // The gap given here would be long enough to pay something, but with no creature flying the
    // reward is dropped without any report.
    player.GiveOfflineReward(&save, engine::TimeSpan::FromSeconds(100));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(player.GetCurrentMoney().IsZero());
}

TEST_F(OfflineTest, AnAbsentSaveIsAnError) {
    EXPECT_FALSE(player.CanCalculateOfflineEarnings(nullptr));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "SaveFile is null."));
}

TEST_F(OfflineTest, EveryCreatureCountsFlyingOrNotAndUnknownLevelsAreLogged) {
    auto save = SaveAway(engine::TimeSpan::FromSeconds(0));
    auto& cells = Entry(save).PlatformInfoDtos;
    cells[0].ParkedItem = GameItemSaveEntryDto{2, false};  // 200 x 0.25 = 50
    cells[2].ParkedItem = GameItemSaveEntryDto{99, true};
    // The flying level-1 creature brings 50 and the grounded level-2 one another 50. Level 99 is
    // logged and adds nothing. The sum comes before the factors: with them it would be 127.
    EXPECT_EQ(player.CalculateOfflineIncomePerSecondBasedOnSaveDto(save), BigInt(100));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "There is a GameItem in a save file with level that is not exist in config file (99)."));
}

TEST_F(OfflineTest, AGapMeasuredWhileRunningIsUsedInsteadOfTheSaveTime) {
    auto save = SaveAway(engine::TimeSpan::FromHours(10));
    double seconds = 0;
    auto amount = player.CalculateTotalOfflineEarnings(save, engine::TimeSpan::FromSeconds(11), seconds);
    // The measured 11 seconds replace the ten hours that the save time suggests, and the output
    // parameter reports the span actually used.
    EXPECT_DOUBLE_EQ(seconds, 11);
    EXPECT_EQ(amount, BigInt(415));  // 63 x 11 x 0.5 = 346, x 1.2
}

// ---------------------------------------------------------------- daily gift

class DailyGiftTest : public EconomyTest {};

TEST_F(DailyGiftTest, GiftsForTheDaysSinceTheNextGiftTime) {
    struct Case {
        const char* name;
        std::optional<double> daysSinceNextGift;  // empty: never given
        int expectedGifts;
    };
    // An empty time means one gift. Otherwise whole days count, so 3.5 days give three, with at
    // least one as soon as the time has come and never more than seven.
    const std::vector<Case> cases = {
        {"first start", std::nullopt, 1}, {"half a day", 0.5, 1}, {"three and a half days", 3.5, 3},
        {"seven days", 7.0, 7},           {"twenty days", 20.0, 7}, {"still ahead", -0.1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave();
        auto& next = save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime;
        next = c.daysSinceNextGift ? std::optional(clock.LocalNow().AddDays(-*c.daysSinceNextGift)) : std::nullopt;
        // A copy, because next refers into the save, which the load is free to change.
        auto before = next;
        journal.clear();
        player.LoadGameData(save);
        EXPECT_EQ(player.HardCurrency(), 30 * c.expectedGifts);
        // Several gifts arrive as separate receipts of 30, not as one sum, so the journal must
        // show one line for each.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "hard received 30 subscription_daily"), c.expectedGifts);
        if (c.expectedGifts == 0) {
            EXPECT_EQ(player.NextPremiumDailyRewardAvailableTime, before);
        }
    }
}

TEST_F(DailyGiftTest, TheNextGiftComesAtTheComingLocalMidnight) {
    auto save = QuietSave();
    // No stored time means that no gift was given yet, so this load gives one and sets the next
    // time itself.
    save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime.reset();
    player.LoadGameData(save);  // 12:00 UTC is 15:00 at +03:00
    ASSERT_TRUE(player.NextPremiumDailyRewardAvailableTime.has_value());
    // Midnight is that of the local clock at +03:00, which is 21:00 UTC on 10 March and nine hours
    // after the load. A midnight taken in UTC would come three hours later.
    EXPECT_TRUE(player.NextPremiumDailyRewardAvailableTime->EqualsExact(
        engine::DateTimeOffset(2024, 3, 11, 0, 0, 0, engine::TimeSpan::FromHours(3))));
}

// A clock once set ahead must not hold the gift back for as long.
TEST_F(DailyGiftTest, ANextGiftMoreThanADayAheadIsBroughtBackToOneDayFromNow) {
    struct Case {
        const char* name;
        engine::DateTimeOffset saved;
        bool corrected;
    };
    const auto now = clock.LocalNow();
    // Exactly one day ahead is still accepted as saved; one second more is brought back to now
    // plus one day and logged.
    const std::vector<Case> cases = {
        {"a year ahead", now.AddDays(365), true},
        {"the end of time", engine::DateTimeOffset(9999, 12, 31, 0, 0, 0, engine::TimeSpan::Zero()), true},
        {"a day and a second", now.AddDays(1).AddSeconds(1), true},
        {"exactly one day", now.AddDays(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave();
        save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime = c.saved;
        // A new capture for each case, so an error logged for an earlier one cannot satisfy, or
        // spoil, the check below.
        engine::LogCapture log;
        player.LoadGameData(save);
        EXPECT_EQ(player.HardCurrency(), 0) << "nothing is due yet";
        EXPECT_EQ(*player.NextPremiumDailyRewardAvailableTime, c.corrected ? now.AddDays(1) : c.saved);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                               "Next daily reward is further away then 1 day. Should never happen. Set default vaule."),
                  c.corrected);
    }
    // A day later the corrected gift is given.
    clock.Advance(engine::TimeSpan::FromDays(1));
    auto save = QuietSave();
    // After one day the clock stands exactly at the corrected time, now plus one day. The new save
    // carries that moment, and a gift is due as soon as it is reached.
    save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime = clock.LocalNow();
    player.LoadGameData(save);
    EXPECT_EQ(player.HardCurrency(), 30);
}

// ---------------------------------------------------------------- lucky-wheel attempts

class SpinTest : public EconomyTest {};

TEST_F(SpinTest, AttemptsComeBackEightHoursAfterUse) {
    auto save = QuietSave();
    Load(save);
    EXPECT_EQ(player.SpinAttemptsMax(), 3);
    EXPECT_EQ(player.SpinAttemptsAvailable(), 3);
    ASSERT_TRUE(player.UseSpinAttempt());
    EXPECT_EQ(player.SpinAttemptsAvailable(), 2);
    EXPECT_EQ(player.SpinAttemptsAvailabilityTimes()[0], clock.UtcNow().AddHours(8));
    // The smallest entry decides, and the two unused attempts still hold the minimum time. A real
    // waiting time appears only when all attempts are used.
    EXPECT_EQ(player.GetSpinAttemptMinTimier(), engine::DateTimeOffset::MinValue());
    // One second before the eight hours are over the attempt is still missing; at the exact moment
    // it is back. The count is brought up to date by InternalUpdate.
    clock.Advance(engine::TimeSpan::FromHours(8) - engine::TimeSpan::FromSeconds(1));
    player.InternalUpdate();
    EXPECT_EQ(player.SpinAttemptsAvailable(), 2);
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    player.InternalUpdate();
    EXPECT_EQ(player.SpinAttemptsAvailable(), 3);
    // The update that changed nothing left no entry: the count is announced only when it differs
    // from the previous one.
    EXPECT_THAT(journal, ElementsAre("spins 2", "spins 3"));
}

TEST_F(SpinTest, UsingAnAttemptThatIsNotThereChangesNothing) {
    auto save = QuietSave();
    auto later = clock.UtcNow().AddHours(2);
    // Both attempts lie in the future, so none can be used. The refused call must leave the times
    // as they are, and the timer shows the nearer of the two.
    Entry(save).SpinAttemptsAvailabilityTimes = {later, later.AddHours(1)};
    Load(save);
    EXPECT_EQ(player.SpinAttemptsAvailable(), 0);
    EXPECT_FALSE(player.UseSpinAttempt());
    EXPECT_EQ(player.SpinAttemptsAvailabilityTimes()[0], later);
    EXPECT_EQ(player.GetSpinAttemptMinTimier(), later);
}

TEST_F(SpinTest, TheAvailableCountIsClampedToTheEntries) {
    auto save = QuietSave();
    Load(save);
    player.SetSpinAttemptsAvailable(7);
    EXPECT_EQ(player.SpinAttemptsAvailable(), 3);
    player.SetSpinAttemptsAvailable(-2);
    EXPECT_EQ(player.SpinAttemptsAvailable(), 0);
    // The 7 is cut to 3, which was the count already, so nothing is announced. The -2 is raised to
    // 0, a real change, and gives the single entry.
    EXPECT_THAT(journal, ElementsAre("spins 0"));
}

}  // namespace
}  // namespace game::testing
