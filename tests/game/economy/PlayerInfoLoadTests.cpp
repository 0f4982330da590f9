/*
 * Checks that a player state survives being saved and loaded, and that a damaged or outdated save
 * is corrected rather than refused. The round-trip tests go through a save manager, mostly with a
 * real save file: one controller is changed and saved, then a second one is built over the same
 * folder and compared field by field. The later tests skip the file, edit a save record in memory
 * and hand it to LoadGameData directly. They share one controller per test, so cases in a loop
 * depend on each load replacing what the previous one left. Time comes from the world's settable
 * clock, which makes exact comparisons possible.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/persistence/SaveManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

using engine::DateTimeOffset;
using engine::TimeSpan;
using ::testing::ElementsAre;

// The amount as a number, its groups taken from the highest.
double Whole(const BigInt& value) {
    // Each group holds three decimal digits, so every step shifts the sum by 1000. Groups {0, 234,
    // 1} give 1, then 1234, then 1234000. An empty list gives 0.
    double result = 0;
    const auto groups = value.Value();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) result = result * 1000 + *it;
    return result;
}

// One game start: a new save manager and player state over the same save
// folder, the player state built as the game builds it.
struct Visit {
    explicit Visit(GameTestWorld& world)
        : saves(world.NewSaves()), player(world.Configs(), world.clock, world.random, GameEnvironment::Dragons, *saves) {
        // The controller is filled inside the callback, so it must be fully constructed by now.
        // That is why the load stands in the constructor body and not among the initializers.
        saves->LoadNow([this](GameSaveDtoV2& save) { player.LoadGameData(save); });
    }
    // Reads the record back from the newest file on disk and not from the controller, so a test
    // can see what was really written. Both results are dereferenced unchecked: call it only once
    // a save file exists.
    const PlayerInfoSaveEntryDtoV2& Dragons() {
        return *saves->GetCurrentGameEnvironmentDtoFromSaveFile(*saves->GetLatestSaveFile());
    }

    // Must stay declared before the controller. Members are built in declaration order, and the
    // controller's constructor is given *saves; in the other order it would dereference an empty
    // pointer. Destruction runs backwards, so the manager also outlives the controller.
    std::unique_ptr<SaveManager> saves;
    PlayerInfoController player;
};

// Every field the player state saves, changed after the load through the
// player state itself, must come back in a fresh controller and save manager:
// a write forgotten in the save handler loses that field at the next start.
TEST(PlayerInfoRoundTrip, EveryChangedFieldComesBackInTheNextGame) {
    GameTestWorld world(EconomyWorldOptions());
    auto& clock = world.clock;
    const auto now = clock.UtcNow();
    {
        // The inner scope destroys the first controller and its save manager before the second
        // visit begins, so only the save folder can carry values across.
        Visit first(world);
        auto& player = first.player;
        ASSERT_TRUE(player.IsInitialized());
        player.AddMoneyNoMultipliers(BigInt(777000), false);
        // The three totals are assigned after the money was added, so whatever that call may have
        // counted into them is overwritten. Their digits differ, so two fields swapped in the save
        // handler would show up as well.
        player.MoneyEarnedAllTime = BigInt(std::string_view("4,321K"));
        player.MoneyEarnedAllTimeGlobal = BigInt(std::string_view("9,876M"));
        player.MoneyEarnedOnEvent = BigInt(std::string_view("3,210K"));
        player.AddTier2Currency(BigInt(56));
        ASSERT_TRUE(player.BuyIncomeUpgrade(1));
        ASSERT_TRUE(player.BuyIncomeUpgrade(2));
        ASSERT_TRUE(player.BuyShopDiscountUpgrade(1));
        player.AddHardCurrency(77, "");
        player.AddExperience(25);  // one level a call: level 2 with 15 left
        player.UpdateMaxGameItemLevelReached(7);
        player.QuestsProgress = {{4, 3, true, DateTimeOffset(2024, 3, 11, 0, 0, 0, TimeSpan::FromHours(3))}};
        ASSERT_TRUE(player.UseSpinAttempt());
        // Each of these times gets its own distance from now (5 hours, 123 and 234 seconds), so a
        // value stored under the wrong field cannot pass unnoticed.
        player.FreeLuckySpinAvailabilityTime = now.AddHours(5);
        player.TimeWhenGameItemForAdsAvailable = now.AddSeconds(123);
        player.TimeWhenGameItemUpgradeAvailable = now.AddSeconds(234);
        // Both boost times stay under the 900-second cap and differ from each other; at the cap
        // the two finish times would be equal.
        player.AddSpeedBoostTime(600);
        player.AddIncomeBoostTime(300);
        player.AddIncome(BigInt(3100));
        PlayerInfoSaveEntryDtoV2 prices;
        // The price of a level is 111 times the level, so a list shifted by one entry is noticed:
        // index 9 belongs to level 10 and must hold 1110.
        for (int level = 1; level <= 20; ++level) prices.CurrentGameItemsPrices.push_back(BigInt(level * 111));
        player.InitGameItemPrices(prices);
        player.NextPremiumDailyRewardAvailableTime = DateTimeOffset(2024, 3, 11, 0, 0, 0, TimeSpan::FromHours(3));  // the coming midnight
        player.SetRateUsCompleted();
        ASSERT_TRUE(first.saves->SaveNow());
    }

    // Moves the clock on so that a time rebuilt from the moment of loading would differ from the
    // saved one. Thirty seconds is short enough that both boosts are still running. The
    // expectations below stay relative to the earlier now.
    clock.Advance(TimeSpan::FromSeconds(30));
    Visit next(world);
    const auto& player = next.player;
    // The 10000 of a new save plus the 777000 added. The upgrades took nothing from this purse.
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(787000));
    EXPECT_EQ(player.MoneyEarnedAllTime, BigInt(std::string_view("4,321K")));
    EXPECT_EQ(player.MoneyEarnedAllTimeGlobal, BigInt(std::string_view("9,876M")));
    EXPECT_EQ(player.MoneyEarnedOnEvent, BigInt(std::string_view("3,210K")));
    // Less than the 56 added, because the three upgrade purchases are paid in this currency.
    EXPECT_EQ(player.GetTier2Currency(), BigInt(44));
    EXPECT_EQ(player.GetCurrentIncomeUpgradeLevel(), 2);
    EXPECT_EQ(player.GetCurrenShopDiscountUpgradeLevel(), 1);
    EXPECT_EQ(player.HardCurrency(), 30 + 77) << "the first start's gift and the 77; no gift before its time";
    EXPECT_EQ(player.PlayerLevel(), 2);
    EXPECT_EQ(player.PlayerExperience(), 15);
    EXPECT_EQ(player.MaxGameItemLevelReached(), 7);
    ASSERT_EQ(player.QuestsProgress.size(), 1u);
    EXPECT_EQ(player.QuestsProgress[0].QuestId, 4);
    EXPECT_TRUE(player.QuestsProgress[0].QuestRewardClaimed);
    // Using an attempt writes now plus eight hours into the first entry. The other two keep the
    // minimum time, which counts as available, hence two attempts left.
    EXPECT_THAT(player.SpinAttemptsAvailabilityTimes(),
                ElementsAre(now.AddHours(8), DateTimeOffset::MinValue(), DateTimeOffset::MinValue()));
    EXPECT_EQ(player.SpinAttemptsAvailable(), 2);
    EXPECT_EQ(player.FreeLuckySpinAvailabilityTime, now.AddHours(5));
    EXPECT_EQ(player.TimeWhenGameItemForAdsAvailable, now.AddSeconds(123));
    EXPECT_EQ(player.TimeWhenGameItemUpgradeAvailable, now.AddSeconds(234));
    EXPECT_EQ(player.SpeedTimedBonusFinishTime(), now.AddSeconds(600));
    EXPECT_EQ(player.IncomeTimedBonusFinishTime(), now.AddSeconds(300));
    EXPECT_EQ(player.CurrentGameItemPricesByLevel()[9], BigInt(1110));
    EXPECT_EQ(player.CurrentGameItemPricesByLevel().size(), 20u);
    EXPECT_EQ(player.NextPremiumDailyRewardAvailableTime,
              DateTimeOffset(2024, 3, 11, 0, 0, 0, TimeSpan::FromHours(3)));
    EXPECT_TRUE(player.RateUsCompleted());
    // The income is written for the record but rebuilt by the fliers, not read.
    EXPECT_EQ(next.Dragons().Income, BigInt(3100));
    EXPECT_TRUE(player.GetBaseIncome().IsZero());
}

// One value of the wrong kind costs only that value: the player plays on in
// the same world with everything else the file held.
TEST(PlayerInfoRoundTrip, AValueOfTheWrongKindCostsOnlyThatValue) {
    GameTestWorld world(EconomyWorldOptions());
    // Two values are unreadable here: 5000000000 is beyond a 32-bit integer, whose largest value
    // is 2147483647, and the income upgrade level is a boolean. The time of the next gift is
    // absent, which counts as a first start and explains the 30 expected below.
    world.PutSaveFile(R"({"SaveDataVersion":19,"GlobalPlayerInfoSaveEntryDto":{"HardCurrency":5000000000,)"
                      R"("MoneyEarnedAllTimeGlobal":"9,876M","PlayerInfoSaveEntrysList":[{"GameEnvironment":"Dragons",)"
                      R"("Level":3,"Experience":7,"MaxGameItemLevelReached":12,"Money":"1,234K","Tier2Currency":"56",)"
                      R"("IncomeUpgradeLevel":true,"ShopDiscountUpgradeLevel":2}]}})");
    Visit visit(world);
    const auto& player = visit.player;
    ASSERT_TRUE(player.IsInitialized());
    EXPECT_EQ(player.HardCurrency(), 30) << "only the unreadable amount is lost (and the day's gift is given)";
    // The unreadable level falls back to 0, while the discount level beside it in the same record
    // keeps its 2.
    EXPECT_EQ(player.GetCurrentIncomeUpgradeLevel(), 0);
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(std::string_view("1,234K")));
    EXPECT_EQ(player.MoneyEarnedAllTimeGlobal, BigInt(std::string_view("9,876M")));
    EXPECT_EQ(player.PlayerLevel(), 3);
    EXPECT_EQ(player.PlayerExperience(), 7);
    EXPECT_EQ(player.MaxGameItemLevelReached(), 12);
    EXPECT_EQ(player.GetTier2Currency(), BigInt(56));
    EXPECT_EQ(player.GetCurrenShopDiscountUpgradeLevel(), 2);
    ASSERT_TRUE(visit.saves->SaveNow());
    EXPECT_EQ(world.OtherSaveFolderFiles().size(), 1u) << "the file as it was is kept beside";
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"][0]["Money"], "1,234K");
}

// A world entry the save lacks starts as the save manager's new world would,
// with its lucky-wheel attempts, not as an empty record.
TEST(PlayerInfoRoundTrip, AMissingWorldEntryStartsAsTheSaveManagersNewWorld) {
    GameTestWorld world(EconomyWorldOptions());
    auto& saves = world.Saves();
    PlayerInfoController player(world.Configs(), world.clock, world.random, GameEnvironment::Dragons, saves);
    GameSaveDtoV2 save = saves.GenerateDefaultSaveFileV2();
    // A reference into the save, so the entry that loading adds and the values that saving writes
    // are both visible through it. The entry erased next is the Dragons one, as the log message
    // below confirms.
    auto& entries = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    entries.erase(entries.begin());
    engine::LogCapture log;

    player.LoadGameData(save);

    EXPECT_TRUE(log.ContainsSubstring("There is no save entry for the world Dragons"));
    // Two entries were left after the erase. Loading appends the missing world at the end, which
    // is why the checks below look at back().
    ASSERT_EQ(entries.size(), 3u);
    auto expected = saves.GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::Dragons);
    // Writing the controller's state into the record first makes the comparisons cover what the
    // player holds, and not just the entry that was inserted.
    player.SaveGameData(save);
    EXPECT_EQ(entries.back().SpinAttemptsAvailabilityTimes, expected.SpinAttemptsAvailabilityTimes);
    EXPECT_EQ(player.SpinAttemptsAvailable(), 3);
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(10000));
    EXPECT_EQ(entries.back().CurrentGameItemsPrices, expected.CurrentGameItemsPrices);
    EXPECT_EQ(entries.back().GameEnvironmentOptions, expected.GameEnvironmentOptions);
}

class LoadTest : public EconomyTest {
protected:
    // One flying level-1 creature (50 a second before the factors).
    GameSaveDtoV2 SaveAway(TimeSpan away) {
        // The quiet save holds no money, so whatever the player owns after loading it was earned
        // during the absence. Moving SaveTime back, with the clock left alone, is what creates the
        // absence.
        auto save = QuietSave();
        auto& entry = Entry(save);
        entry.SaveTime = clock.UtcNow() - away;
        entry.PlatformInfoDtos.resize(1);
        entry.PlatformInfoDtos[0].ParkedItem = GameItemSaveEntryDto{1, true};
        return save;
    }
    // Takes the save by value, so changes made while loading do not reach the caller's copy. The
    // result is the whole balance, and it is 0 when the earnings are only announced in the offline
    // window.
    double EarnedAtLoad(GameSaveDtoV2 save) {
        player.LoadGameData(save);
        return Whole(player.GetCurrentMoney());
    }
};

// Beyond values the file can mean, the player keeps the most of it: the
// highest configured creature level, the last row of an upgrade table.
TEST_F(LoadTest, ValuesBeyondTheConfigurationAreCorrectedToItsLastLevel) {
    // Each case spoils one field with damage and reads the corrected value back through read; the
    // other fields stay valid, so a logged error can only come from the spoiled one.
    struct Case {
        const char* name;
        std::function<void(PlayerInfoSaveEntryDtoV2&)> damage;
        std::function<int(const PlayerInfoController&)> read;
        int expected;
    };
    const std::vector<Case> cases = {
        {"best creature level", [](auto& e) { e.MaxGameItemLevelReached = 35; },
         [](const auto& p) { return p.MaxGameItemLevelReached(); }, 20},
        {"income upgrade level", [](auto& e) { e.IncomeUpgradeLevel = 9; },
         [](const auto& p) { return p.GetCurrentIncomeUpgradeLevel(); }, 2},
        {"discount upgrade level", [](auto& e) { e.ShopDiscountUpgradeLevel = 3; },
         [](const auto& p) { return p.GetCurrenShopDiscountUpgradeLevel(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ElementsAre below demands exactly one error, so messages from the previous case have to
        // go first.
        logs.Clear();
        auto save = QuietSave();
        c.damage(Entry(save));
        player.LoadGameData(save);
        EXPECT_EQ(c.read(player), c.expected);
        EXPECT_THAT(logs.Texts(engine::LogLevel::Error),
                    ElementsAre(::testing::EndsWith("Should never happen. Set default vaule.")));
    }
    // The level and the multiplier it leads to are separate results: a corrected level could still
    // come with the neutral factor. Both upgrades are therefore spoiled again and their factors
    // checked.
    auto save = QuietSave();
    Entry(save).IncomeUpgradeLevel = 9;
    Entry(save).ShopDiscountUpgradeLevel = 3;
    player.LoadGameData(save);
    EXPECT_FLOAT_EQ(player.IncomeUpgradeMultiplier(), 2.0f) << "the last row's multiplier, not the neutral one";
    EXPECT_FLOAT_EQ(player.ShopDiscountUpgradeMultiplier(), 0.8f);
}

TEST_F(LoadTest, OfflineEarningsAtLoadCountTheIncomeUpgrade) {
    tutorial.Finished = false;  // paid at once
    auto save = SaveAway(TimeSpan::FromSeconds(100));
    // The product is 95.625 and loses its fraction before it is multiplied by the seconds. The
    // expected sum is 5700; with the fraction kept it would be 5737.5, well outside the tolerance
    // of 2.
    Entry(save).IncomeUpgradeLevel = 1;  // x 1.5
    // 50 x 1.5 x 0.85 x 1.5 = 95 a second (63 without the upgrade), 100 s at
    // the rate of hour 0 (0.5), x 1.2.
    EXPECT_NEAR(EarnedAtLoad(save), 95 * 100 * 0.5 * 1.2, 2);
}

TEST_F(LoadTest, AnIncomeBoostStillRunningAtLoadComesBack) {
    auto save = QuietSave();
    Entry(save).IncomeTimedBonusFinishTime = clock.UtcNow().AddSeconds(120);
    player.LoadGameData(save);
    EXPECT_TRUE(player.IsIncomeBoostActive());
    EXPECT_FLOAT_EQ(player.GetIncomeBoostMultiplier(), 4.0f);
    EXPECT_THAT(audio.IncomeBoostStates, ElementsAre(true));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "income boost true"), journal.end());
}

TEST_F(LoadTest, TheSpinAttemptUsedIsTheEarliest) {
    auto save = QuietSave();
    const auto hourAgo = clock.UtcNow().AddHours(-1);
    const auto twoHoursAgo = clock.UtcNow().AddHours(-2);
    // The earliest time stands in the middle, so taking simply the first available entry would
    // fail. Only the chosen entry is replaced; the others keep their values and places.
    Entry(save).SpinAttemptsAvailabilityTimes = {hourAgo, twoHoursAgo, hourAgo};
    Load(save);
    ASSERT_TRUE(player.UseSpinAttempt());
    EXPECT_THAT(player.SpinAttemptsAvailabilityTimes(), ElementsAre(hourAgo, clock.UtcNow().AddHours(8), hourAgo));
}

TEST_F(LoadTest, OfflineHoursStopCountingAtFortyNine) {
    double seconds = 0;
    // Nothing is loaded or paid here: the amount is calculated from the given save alone. With no
    // measured gap passed, the absence is taken from its SaveTime.
    const auto amount = [&](int hours) {
        return Whole(player.CalculateTotalOfflineEarnings(SaveAway(TimeSpan::FromHours(hours)), std::nullopt, seconds));
    };
    // Fifty hours pay hours 0 to 48 in full and then 3600 seconds at the rate of hour 49. That is
    // the most an absence can bring, so 51 and 100 hours give exactly the same sum.
    const double at49 = amount(49), at50 = amount(50), at51 = amount(51), at100 = amount(100);
    EXPECT_LT(at49, at50) << "the 49th hour still counts";
    EXPECT_DOUBLE_EQ(at50, at51) << "49 hours and one more at the rate of hour 49";
    EXPECT_DOUBLE_EQ(at51, at100);
}

TEST_F(LoadTest, AnAbsenceOfUpTo150SecondsIsPaidAtOnce) {
    struct Case {
        int seconds;
        bool throughWindow;
    };
    // The limit of 150 seconds is inclusive. The last case must end with no money although the one
    // before it was paid, so it also relies on a load replacing the balance.
    for (const auto& c : std::vector<Case>{{149, false}, {150, false}, {151, true}}) {
        SCOPED_TRACE(c.seconds);
        // The search below scans the whole journal, so an announcement from an earlier case would
        // be counted again.
        journal.clear();
        const double earned = EarnedAtLoad(SaveAway(TimeSpan::FromSeconds(c.seconds)));
        const bool announced = std::any_of(journal.begin(), journal.end(),
                                           [](const std::string& line) { return line.rfind("offline window ", 0) == 0; });
        EXPECT_EQ(announced, c.throughWindow);
        EXPECT_EQ(earned > 0, !c.throughWindow);
    }
}

TEST_F(LoadTest, DailyGiftsAtTheirBoundaries) {
    struct Case {
        const char* name;
        TimeSpan sinceNextGift;  // negative: still ahead
        int expectedGifts;
    };
    // Once the time is reached, the count is the number of whole days passed, at least 1 and at
    // most 7. One second short of two days is still one gift, and eight days bring no more than
    // seven.
    const std::vector<Case> cases = {
        {"a second before", -TimeSpan::FromSeconds(1), 0},
        {"at the very moment", TimeSpan::Zero(), 1},
        {"a second short of two days", TimeSpan::FromDays(2) - TimeSpan::FromSeconds(1), 1},
        {"two days", TimeSpan::FromDays(2), 2},
        {"seven days", TimeSpan::FromDays(7), 7},
        {"eight days", TimeSpan::FromDays(8), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave();
        // A negative span moves the time ahead of now: subtracting minus one second puts the gift
        // one second into the future.
        save.GlobalPlayerInfoSaveEntryDto.NextPremiumDailyRewardAvailableTime = clock.LocalNow() - c.sinceNextGift;
        player.LoadGameData(save);
        EXPECT_EQ(player.HardCurrency(), 30 * c.expectedGifts);
    }
}

}  // namespace
}  // namespace game::testing
