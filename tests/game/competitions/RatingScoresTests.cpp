/*
 * Checks the event's rating table, normally a hundred entries of bots and the player, held in
 * memory by BotsNamesAndScoreFiles and stored as a JSON array. Table() reads the file on first use
 * or generates bots when it cannot; earnings, a new best level and a reset then change the scores,
 * and RefresUserRank turns the real rank into the one shown. A prepared file must therefore be
 * written with PutRatings before the first call on bots. Random draws are queued in the scripted
 * generator ahead of the call that takes them.
 */
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/competitions/EventRatingResult.h"
#include "tests/game/competitions/EventTestWorld.h"

namespace game::eventtest {
namespace {

using engine::LogLevel;

// A table file of `bots` bots named BOTi with score `score`, the player last when `withPlayer`.
std::string TableFile(int bots, const std::string& score = "0", bool withPlayer = false) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    // Bot i gets botId i, and avatar numbers start over after 23, so BOT25 has avatar 1. The
    // player is marked by botId -1.
    for (int i = 0; i < bots; ++i)
        table.push_back({{"avatarIndex", i % 24}, {"name", "BOT" + std::to_string(i)}, {"sstringScore", score},
                         {"botId", i}});
    if (withPlayer) table.push_back({{"avatarIndex", 0}, {"name", "YOU"}, {"sstringScore", "0"}, {"botId", -1}});
    return table.dump(2);
}

class RatingScores : public EventTest {
protected:
    // Finds an entry by name, because its position may change with the scores. An unknown name
    // gives an entry with an empty name, which lets a test check that a bot is gone.
    const ScoreTable& Entry(const std::string& name) {
        for (const ScoreTable& entry : bots->Table())
            if (entry.name == name) return entry;
        // Static because a reference is returned; a local entry would no longer exist when the
        // caller reads it.
        static const ScoreTable none{};
        return none;
    }
    std::unique_ptr<BotsNamesAndScoreFiles> bots = NewBots(&scripted);
    engine::ScriptedRandom scripted;
};

TEST_F(RatingScores, TheFirstTableHasNinetyNineBotsOnDiskAHundredAndThePlayerInMemory) {
    // This first call generates the bots and writes them out. In memory the player takes the place
    // of one bot, so table and file have the same size but not the same entries.
    const auto& table = bots->Table();
    ASSERT_EQ(table.size(), 100u);
    EXPECT_EQ(table.back().name, "YOU");
    EXPECT_EQ(table.back().botId, -1);
    const auto file = RatingsJson();
    ASSERT_EQ(file.size(), 100u) << "the file holds the hundred bots as generated";
    EXPECT_EQ(file[0].begin().key(), "avatarIndex");
    EXPECT_EQ(file[0]["sstringScore"], "0");
    std::set<std::string> names;
    for (const auto& entry : file) names.insert(entry["name"].get<std::string>());
    EXPECT_EQ(names.size(), 100u) << "a hundred different shipped names";
    EXPECT_EQ(names.count("YOU"), 0u);
}

TEST_F(RatingScores, TheFirstEarningOfASceneOnlyScoresThePlayerTheSecondScoresEveryBotByItsFactor) {
    PutRatings(TableFile(99, "0", true));
    bots->AddScoresToBots(BigInt(1000), false);
    EXPECT_EQ(Entry("YOU").sstringScore, "1,000");
    EXPECT_EQ(Entry("BOT0").sstringScore, "0");

    // Every table position draws a factor: 1.9 for the first, 0.8 for the second, 1.0 for the rest.
    scripted.QueueInt(2);
    // The queued numbers are raw draws, not factors: the 2 leads to 1.9 and this 4 to 0.8.
    scripted.QueueInt(4);
    // Factors go by the position before scoring, and the order may differ afterwards, so the names
    // are noted first.
    std::vector<std::string> before;
    for (const auto& e : bots->Table()) before.push_back(e.name);
    bots->AddScoresToBots(BigInt(1000), false);
    // If the player stands first, the 1.9 drawn for that position is not applied and the score is
    // 1,000 + 1,000.
    EXPECT_EQ(Entry(before[0]).sstringScore, before[0] == "YOU" ? "2,000" : "1,900");
    EXPECT_EQ(Entry(before[1]).sstringScore, "800");
    EXPECT_EQ(Entry("YOU").sstringScore, "2,000") << "the player gains the amount itself";
    EXPECT_EQ(settings->GetString("userRatingStars"), "2,000");
}

TEST_F(RatingScores, EveryTenthEarningWritesTheTableAsItWasBefore) {
    PutRatings(TableFile(99, "0", true));
    bots->AddScoresToBots(BigInt(500), false);
    bots->AddScoresToBots(BigInt(500), false);
    // Both calls passed false, so the file is still the prepared one, with the player at index 99.
    EXPECT_EQ(RatingsJson()[99]["sstringScore"], "0") << "nothing written between the tenths";
    // Passing true makes this call write. The table is stored before the new 500 are added, so the
    // file shows 500 + 500 = 1,000 and not 1,500.
    bots->AddScoresToBots(BigInt(500), true);
    const auto file = RatingsJson();
    // Searched by name, since the player need not be the last entry any more.
    const auto you = std::find_if(file.begin(), file.end(), [](const auto& e) { return e["name"] == "YOU"; });
    ASSERT_NE(you, file.end());
    EXPECT_EQ((*you)["sstringScore"], "1,000");
    EXPECT_EQ(file.size(), 100u);
}

TEST_F(RatingScores, ANewBestLevelDoublesTheBotsAboveItsPlaceAndThePlayer) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (int i = 0; i < 99; ++i)
        table.push_back({{"avatarIndex", 0}, {"name", "BOT" + std::to_string(i)},
                         {"sstringScore", std::to_string(990 - i * 10)}, {"botId", i}});
    table.push_back({{"avatarIndex", 0}, {"name", "YOU"}, {"sstringScore", "5"}, {"botId", -1}});
    PutRatings(table.dump());
    settings->SetInt("maxLevelOnEvent", 20);  // place 3: the two above it double
    // Doubling stops short of the place itself: indexes 0 and 1 go from 990 and 980 to 1,980 and
    // 1,960, and index 2 keeps 970. The player's 5 doubles although that entry is far below.
    bots->QuibbetUnlocked();
    EXPECT_EQ(Entry("BOT0").sstringScore, "1,980");
    EXPECT_EQ(Entry("BOT1").sstringScore, "1,960");
    EXPECT_EQ(Entry("BOT2").sstringScore, "970") << "the third place keeps its score";
    EXPECT_EQ(Entry("YOU").sstringScore, "10");
}

