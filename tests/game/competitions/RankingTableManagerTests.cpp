/*
 * Checks the tournament manager from generating opponents to scoring, ranking, rewarding and
 * storing them. Opponent rates come from the level configs, RecalculateMoney turns a rate and the
 * elapsed time into a score, and the player's place comes from comparing the money earned since
 * the start with those scores. Tests on the TournamentTest fixture use one player, clock and data
 * folder for all managers they create, so money, save data or a file must be in place before a
 * manager generates or loads. The bare score and reward tests need no world and run without that
 * fixture.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/CaseName.h"
#include "tests/game/competitions/TournamentFixture.h"

namespace game::tournamenttest {
namespace {

using engine::LogLevel;
using engine::testing::CaseName;
using Bot = RankingTableManager::RankingBot;

// The rate of a creature level with the shipped dragons (40 levels) and a new player's income factor.
BigInt Rate(const ConfigsManager& configs, int level, float multiplier = 1.5f) {
    // Pass configured levels only, since the returned row is dereferenced at once.
    const GameItemDto* row = configs.GetGameItemConfigByLevel(level);
    // Earnings and speed are multiplied first and the factor last. The tests compare for exact
    // equality, so another order could round differently.
    return BigInt::MultiplyBigInt(BigInt::MultiplyBigInt(row->Earnings, row->Speed), multiplier);
}

// ---------------------------------------------------------------- generation

struct GenerationCase {
    std::string name;
    // The levels below are offsets from the best level, counted as at least 12: first group +4 to
    // +1, second +3 to 0, regular 0 to -5. Best level 20 gives 24 to 21, 23 to 20 and 20 to 15.
    // Best level 37 would put the two tops at 41 and 40, which both stop at 39.
    int bestLevel;
    // Levels of the strongest and weakest opponent of each group: first, second, regular.
    int firstTop, firstBottom, secondTop, secondBottom, regularTop, regularBottom;
};

class Generation : public TournamentTest, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(Generation, NineThousandNineHundredNinetyNineOpponentsInThreeGroupsAroundTheBestLevel) {
    const auto& c = GetParam();
    world.Saves()
        .GetLatestSaveFile()
        ->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[1]
        .MaxGameItemLevelReached = c.bestLevel;  // another world's best counts too
    // Has to be set before generating, because the manager records it then as the week's starting
    // money.
    player->MoneyEarnedAllTimeGlobal = BigInt("12,345K");
    // Rate uses 1.5 by default. If a new player's factor changes, the test stops here instead of
    // failing in the rate comparisons below.
    ASSERT_FLOAT_EQ(player->GetFinalIncomeMultiplierWithoutBoosts(), 1.5f);
    auto tournament = NewTournament();
    ASSERT_TRUE(tournament->GenerateNewTourneyWithRankingBots());

    const auto& table = tournament->RankingTable;
    ASSERT_EQ(table.size(), 9999u);
    const auto& configs = world.Configs();
    // Indexes 0 to 5 are the first group, 6 to 17 the second and 18 to 9998 the regular one: 6 +
    // 12 + 9981 = 9999.
    EXPECT_EQ(table[0].EarningsPerSecond, Rate(configs, c.firstTop));
    // The best of a group of n has exactly the top rate and the last stands 1/n of the way up from
    // the bottom rate, so no opponent checked here sits on the bottom rate itself.
    EXPECT_EQ(table[5].EarningsPerSecond,
              BigInt::Lerp(Rate(configs, c.firstBottom), Rate(configs, c.firstTop), 1.0f / 6.0f));
    EXPECT_EQ(table[6].EarningsPerSecond, Rate(configs, c.secondTop));
    EXPECT_EQ(table[17].EarningsPerSecond,
              BigInt::Lerp(Rate(configs, c.secondBottom), Rate(configs, c.secondTop), 1.0f / 12.0f));
    EXPECT_EQ(table[18].EarningsPerSecond, Rate(configs, c.regularTop));
    EXPECT_EQ(table[9998].EarningsPerSecond,
              BigInt::Lerp(Rate(configs, c.regularBottom), Rate(configs, c.regularTop), 1.0f / 9981.0f));
    // Growth: 1 % to 50 % of the group's best rate in the first group, to 30 % in the others.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BigInt best = i < 6    ? Rate(configs, c.firstTop)
                            : i < 18 ? Rate(configs, c.secondTop)
                                     : Rate(configs, c.regularTop);
        // ASSERT leaves the test at the first bad opponent, and the streamed index tells which one
        // it was.
        ASSERT_LE(table[i].EarningsGrowthPerDay, BigInt::MultiplyBigInt(best, i < 6 ? 0.5f : 0.3f)) << i;
        // 0.0099 instead of 0.01 leaves room for rounding at the 1 % end.
        ASSERT_GE(table[i].EarningsGrowthPerDay, BigInt::MultiplyBigInt(best, 0.0099f)) << i;
    }
    EXPECT_EQ(tournament->TourneyStartGameItemLevel(), std::max(c.bestLevel, 12));
    EXPECT_EQ(tournament->MoneyEarnedAtTheStartOfTourney, BigInt("12,345K"));
}

INSTANTIATE_TEST_SUITE_P(BestLevels, Generation,
                         ::testing::Values(GenerationCase{"BelowTwelveCountsAsTwelve", 3, 16, 13, 15, 12, 12, 7},
                                           GenerationCase{"Twenty", 20, 24, 21, 23, 20, 20, 15},
                                           // 40 configured levels: the opponents stop at 39.
                                           GenerationCase{"NearTheTopIsCapped", 37, 39, 38, 39, 37, 37, 32}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(TournamentTest, NamesAreTenCharactersOfTheAlphabetAndTheSeedDecidesThem) {
    engine::SeededRandom first(7), second(7), other(8);
    auto a = NewTournament(&first);
    auto b = NewTournament(&second);
    auto c = NewTournament(&other);
    a->GenerateNewTourneyWithRankingBots();
    // All three managers write to the same path, so this text must be kept before the next one
    // overwrites it.
    const std::string fileA = FileText();
    b->GenerateNewTourneyWithRankingBots();
    EXPECT_EQ(FileText(), fileA) << "the same seed writes the same tournament";
    c->GenerateNewTourneyWithRankingBots();
    EXPECT_NE(FileText(), fileA);

    std::set<std::string> names;
    for (const auto& bot : a->RankingTable) {
        ASSERT_EQ(bot.Name.size(), 10u);
        ASSERT_EQ(bot.Name.find_first_not_of(RankingTableManager::NameAlphabet), std::string::npos) << bot.Name;
        names.insert(bot.Name);
    }
    // Names are drawn at random and may repeat; up to 8 repeats among the 9999 still pass.
    EXPECT_GT(names.size(), 9990u);
    // With 99,990 characters drawn, one that never appears points to a wrong index range and not
    // to chance.
    std::set<char> used;
    for (const auto& name : names) used.insert(name.begin(), name.end());
    EXPECT_EQ(used.size(), 36u) << "every character of the alphabet turns up";
}

TEST_F(TournamentTest, TheDebugSettingsMoveTheGroupsAndTheLowestLevel) {
    auto tournament = NewTournament();
    // Regular group 0 .. -10 from level 12 would reach level 2; no opponent is below level 5 here.
    tournament->SetRankingSettings(0, -10, 5, 2, 3, 2, 1);
    const auto& table = tournament->RankingTable;
    ASSERT_EQ(table.size(), 9999u);
    const auto& configs = world.Configs();
    // The weakest regular opponent sits just above level 5's rate, not near level 2's.
    std::vector<BigInt> rates;
    // The minimum is taken over the whole table, so the check does not depend on where the regular
    // group is stored.
    for (const auto& bot : table) rates.push_back(bot.EarningsPerSecond);
    const BigInt weakest = *std::min_element(rates.begin(), rates.end());
    // A range instead of an exact rate, because the weakest opponent lies a small step above the
    // bottom of its group.
    EXPECT_GE(weakest, Rate(configs, 5));
    EXPECT_LT(weakest, Rate(configs, 6));
    // The test clock stands at 14 March 10:00; two days back, at one second past midnight, is 12
    // March 00:00:01.
    EXPECT_EQ(tournament->TourneyStartTime(), At(3, 12, 0, 0, 1)) << "two days into the week, at 00:00:01";
}

// ---------------------------------------------------------------- scores

struct ScoreCase {
    std::string name;
    engine::TimeSpan elapsed;
    uint64_t expected;  // base rate 10, growth 3 a day
};

class Scores : public ::testing::TestWithParam<ScoreCase> {};

// After n whole days the rate is 10 + 3n, and each whole day is paid at the rate reached at its
// end: 13, 16, 19 and so on. A started day adds its full minutes at the last finished day's rate,
// so one day and 2 h 30 min give 13 * 86400 + 13 * 9000 = 1,240,200. Before the first full day the
// base rate of 10 applies.
TEST_P(Scores, WholeDaysAtTheirOwnRateThenThePartDayAtTheLastDaysRate) {
    Bot bot;
    bot.EarningsPerSecond = BigInt(10);
    bot.EarningsGrowthPerDay = BigInt(3);
    const auto start = ThisWeek;
    bot.RecalculateMoney(start, start + GetParam().elapsed);
    EXPECT_EQ(bot.LastCalculatedMoney, BigInt::FromUnsigned(GetParam().expected));
}

// Seconds in a day. The whole week below comes to 154 * 86400 = 13,305,600.
constexpr uint64_t Day = 86400;
INSTANTIATE_TEST_SUITE_P(Elapsed, Scores,
                         ::testing::Values(ScoreCase{"AtTheStart", engine::TimeSpan::Zero(), 0},
                                           ScoreCase{"SecondsAreIgnored", engine::TimeSpan::FromSeconds(59), 0},
                                           ScoreCase{"OneMinute", engine::TimeSpan::FromMinutes(1), 600},
                                           ScoreCase{"TwoHoursThirtyOnTheFirstDay", engine::TimeSpan::FromMinutes(150),
                                                     10 * 3600 * 2 + 10 * 60 * 30},
                                           ScoreCase{"ExactlyOneDay", engine::TimeSpan::FromDays(1), 13 * Day},
                                           ScoreCase{"OneDayTwoHoursThirtyMinutesFiftyNineSeconds",
                                                     engine::TimeSpan::FromSeconds(Day + 2 * 3600 + 30 * 60 + 59),
                                                     13 * Day + 13 * 3600 * 2 + 13 * 60 * 30},
                                           ScoreCase{"ThreeDays", engine::TimeSpan::FromDays(3), (13 + 16 + 19) * Day},
                                           ScoreCase{"TheWholeWeek", engine::TimeSpan::FromDays(7),
                                                     (13 + 16 + 19 + 22 + 25 + 28 + 31) * Day}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A plain TEST can share the name Scores with the fixture above, because the parameterised suite
// is registered as Elapsed/Scores and the two never mix fixtures in one suite.
TEST(Scores, ATimeBeforeTheStartScoresNothingAndSaysSo) {
    engine::LogCapture logs;
    Bot bot;
    bot.RecalculateMoney(ThisWeek, ThisWeek - engine::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(bot.LastCalculatedMoney.IsZero());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "nowTime < startingTime when trying to calculate tournament."));
}

// ---------------------------------------------------------------- refresh, sort and place

struct RefreshCase {
    std::string name;
    float gameSecondsLater;
    bool forced;
    bool rescored;
};

class Refresh : public TournamentTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Refresh, AtMostEveryHundredTwentySecondsUnlessForced) {
    // The ladder's leader earns 10000 a second without growth, so rescoring after the extra hour
    // adds at least 36,000,000 and cannot go unnoticed.
    PutFile(LadderFile(ThisWeek).dump());
    auto tournament = LoadedTournament();
    const BigInt before = tournament->RankingTable.front().LastCalculatedMoney;
    // The wall clock jumps an hour in every case, including those that expect no new score, so it
    // cannot be what the throttle measures.
    world.clock.Advance(engine::TimeSpan::FromHours(1));
    // The second value is a quarter of the first. In the 121 second case it is only 30.25, so a
    // throttle that followed it would not refresh there.
    world.AdvanceSeconds(GetParam().gameSecondsLater, GetParam().gameSecondsLater / 4.0f);
    tournament->UpdateRankingPositions(GetParam().forced);
    const BigInt after = tournament->RankingTable.front().LastCalculatedMoney;
    EXPECT_EQ(after != before, GetParam().rescored);
}

// 120 seconds do not refresh and 121 do: the wait must be longer than the interval, not equal to
// it.
INSTANTIATE_TEST_SUITE_P(Throttle, Refresh,
                         ::testing::Values(RefreshCase{"SoonUnforced", 60.0f, false, false},
                                           RefreshCase{"ExactlyTheIntervalUnforced", 120.0f, false, false},
                                           RefreshCase{"AfterTheIntervalUnforced", 121.0f, false, true},
                                           RefreshCase{"SoonForced", 10.0f, true, true}),
                         [](const auto& info) { return CaseName(info.param.name); });

// Days of the week have already passed on the test clock, so any rescoring would replace the 1
// with a large amount. The surviving 1 shows that the unforced call did nothing.
TEST_F(TournamentTest, NoUnforcedRefreshBeforeTheFirstLoad) {
    auto tournament = NewTournament();
    tournament->GenerateNewTourneyWithRankingBots();
    tournament->UpdateRankingPositions(false);
    EXPECT_EQ(tournament->RankingTable.front().LastCalculatedMoney, BigInt(1)) << "a new opponent's score";
}

TEST_F(TournamentTest, TheTableIsSortedHighestFirstAndATieKeepsThePlayerBelow) {
    auto tournament = LoadedTournament();  // a fresh week, two days and ten hours in
    const auto& table = tournament->RankingTable;
    // With a strict comparison is_sorted objects only to a later score that beats an earlier one,
    // so ties pass.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const Bot& a, const Bot& b) {
        return a.LastCalculatedMoney > b.LastCalculatedMoney;
    }));
    // A table of equal scores would count as sorted too; this rules it out.
    EXPECT_GT(table.front().LastCalculatedMoney, table.back().LastCalculatedMoney);
    EXPECT_EQ(tournament->GetUserPlace(), 0) << "the player starts at 0 while the opponents have days of score";

    const BigInt start = tournament->MoneyEarnedAtTheStartOfTourney;
    // The place is taken from money earned since the start, so the score is added to the starting
    // amount. GetUserPlace picks up the new money without a refresh of the table.
    const auto scoreOf = [&](const BigInt& score) {
        player->MoneyEarnedAllTimeGlobal = start;
        player->MoneyEarnedAllTimeGlobal.Add(score);
        return tournament->GetUserPlace();
    };
    EXPECT_EQ(scoreOf(table.front().LastCalculatedMoney), 2) << "equal to the top opponent is not first";
    BigInt above = table.front().LastCalculatedMoney;
    above.Add(BigInt(1));
    EXPECT_EQ(scoreOf(above), 1);
    // One more than index 4999 beats that opponent and any tied with it, so the place is 5000 or
    // better but not known exactly.
    BigInt mid = table[4999].LastCalculatedMoney;
    mid.Add(BigInt(1));
    const int place = scoreOf(mid);
    EXPECT_LE(place, 5000);
    // Places count from 1 and the table from 0: at place p there are p - 1 opponents ahead, the
    // last of them at index p - 2. For place 5000 that is index 4998, which must score at least
    // mid.
    EXPECT_GT(table[static_cast<std::size_t>(place) - 2].LastCalculatedMoney.CompareTo(mid), -1);
}

TEST_F(TournamentTest, MoneyBelowTheStartScoresNothingAndSaysSo) {
    // No file exists yet, so loading generates a week and records these 500 as its start. The
    // later 100 would make the difference -400, which is returned as zero.
    player->MoneyEarnedAllTimeGlobal = BigInt(500);
    auto tournament = LoadedTournament();
    player->MoneyEarnedAllTimeGlobal = BigInt(100);
    EXPECT_TRUE(tournament->GetUserMoneyFromTheStartOfTourney().IsZero());
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "Money now(100) are less than user had at the start of tourney(500). "
                              "Should not be possible."));
}

// ---------------------------------------------------------------- rewards

TEST(Rewards, ByPlace) {
    // Both edges of the brackets are listed: 10 still pays 100 and 11 pays 50. The last real place
    // is 10000, the 9999 opponents plus the player; places past it, zero and negative ones pay 1.
    const std::pair<int, int> table[] = {{1, 450},    {2, 350},   {3, 250},   {4, 100},   {10, 100},
                                         {11, 50},    {50, 50},   {51, 30},   {100, 30},  {101, 20},
                                         {1000, 20},  {1001, 15}, {5000, 15}, {5001, 10}, {9999, 10},
                                         {10000, 10}, {10001, 1}, {0, 1},     {-3, 1}};
    for (const auto& [place, reward] : table)
        EXPECT_EQ(RankingTableManager::GetRewardAmountForRank(place), reward) << "place " << place;
}

// ---------------------------------------------------------------- the file

TEST_F(TournamentTest, TheFileHoldsTheWeekInItsOwnLayout) {
    player->MoneyEarnedAllTimeGlobal = BigInt("7,500");
    auto tournament = LoadedTournament();
    EXPECT_EQ(tournament->GetRankingFilePath(), FilePath().generic_string());
    const std::string text = FileText();
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    const auto json = FileJson();
    std::vector<std::string> keys;
    // ordered_json keeps the keys in the order of the text, and ElementsAre compares order as well
    // as names, so a moved, added or missing key fails.
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_THAT(keys, ::testing::ElementsAre("TourneyStartDate", "TourneyStartGameItemLevel",
                                             "MoneyEarnedAtTheStartOfTourney", "RankingTableDtos"));
    EXPECT_EQ(json["TourneyStartDate"], "2026-03-09T00:00:01+00:00");
    EXPECT_EQ(json["TourneyStartGameItemLevel"], 12);
    EXPECT_EQ(json["MoneyEarnedAtTheStartOfTourney"], "7,500");
    ASSERT_EQ(json["RankingTableDtos"].size(), 9999u);
    // Scores are not stored. RecalculateMoney needs only the start time, the rate and the growth,
    // and the file has all three.
    std::vector<std::string> entryKeys;
    for (const auto& [key, value] : json["RankingTableDtos"][0].items()) entryKeys.push_back(key);
    EXPECT_THAT(entryKeys, ::testing::ElementsAre("Name", "EarningsPerSecond", "EarningsGrowthPerDay"));
    // Both messages come from the same load: it finds no file, generates a week and then finishes
    // as usual.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "No Ranking Info Available. Generate new one."));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Ranking info loaded."));
    EXPECT_TRUE(tournament->IsInitialized);
}

}  // namespace
}  // namespace game::tournamenttest
