/*
 * Checks how a finished tournament week is closed when the ranking file is loaded. Each test puts
 * a file on disk, sets the player's lifetime earnings and, where needed, the clock or a file
 * fault, then loads a fresh tournament and looks at what was paid and what the file holds. The
 * reward event is relayed to a journal, so a payment shows up as a line such as "reward 7 100",
 * next to the change in hard currency. State passes from one load to the next through the file and
 * the player, not through a tournament object. The rule behind most cases is that a week is paid
 * once, and not before the new week is on disk.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/CaseName.h"
#include "tests/game/competitions/TournamentFixture.h"

namespace game::tournamenttest {
namespace {

using engine::LogLevel;
using engine::testing::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared base of the suites here. It relays the reward event of each loaded tournament into one
// event that the journal watches.
class Settlement : public TournamentTest {
protected:
    Settlement() { world.journal.Watch(rewards, "reward"); }

    // Subscribes before loading, because the reward is raised inside LoadGameData and a later
    // subscriber would miss it. Each call makes a new tournament, so calling it twice stands for
    // starting the game twice.
    std::unique_ptr<RankingTableManager> Load() {
        auto tournament = NewTournament();
        auto subscription =
            tournament->OnRewardGiven.Subscribe([this](int place, int reward) { rewards.Raise(place, reward); });
        tournament->LoadGameData();
        return tournament;
    }
    // Tells the opponents of a prepared ladder file from generated ones by their short names.
    // rfind with position 0 is a prefix test: "BOT42" counts, while "BOT1234567" has ten
    // characters and does not. One match in the table is enough.
    bool IsLadder(const RankingTableManager& tournament) const {
        return std::any_of(tournament.RankingTable.begin(), tournament.RankingTable.end(),
                           [](const auto& bot) { return bot.Name.size() < 10 && bot.Name.rfind("BOT", 0) == 0; });
    }

    // Lives in the fixture rather than in a tournament, so the journal watches it once and still
    // hears rewards from several loads.
    engine::Event<int, int> rewards;
};

// ---------------------------------------------------------------- the first load after the week

struct PlaceCase {
    std::string name;
    // 1 is the best place, and 0 means below all opponents.
    int place;
    int reward;
};

class SettledPlaces : public Settlement, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SettledPlaces, TheFirstLoadAfterTheWeekPaysThePlaceOnceAndStartsThisWeek) {
    PutFile(LadderFile(LastWeek).dump());
    // The place follows from earnings, so the total must be set before the load that settles the
    // week.
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(GetParam().place);
    // Read before loading, since the load itself credits the reward.
    const int before = player->HardCurrency();

    auto tournament = Load();

    EXPECT_THAT(world.journal.Lines(), ElementsAre(fmt::format("reward {} {}", GetParam().place, GetParam().reward)));
    EXPECT_EQ(player->HardCurrency(), before + GetParam().reward) << "credited at settlement";
    EXPECT_EQ(FileStart(), ThisWeek);
    EXPECT_FALSE(IsLadder(*tournament)) << "a new week of new opponents";
    // The new week counts from the player's present total, so the score of the week, the
    // difference between the two, starts at zero.
    EXPECT_EQ(tournament->MoneyEarnedAtTheStartOfTourney, player->MoneyEarnedAllTimeGlobal);
    EXPECT_TRUE(tournament->GetUserMoneyFromTheStartOfTourney().IsZero());

    // The journal keeps adding lines, so without this the first reward would still be listed after
    // the second load.
    world.journal.Clear();
    Load();
    EXPECT_THAT(world.journal.Lines(), IsEmpty()) << "the next load pays nothing";
    // The balance is checked as well as the journal, because a credit without an event would leave
    // no line.
    EXPECT_EQ(player->HardCurrency(), before + GetParam().reward);
}

// 9999 is the place of the last opponent in a full table. Place 0 lies below that and still earns
// 1.
INSTANTIATE_TEST_SUITE_P(Places, SettledPlaces,
                         ::testing::Values(PlaceCase{"First", 1, 450}, PlaceCase{"Seventh", 7, 100},
                                           PlaceCase{"Hundredth", 100, 30}, PlaceCase{"Last", 9999, 10},
                                           PlaceCase{"BelowEveryone", 0, 1}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(Settlement, ALoadInTheSameWeekSettlesNothingAndKeepsTheFile) {
    PutFile(LadderFile(ThisWeek).dump());
    const std::string file = FileText();
    // First place would pay 450, so a settlement made too early could not go unnoticed.
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(1);
    const int before = player->HardCurrency();
    auto tournament = Load();
    EXPECT_THAT(world.journal.Lines(), IsEmpty());
    EXPECT_EQ(player->HardCurrency(), before);
    // Compares the whole text, so even a rewrite with the same start date but other opponents
    // would fail.
    EXPECT_EQ(FileText(), file);
    EXPECT_TRUE(IsLadder(*tournament));
    EXPECT_EQ(tournament->TourneyStartTime(), ThisWeek);
}

// ---------------------------------------------------------------- clock changes around Monday

struct ClockCase {
    std::string name;
    engine::DateTimeOffset now;
    // When false, the file must keep its start date and newStart is not read.
    bool settles;
    engine::DateTimeOffset newStart;  // when it settles
};

class AcrossMonday : public Settlement, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AcrossMonday, AWeekEndsOnlySevenWholeDaysAfterItsStart) {
    PutFile(LadderFile(ThisWeek).dump());  // Monday 9 March, 00:00:01
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(7);
    world.clock.SetUtcNow(GetParam().now);
    auto tournament = Load();
    if (GetParam().settles) {
        EXPECT_THAT(world.journal.Lines(), ElementsAre("reward 7 100")) << "one reward however long the absence";
        EXPECT_EQ(FileStart(), GetParam().newStart);
    } else {
        EXPECT_THAT(world.journal.Lines(), IsEmpty());
        EXPECT_EQ(FileStart(), ThisWeek);
    }
}

// The week starts on 9 March at 00:00:01, so seven whole days end on 16 March at 00:00:01 and
// midnight is one second short. After a longer absence the new week starts on the Monday of the
// current week, not seven days after the old start: 4 April gives 30 March, and 10 March 2027
// gives 8 March 2027.
INSTANTIATE_TEST_SUITE_P(Clock, AcrossMonday,
                         ::testing::Values(ClockCase{"SundayNight", At(3, 15, 23, 59, 59), false, {}},
                                           ClockCase{"MondayMidnight", At(3, 16, 0, 0, 0), false, {}},
                                           ClockCase{"MondayOneSecondPast", At(3, 16, 0, 0, 1), true,
                                                     At(3, 16, 0, 0, 1)},
                                           ClockCase{"ThreeWeeksAway", At(4, 4, 12, 0, 0), true, At(3, 30, 0, 0, 1)},
                                           ClockCase{"SetForwardAYear",
                                                     {2027, 3, 10, 8, 0, 0, engine::TimeSpan::Zero()},
                                                     true,
                                                     {2027, 3, 8, 0, 0, 1, engine::TimeSpan::Zero()}}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(Settlement, AClockSetBackBeforeTheStartScoresTheOpponentsZeroAndSaysSoOnce) {
    PutFile(LadderFile(ThisWeek).dump());
    // Noon on 8 March is half a day before the stored start, so the time elapsed in the week would
    // be negative.
    world.clock.SetUtcNow(At(3, 8, 12));
    player->MoneyEarnedAllTimeGlobal = BigInt(5);
    auto tournament = Load();
    EXPECT_THAT(world.journal.Lines(), IsEmpty());
    EXPECT_TRUE(tournament->RankingTable.front().LastCalculatedMoney.IsZero());
    EXPECT_EQ(tournament->GetUserPlace(), 1) << "any money leads opponents held at zero";
    // The count must be exactly one: the message belongs to the scoring pass, not to each of the
    // thousands of opponents.
    const auto errors = logs.Texts(LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "nowTime < startingTime when trying to calculate tournament."),
              1);

    // Set forward again, the week goes on as it was.
    world.clock.SetUtcNow(At(3, 14, 10));
    world.journal.Clear();
    // 14 March lies inside the week that began on 9 March, so this load has nothing to settle.
    Load();
    EXPECT_THAT(world.journal.Lines(), IsEmpty());
    EXPECT_EQ(FileStart(), ThisWeek);
}

// ---------------------------------------------------------------- a file that cannot be written

TEST_F(Settlement, WhileTheNewWeekCannotBeWrittenNothingIsPaidAndALaterLoadPaysOnce) {
    PutFile(LadderFile(LastWeek).dump());
    const std::string lastWeek = FileText();
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(7);
    const int before = player->HardCurrency();

    world.fileSystem.faults.FailOpen = std::errc::no_space_on_device;  // a full disk
    // Several loads, because a reward paid before the write succeeded would be paid again by each
    // of them, here 300 instead of 100.
    for (int load = 0; load < 3; ++load) {
        auto tournament = Load();
        EXPECT_TRUE(tournament->IsInitialized) << "the game goes on";
    }
    EXPECT_THAT(world.journal.Lines(), IsEmpty()) << "no load pays while the old week stays on disk";
    EXPECT_EQ(player->HardCurrency(), before);
    // The old week must survive unchanged, as it is what the later load settles from.
    EXPECT_EQ(FileText(), lastWeek);
    EXPECT_TRUE(
        logs.ContainsSubstring("Exception has occured while trying to save ranking table data. Isolated and "
                               "continue processing without saving. Exception: "));
    EXPECT_TRUE(logs.ContainsSubstring("is not paid yet"));

    world.fileSystem.faults = {};
    // The first load writes the new week and pays; the second finds that week on disk and must not
    // pay again. The journal was not cleared, so the single line expected below covers all five
    // loads.
    Load();
    Load();
    EXPECT_THAT(world.journal.Lines(), ElementsAre("reward 7 100"));
    EXPECT_EQ(player->HardCurrency(), before + 100);
    EXPECT_EQ(FileStart(), ThisWeek);
}

TEST_F(Settlement, AWriteCutShortLeavesTheOldWeekToSettleAgain) {
    PutFile(LadderFile(LastWeek).dump());
    const std::string lastWeek = FileText();
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(100);
    // Here the file opens and the write breaks off partway. A table of 9999 opponents is far
    // longer than 4096 bytes, so the limit is surely reached.
    world.fileSystem.faults.FailWriteAfterBytes = 4096;
    Load();
    EXPECT_THAT(world.journal.Lines(), IsEmpty());
    // A partial write must not touch the real file, or last week's result would be lost with it.
    EXPECT_EQ(FileText(), lastWeek);
    world.fileSystem.faults = {};
    Load();
    EXPECT_THAT(world.journal.Lines(), ElementsAre("reward 100 30"));
}

// ---------------------------------------------------------------- a damaged file

struct DamageCase {
    std::string name;
    // A function rather than a string, so the large texts are built when a case runs and not when
    // the cases are registered.
    std::function<std::string()> file;
};

// Applies one edit to an otherwise valid file of last week. Without the edit that file would
// settle and pay, so a missing reward is due to the damage alone.
nlohmann::ordered_json WithEntry(std::function<void(nlohmann::ordered_json&)> edit) {
    auto json = LadderFile(LastWeek);
    edit(json);
    return json;
}

class DamagedFile : public Settlement, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsAMissingTournamentKeptAsideNeverACrashOrAReward) {
    // Kept for the byte comparison with the file set aside.
    const std::string damaged = GetParam().file();
    PutFile(damaged);
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(1);
    const int before = player->HardCurrency();

    auto tournament = Load();

    EXPECT_THAT(world.journal.Lines(), IsEmpty());
    EXPECT_EQ(player->HardCurrency(), before);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "No Ranking Info Available. Generate new one."));
    EXPECT_TRUE(logs.ContainsSubstring("is damaged"));
    const auto aside = OtherDataFiles();
    // Must stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(aside.size(), 1u);
    // The stamp is the test clock's time, 14 March 2026 at 10:00:00 UTC. A prefix match leaves
    // room for anything after it.
    EXPECT_THAT(aside.front(), ::testing::StartsWith("RankingInfo.bin.damaged-20260314T100000Z"));
    // Binary mode, so that line ends are not translated and the comparison stays exact.
    std::ifstream kept(FilePath().parent_path() / aside.front(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged) << "kept as it was";
    EXPECT_EQ(FileStart(), ThisWeek);
    EXPECT_EQ(FileJson()["RankingTableDtos"].size(), 9999u);
    EXPECT_EQ(tournament->RankingTable.size(), 9999u);
    EXPECT_TRUE(tournament->IsInitialized);
}

// The damage goes from text that does not parse, through JSON of the wrong shape, to a single bad
// entry among thousands. The counts 9998 and 10000 lie on either side of the required 9999, and
// index 9998 is the last opponent, so the check has to reach the end of the table.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedFile,
    ::testing::Values(
        DamageCase{"Empty", [] { return std::string(); }},
        DamageCase{"NotJson", [] { return std::string("{\"TourneyStartDate\": \"2026-03-02T00:00"); }},
        DamageCase{"HalfWritten", [] { return LadderFile(LastWeek).dump().substr(0, 90000); }},
        DamageCase{"AnArray", [] { return std::string("[1, 2, 3]"); }},
        DamageCase{"AnOpponentWithAnEmptyName",
                   [] { return WithEntry([](auto& j) { j["RankingTableDtos"][500]["Name"] = ""; }).dump(); }},
        DamageCase{"AnOpponentWithoutAName",
                   [] { return WithEntry([](auto& j) { j["RankingTableDtos"][9998].erase("Name"); }).dump(); }},
        DamageCase{
            "ARateThatIsNoAmount",
            [] {
                // The braces build a JSON object, which is neither of the two forms an amount is
                // read from, text or integer.
                return WithEntry([](auto& j) { j["RankingTableDtos"][3]["EarningsPerSecond"] = {{"x", 1}}; }).dump();
            }},
        DamageCase{"OneOpponentTooFew", [] { return LadderFile(LastWeek, 9998).dump(); }},
        DamageCase{"OneOpponentTooMany", [] { return LadderFile(LastWeek, 10000).dump(); }},
        DamageCase{"NoStartDate", [] { return WithEntry([](auto& j) { j.erase("TourneyStartDate"); }).dump(); }},
        DamageCase{"AStartDateThatIsNoDate",
                   [] { return WithEntry([](auto& j) { j["TourneyStartDate"] = "last monday"; }).dump(); }}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(Settlement, AWriteThatStoppedBeforeItsRenameIsRecoveredFromTheTemporaryFile) {
    PutFile(LadderFile(LastWeek).dump());
    // Leaves nothing under the real name, as when a save wrote its temporary file and stopped
    // before the rename. The suffix is added without a dot, giving "RankingInfo.bintmp".
    std::filesystem::rename(FilePath(), FilePath().string() + "tmp");
    player->MoneyEarnedAllTimeGlobal = ScoreForPlace(7);
    Load();
    EXPECT_THAT(world.journal.Lines(), ElementsAre("reward 7 100"))
        << "last week was on disk, only under its temporary name";
    EXPECT_EQ(FileStart(), ThisWeek);
}

}  // namespace
}  // namespace game::tournamenttest