TEST_F(RatingScores, APlaceBeyondTheTableDoublesEveryBot) {
    PutRatings(TableFile(99, "7", true));
    settings->SetInt("maxLevelOnEvent", 3);  // place 101 .. 999
    // With the place past 100 the whole table lies above it, so each 7 becomes 14. The player's 0
    // stays 0 when doubled.
    bots->QuibbetUnlocked();
    for (const ScoreTable& entry : bots->Table())
        EXPECT_EQ(entry.sstringScore, entry.name == "YOU" ? "0" : "14") << entry.name;
}

TEST_F(RatingScores, ThePlayersEntryIsAddedToAFileWithoutIt) {
    PutRatings(TableFile(100, "3"));
    // The missing entry takes its score from this setting. 42 beats every bot's 3, yet the entry
    // comes last: loading puts it at the end without sorting.
    settings->SetString("userRatingStars", "42");
    const auto& table = bots->Table();
    ASSERT_EQ(table.size(), 100u);
    EXPECT_EQ(table.back().name, "YOU");
    EXPECT_EQ(table.back().sstringScore, "42");
    EXPECT_EQ(Entry("BOT99").name, "") << "the last bot made room";
}

// ---------------------------------------------------------------- the blurred rank

struct RankCase {
    const char* name;
    int trueRank;  // 1-based
    int draw;      // the random step
    int shown;
};

// At rank 4 the draw of 2 is ignored, while at rank 5 it counts: 5 - 3 = 2, and likewise 10 + 2 =
// 12. The last rank counts down from 999 instead, so a draw of 40 shows 959.
const RankCase RankCases[] = {
    {"FirstShowsTheTruth", 1, 0, 1},          {"FourthShowsTheTruth", 4, 2, 4},
    {"FifthBlurredDown", 5, -3, 2},           {"TenthBlurredDown", 10, -3, 7},
    {"TenthBlurredUp", 10, 2, 12},            {"NinetyNinthBlurred", 99, 0, 99},
    {"LastStartsAtNineHundredNinetyNine", 100, 40, 959},
};

class RatingBlurredRank : public RatingScores, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RatingBlurredRank, TheLabelStraysAFewPlaces) {
    // Bots score 100 down to 1; the player's score puts them at the true rank.
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    const int rank = GetParam().trueRank;
    for (int i = 0; i < 99; ++i)
        table.push_back({{"avatarIndex", 0}, {"name", "BOT" + std::to_string(i)},
                         {"sstringScore", std::to_string((100 - i) * 10)}, {"botId", i}});
    // The bots hold 1000, 990 and so on down to 20, and the extra 5 puts the player between two of
    // them. Rank 10 gives 91 * 10 + 5 = 915, below the nine bots from 1000 to 920 and above the
    // next at 910. Rank 100 takes 0, under all of them.
    const int score = rank == 100 ? 0 : (100 - (rank - 1)) * 10 + 5;
    table.push_back({{"avatarIndex", 0}, {"name", "YOU"}, {"sstringScore", std::to_string(score)}, {"botId", -1}});
    PutRatings(table.dump());
    // GetUserRank counts from 0, the ranks in the cases from 1. The player is last in the file, so
    // a match also shows that the rank follows the scores.
    ASSERT_EQ(bots->GetUserRank() + 1, rank);
    scripted.QueueInt(GetParam().draw);
    EXPECT_EQ(bots->RefresUserRank(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Ranks, RatingBlurredRank, ::testing::ValuesIn(RankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatingScores, LastOfTheHundredTheMadeUpRankWandersDownThenBackUp) {
    PutRatings(TableFile(99, "9", true));
    ASSERT_EQ(bots->GetUserRank(), 99);
    // 999 - 99 = 900, and eight more steps of 99 lead to 900 - 792 = 108. That is not yet below
    // 100, so the next draw is still subtracted and gives 9.
    scripted.QueueInt(99);
    EXPECT_EQ(bots->RefresUserRank(), 900);
    for (int i = 0; i < 8; ++i) scripted.QueueInt(99);
    for (int i = 0; i < 8; ++i) bots->RefresUserRank();
    // ShownRank reads the current value without drawing a new step.
    EXPECT_EQ(bots->ShownRank(), 108);
    scripted.QueueInt(99);
    EXPECT_EQ(bots->RefresUserRank(), 9);
    scripted.QueueInt(50);
    EXPECT_EQ(bots->RefresUserRank(), 59) << "below 100 it rises again";
}

// ---------------------------------------------------------------- the file

struct DamagedCase {
    const char* name;
    std::string text;
};

// Covers text that is not JSON, JSON that is not an array, and arrays with a bad entry.
// HalfWritten is cut long before its 99 entries end, so the array is never closed. In ANullEntry
// the first entry is fine, but one bad entry is enough to discard the whole file.
const DamagedCase DamagedCases[] = {
    {"Empty", ""},
    {"HalfWritten", TableFile(99).substr(0, 700)},
    {"NotJson", "Ratings"},
    {"AnObject", R"({"name": "YOU"})"},
    {"ANullEntry", R"([{"avatarIndex": 0, "name": "A", "sstringScore": "5", "botId": 0}, null])"},
    {"AnEntryWithoutName", R"([{"avatarIndex": 0, "sstringScore": "5", "botId": 0}])"},
    {"AnEntryWithoutScore", R"([{"avatarIndex": 0, "name": "A", "botId": 0}])"},
    {"AScoreOfTheWrongKind", R"([{"avatarIndex": 0, "name": "A", "sstringScore": 5, "botId": 0}])"},
};

class RatingDamagedFile : public RatingScores, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(RatingDamagedFile, ReadsAsNoFileAndFreshBotsAreGenerated) {
    PutRatings(GetParam().text);
    const auto& table = bots->Table();
    EXPECT_EQ(table.size(), 100u);
    EXPECT_TRUE(logs.ContainsSubstring("holds no table")) << "logged";
    EXPECT_EQ(RatingsJson().size(), 100u) << "a whole table replaces it";
    // And the scoring goes on.
    bots->AddScoresToBots(BigInt(10), true);
    // One call that writes and one that does not add 10 each, so the fresh table works for both.
    bots->AddScoresToBots(BigInt(10), false);
    EXPECT_EQ(Entry("YOU").sstringScore, "20");
}

INSTANTIATE_TEST_SUITE_P(Files, RatingDamagedFile, ::testing::ValuesIn(DamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatingScores, ALongerFileKeepsItsFirstHundred) {
    PutRatings(TableFile(150, "1", false));
    const auto& table = bots->Table();
    ASSERT_EQ(table.size(), 100u);
    EXPECT_EQ(table.back().name, "YOU");
    // Of the 150 bots 99 stay in memory beside the player, and saving must write exactly those
    // hundred entries.
    bots->SaveScores(table);
    bots->SaveScoresOnce();
    EXPECT_EQ(RatingsJson().size(), 100u);
}

TEST_F(RatingScores, TheTableIsWrittenThroughATemporaryFileAndAFailedWriteKeepsTheOld) {
    PutRatings(TableFile(99, "5", true));
    bots->AddScoresToBots(BigInt(10), false);
    // The call above passed false and wrote nothing, so this is still the prepared table.
    const std::string before = RatingsText();
    // 300 bytes are far fewer than a hundred entries need, so the write is bound to break off.
    testWorld.fileSystem.faults.FailWriteAfterBytes = 300;  // the disk fills up half way
    bots->AddScoresToBots(BigInt(10), true);
    testWorld.fileSystem.faults = {};
    EXPECT_EQ(RatingsText(), before) << "the old table stays whole";
    // The temporary name is the file's own name with tmp directly appended, without a dot.
    EXPECT_FALSE(std::filesystem::exists(RatingsFile().string() + "tmp"));
}

TEST_F(RatingScores, AResetDrawsNewBotsAtZeroAndForgetsTheBestLevel) {
    PutRatings(TableFile(99, "5", true));
    bots->AddScoresToBots(BigInt(10), false);
    settings->SetInt("maxLevelOnEvent", 17);
    bots->ResetScores();
    EXPECT_EQ(settings->GetInt("maxLevelOnEvent"), 0);
    EXPECT_EQ(settings->GetString("userRatingStars"), "0");
    const auto file = RatingsJson();
    ASSERT_EQ(file.size(), 100u);
    for (const auto& entry : file) {
        EXPECT_EQ(entry["sstringScore"], "0");
        // rfind with start position 0 can match only at the beginning, so a result of 0 means that
        // the name starts with BOT.
        EXPECT_NE(entry["name"].get<std::string>().rfind("BOT", 0), 0u) << "shipped names, not the old bots";
    }
    EXPECT_EQ(Entry("YOU").sstringScore, "0");
}

TEST(RatingNames, AMissingOrShortNameListGeneratesOnlyThePlayer) {
    testing::GameTestWorld world;
    engine::testing::TempFolder shipped;
    // Two names are too few for a hundred different bots. The generator then makes no bots at all
    // instead of repeating names.
    engine::testing::TempFolder::Write(shipped.Path() / "Resources" / "avatars" / "nicknames.txt", "Ann\nBob\n");
    // Only the shipped folder is replaced; the data folder stays the world's own.
    engine::Paths shortList(world.dataFolder.Path(), shipped.Path());
    engine::Settings settings(world.dataFolder.Path() / "p.json", world.clock, world.fileSystem);
    engine::SeededRandom random{3};
    engine::LogCapture logs;
    BotsNamesAndScoreFiles bots({&settings, &random, &shortList, &world.fileSystem, world.dataFolder.Path()});
    ASSERT_EQ(bots.Table().size(), 1u);
    EXPECT_EQ(bots.Table()[0].name, "YOU");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Not enough names in the list to get 100 unique random names."));
}

}  // namespace
}  // namespace game::eventtest
