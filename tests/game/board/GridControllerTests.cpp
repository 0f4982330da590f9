/*
 * Checks how the grid decides its number of cells, where it puts creatures and boxes, and what it
 * keeps across a restart. Tests build a board from an edited or stored save, change it through the
 * grid, and step a frame to let freed cells and timers take effect. Boxes that find no cell may
 * wait in a queue, which is stored beside the save in its own file. A restart is played by
 * dropping the scene and building again, so what survives must have come from disk. Damaged input
 * has to end in a usable board with a bounded number of log lines.
 */
#include <fmt/format.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardSideFile.h"
#include "tests/game/board/BoardFixture.h"

namespace game::boardtest {
namespace {

using engine::LogLevel;

// The tests call Build themselves, as many must change the clock, the save or the files before the
// board exists.
class GridControllerTest : public BoardTest {
protected:
    // The board of a player of `level`.
    void BuildAtLevel(int level) {
        Build([level](PlayerInfoSaveEntryDtoV2& entry) { entry.Level = level; });
    }
    // Occupies the free cells with level 1 creatures and leaves parked ones alone, so it can be
    // called on a partly filled board.
    void Fill() {
        for (int i = 0; i < static_cast<int>(grid->ParkingPlatforms.size()); ++i) {
            if (grid->ParkingPlatforms[i]->IsFree()) Put(i, 1);
        }
    }
    // Removes the grid's vertical offset, so expected positions can be written around a centre of
    // 0, 0. An index outside the grid throws instead of reading past the end.
    engine::Vector2 LocalOf(int index) const {
        const engine::Vector3 p = grid->ParkingPlatforms.at(index)->GetTransform()->LocalPosition();
        return {p.x, p.y - BoardSceneBuilder::GridOffsetY};
    }
    // Captures from before the first Build, so messages logged while loading are seen too. It
    // gathers over the whole test; tests that count lines after some preparation clear it first.
    engine::LogCapture log;
};

// The rows follow level plus 5, with a ceiling of 15: level 2 gives 7 cells, level 10 gives 15,
// and level 12 would give 17 but stays at 15.
TEST_F(GridControllerTest, CellCountFollowsThePlayerLevel) {
    const struct {
        int level;
        int cells;
    } rows[] = {{1, 6}, {2, 7}, {5, 10}, {9, 14}, {10, 15}, {12, 15}, {30, 15}};
    for (const auto& row : rows) {
        BuildAtLevel(row.level);
        EXPECT_EQ(grid->GetAvailablePlatformsCount(), row.cells) << "level " << row.level;
        EXPECT_EQ(static_cast<int>(grid->ParkingPlatforms.size()), row.cells) << "level " << row.level;
        // Names count from 0, so the last of 6 cells ends in 5.
        EXPECT_EQ(grid->ParkingPlatforms.back()->Name(), fmt::format("ParkingPlatform_{}", row.cells - 1));
    }
}

// Cells lie 2.05 apart in rows of three. With 7 cells the last row holds one, at x 0; with 8 it
// holds two, half a step to either side at -1.025 and 1.025.
TEST_F(GridControllerTest, LayoutCentresTheIncompleteLastRow) {
    const struct {
        int level;
        std::vector<engine::Vector2> positions;
    } rows[] = {
        {2, {{-2.05f, 2.05f}, {0, 2.05f}, {2.05f, 2.05f}, {-2.05f, 0}, {0, 0}, {2.05f, 0}, {0, -2.05f}}},
        {3, {{-2.05f, 2.05f}, {0, 2.05f}, {2.05f, 2.05f}, {-2.05f, 0}, {0, 0}, {2.05f, 0}, {-1.025f, -2.05f},
             {1.025f, -2.05f}}},
    };
    for (const auto& row : rows) {
        BuildAtLevel(row.level);
        // Must stop the test on a mismatch, because the loop indexes the cells by the expected
        // list.
        ASSERT_EQ(grid->ParkingPlatforms.size(), row.positions.size());
        for (std::size_t i = 0; i < row.positions.size(); ++i) {
            EXPECT_NEAR(LocalOf(static_cast<int>(i)).x, row.positions[i].x, 1e-4f) << row.level << " cell " << i;
            EXPECT_NEAR(LocalOf(static_cast<int>(i)).y, row.positions[i].y, 1e-4f) << row.level << " cell " << i;
        }
    }
}

// A save may hold more creatures than the level allows. None is thrown away on loading; the extra
// cells go one by one as they become free, until the allowance is met.
TEST_F(GridControllerTest, FifteenSavedCreaturesAtAnAllowanceOfThirteenShrinkAsCellsFree) {
    Build([](PlayerInfoSaveEntryDtoV2& entry) {
        entry.Level = 8;  // 13 cells
        entry.PlatformInfoDtos.assign(15, ParkingPlatformSaveEntryDto{GameItemSaveEntryDto{1, true}});
    });
    EXPECT_EQ(Occupied(), 15);
    EXPECT_EQ(static_cast<int>(grid->ParkingPlatforms.size()), 15);
    int warnings = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the lines
    // that begin with the text.
    for (const auto& line : log.Texts(LogLevel::Warning)) warnings += line.rfind("Saved platforms count (15)", 0) == 0;
    EXPECT_EQ(warnings, 1);

    // A creature sold in the middle: its cell goes in the next frame, the others stay.
    ParkingPlatform* middle = grid->ParkingPlatforms[4];
    GameItem::DeleteGameItem(*middle->ParkedItem());
    // One frame is needed: deleting the creature frees the cell, and the grid removes surplus
    // cells on its next update.
    Step(1.0f / 60.0f);
    EXPECT_EQ(static_cast<int>(grid->ParkingPlatforms.size()), 14);
    // Only the pointer's value is compared. The platform may be destroyed by now, so it must not
    // be dereferenced.
    EXPECT_EQ(std::find(grid->ParkingPlatforms.begin(), grid->ParkingPlatforms.end(), middle),
              grid->ParkingPlatforms.end());
    // Both deletions happen before the frame, so cell 1 is still the second cell. With 14 cells
    // and 13 allowed only one of the two free cells may go, leaving 12 creatures on 13 cells.
    GameItem::DeleteGameItem(*grid->ParkingPlatforms[0]->ParkedItem());
    GameItem::DeleteGameItem(*grid->ParkingPlatforms[1]->ParkedItem());
    Step(1.0f / 60.0f);
    EXPECT_EQ(static_cast<int>(grid->ParkingPlatforms.size()), 13);
    EXPECT_EQ(Occupied(), 12);  // the allowance is reached: the second free cell stays
}

// On a full board the queue flag decides: with it the box waits silently, without it the box is
// dropped with a warning. Both return null, so a caller cannot tell them apart by the result.
TEST_F(GridControllerTest, SpawnsPlaceQueueOrWarnAsTheirCallerAsks) {
    const struct {
        const char* caller;
        LootBoxTier tier;
        bool queue;
        bool full;
        bool placed;
        int queued;
        int warnings;
    } rows[] = {
        {"bought for money", LootBoxTier::Tier2, false, false, true, 0, 0},
        {"bought for hard currency", LootBoxTier::Tier3, false, false, true, 0, 0},
        {"upgrade accepted, board full", LootBoxTier::Tier3, true, true, false, 1, 0},
        {"upgrade declined, board full", LootBoxTier::Tier2, true, true, false, 1, 0},
        {"free timed spawn, board full", LootBoxTier::Tier1, false, true, false, 0, 1},
    };
    for (const auto& row : rows) {
        Build();
        // The journal outlives the rebuilt board, so warnings of an earlier row would otherwise be
        // counted again.
        journal.Lines.clear();
        if (row.full) Fill();
        GameItem* item = grid->SpawnGameItem(3, row.tier, row.queue);
        EXPECT_EQ(item != nullptr, row.placed) << row.caller;
        if (item) {
            EXPECT_EQ(item->Level, 3) << row.caller;
            EXPECT_EQ(item->CurrentLootBoxTier(), row.tier) << row.caller;
            EXPECT_FALSE(item->IsLootBoxOpened()) << row.caller;
            // Placing a box reports its level at once, even while the box is still closed.
            EXPECT_EQ(collected, std::vector<int>{3}) << row.caller;
        }
        EXPECT_EQ(static_cast<int>(grid->LootBoxesToSpawnWhenAble().size()), row.queued) << row.caller;
        EXPECT_EQ(journal.Count("warning NoFreePlatforms"), row.warnings) << row.caller;
        collected.clear();
    }
}

TEST_F(GridControllerTest, QueuedBoxesArriveOldestFirstAsCellsFree) {
    Build();
    Fill();
    grid->SpawnGameItem(4, LootBoxTier::Tier3, true);
    grid->SpawnGameItem(5, LootBoxTier::Tier2, true);
    // One freed cell takes one box, the level 4 that was queued first. The level 5 moves to the
    // front and keeps its tier.
    GameItem::DeleteGameItem(*grid->ParkingPlatforms[2]->ParkedItem());
    Step(1.0f / 60.0f);
    ASSERT_EQ(grid->LootBoxesToSpawnWhenAble().size(), 1u);
    EXPECT_EQ(grid->LootBoxesToSpawnWhenAble().front(), (QueuedLootBox{5, LootBoxTier::Tier2}));
    EXPECT_EQ(grid->ParkingPlatforms[2]->ParkedItem()->Level, 4);
}

TEST_F(GridControllerTest, FreeSpawnsWaitForTheTutorialStepAndTheTimerRestartsOnAFullBoard) {
    tutorial.Finished = false;
    Build();
    // Far longer than the longest interval of 27 s, so only the tutorial can be holding the boxes
    // back.
    clock.Advance(engine::TimeSpan::FromSeconds(600));
    Step(0.1f);
    EXPECT_EQ(Occupied(), 0) << "no free box before the tutorial step";

    tutorial.Finished = true;
    Step(1.0f / 60.0f);
    EXPECT_GE(Occupied(), 1) << "the first free box comes as soon as the step is done";
    EXPECT_EQ(grid->LastSpawnTime(), clock.UtcNow());
    for (GameItem* item : grid->GameItems()) EXPECT_EQ(item->CurrentLootBoxTier(), LootBoxTier::Tier1);

    Fill();
    // Read after the last spawn, as the interval is not a constant and may lie anywhere from 12 to
    // 27 s.
    const int interval = grid->CurrentSecondsBetweenSpawns();
    EXPECT_GE(interval, 12);
    EXPECT_LE(interval, 27);
    // One second more than the interval, so the spawn is certainly due in the next frame.
    clock.Advance(engine::TimeSpan::FromSeconds(interval + 1));
    Step(1.0f / 60.0f);
    EXPECT_EQ(grid->LastSpawnTime(), clock.UtcNow()) << "a full board still restarts the timer";
    EXPECT_TRUE(grid->LootBoxesToSpawnWhenAble().empty()) << "free boxes are never queued";
    // A timed spawn on a full board stays silent, unlike a direct request to the grid, which would
    // warn the player.
    EXPECT_EQ(journal.Count("warning NoFreePlatforms"), 0);
}

// A last spawn ahead of the clock would otherwise hold back free boxes until the clock caught up
// with it.
TEST_F(GridControllerTest, ALastSpawnInTheFutureCountsAsNow) {
    Build();
    grid->SetLastSpawnTime(clock.UtcNow().AddDays(2));  // the device clock was set back
    // A full interval passes, yet no box comes: the first frame only pulls the future time back,
    // and the wait starts from there. The second interval below brings the box.
    clock.Advance(engine::TimeSpan::FromSeconds(grid->CurrentSecondsBetweenSpawns() + 1));
    Step(1.0f / 60.0f);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_LE(grid->LastSpawnTime(), clock.UtcNow());
    clock.Advance(engine::TimeSpan::FromSeconds(grid->CurrentSecondsBetweenSpawns() + 1));
    Step(1.0f / 60.0f);
    EXPECT_GE(Occupied(), 1) << "free boxes come again one interval later, not two days later";
}

// A weight of 0 rules a level out, which makes the random choice predictable: levels 2,3 with
// weights 0,10 give 3. A single level needs no weights, and blanks after commas are accepted.
// Unequal counts, empty text or a non-number give level 1 and an error.
TEST_F(GridControllerTest, RandomLevelRowsAndTheirCorruptionFallback) {
    Build();
    BoardServices& services = board.Root->GetComponent<BoardContext>()->Services;
    const struct {
        const char* levels;
        const char* weights;
        int expected;
        bool corrupt;
    } rows[] = {
        {"3", "", 3, false},
        {"2,3", "0,10", 3, false},
        {"2, 3", "10, 0", 2, false},
        {"2,3", "10", 1, true},
        {"", "", 1, true},
        {"2,x", "1,1", 1, true},
    };
    for (const auto& row : rows) {
        BundleTextSource source([&](nlohmann::json& balance) {
            // Every entry gets the same text, so it does not matter which one the player's level
            // selects.
            for (auto& r : balance["RandomGameItemGenerationInfo"]) {
                r["LevelsToGenerate"] = row.levels;
                r["Weights"] = row.weights;
            }
        });
        ConfigsManager edited(source);
        // The board now points at a local object, so the pointer has to be put back before this
        // pass of the loop ends. The checks in between do not return early on failure, which
        // guarantees that.
        services.Configs = &edited;
        log.Clear();
        EXPECT_EQ(grid->GetCurrentRandomGameItemLevelSpawn(), row.expected) << row.levels << " / " << row.weights;
        EXPECT_EQ(log.ContainsSubstring("Config file corruption on random GameItem creation info for level "),
                  row.corrupt)
            << row.levels;
        services.Configs = &configs;
    }
}

TEST_F(GridControllerTest, BonusBoxesAreCappedAtFiftyAndTheSplashAlwaysShows) {
    Build();
    // Zero boxes is a valid request: nothing is placed, but the splash is still shown.
    grid->SpawnBonusLootBoxes(0);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(bonusSplashes, 1);

    grid->SpawnBonusLootBoxes(60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to spawn more than 50 bonus lootboxes. It must be an error."));
    EXPECT_EQ(Occupied(), 6);
    // Of the 60 asked for, 50 are accepted; 6 fill the empty board and the other 44 wait. The
    // request is cut down, not refused.
    EXPECT_EQ(grid->LootBoxesToSpawnWhenAble().size(), 44u);
    for (GameItem* item : grid->GameItems()) EXPECT_EQ(item->CurrentLootBoxTier(), LootBoxTier::Tier3);
    EXPECT_EQ(bonusSplashes, 2);
}

// The queue is restored with its order, levels and tiers, and clearing the save removes it from
// memory and from disk.
TEST_F(GridControllerTest, WaitingBoxesSurviveARestartAndGoWithTheProgress) {
    Build();
    Fill();
    grid->SpawnGameItem(4, LootBoxTier::Tier3, true);
    grid->SpawnGameItem(6, LootBoxTier::Tier2, true);
    ASSERT_TRUE(saves->SaveNow());

    scene.reset();  // the game is closed
    Build();
    const std::deque<QueuedLootBox> expected = {{4, LootBoxTier::Tier3}, {6, LootBoxTier::Tier2}};
    EXPECT_EQ(grid->LootBoxesToSpawnWhenAble(), expected);
    // The six creatures are back from the save, so the board is full again and no waiting box
    // could leave the queue.
    EXPECT_EQ(Occupied(), 6);

    saves->ClearSaveFile();
    EXPECT_TRUE(grid->LootBoxesToSpawnWhenAble().empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(saves->GetSaveFilePath()).parent_path() /
                                         BoardSideFile::FileName));
}

// The purchase is recorded without any call to save, so the record has to reach the disk by
// itself. The restart then delivers it as a closed-tier box of the recorded level.
TEST_F(GridControllerTest, ACreaturePaidForDuringTheUpgradeOfferArrivesAfterARestart) {
    Build();
    grid->RecordPendingPurchase(3);  // the offer window is open; the app is ended during its video
    scene.reset();
    Build();
    ASSERT_EQ(Occupied(), 1);
    GameItem* item = grid->GameItems().front();
    EXPECT_EQ(item->Level, 3);
    EXPECT_EQ(item->CurrentLootBoxTier(), LootBoxTier::Tier2);

    // Once saved, the creature is in the save and nothing is owed any more.
    ASSERT_TRUE(saves->SaveNow());
    scene.reset();
    Build();
    // Still one and not two: a record that outlived the save would deliver the creature a second
    // time.
    EXPECT_EQ(Occupied(), 1);

    // A settled offer leaves nothing behind.
    grid->RecordPendingPurchase(5);
    // Settling must name the level that was recorded. The level 5 purchase then brings nothing,
    // and only the earlier creature is on the board.
    grid->SettlePendingPurchase(5);
    scene.reset();
    Build();
    EXPECT_EQ(Occupied(), 1);
}

TEST_F(GridControllerTest, ADamagedQueueFileIsSetAsideAndTheBoardStartsWithoutWaitingBoxes) {
    const auto folder = std::filesystem::path(saves->GetSaveFilePath()).parent_path();
    // Nothing has been saved yet in this test, so the folder may not exist and the write would
    // fail.
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the text is on disk before Build
    // reads it.
    std::ofstream(folder / BoardSideFile::FileName) << "{ not json";
    Build();
    EXPECT_TRUE(grid->LootBoxesToSpawnWhenAble().empty());
    // The stamp is exact only to the second, so it cannot keep two files apart by itself; the
    // second copy gets an extra number.
    const std::string kept = std::string(BoardSideFile::FileName) + ".unreadable-20240310T120000Z";
    EXPECT_TRUE(std::filesystem::exists(folder / kept));

    // A second damaged file, in the same second, keeps its own copy beside the first.
    scene.reset();
    std::ofstream(folder / BoardSideFile::FileName) << "[1, 2";
    Build();
    EXPECT_EQ(engine::testing::TempFolder::Read(folder / kept), "{ not json");
    EXPECT_EQ(engine::testing::TempFolder::Read(folder / (kept + "-2")), "[1, 2");
}

// One damaged level in the file must cost one log line, not a walk down from two billion.
TEST_F(GridControllerTest, SavedLevelsOutsideTheConfiguredOnesAreClampedWithOneLineEach) {
    const int top = static_cast<int>(configs.GetGameItemsDto().GameItems.size());
    Build();
    ASSERT_TRUE(saves->SaveNow());
    scene.reset();
    const auto path = std::filesystem::path(saves->GetSaveFilePath());
    // A genuine save is edited rather than written by hand, so that the levels are the only damage
    // in it.
    auto save = nlohmann::json::parse(engine::testing::TempFolder::Read(path));
    auto& cells = save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"][0]["PlatformInfoDtos"];
    cells[0]["ParkedItem"] = {{"Level", 2147483647}, {"IsFlying", true}};
    cells[1]["ParkedItem"] = {{"Level", 0}, {"IsFlying", true}};
    cells[2]["ParkedItem"] = {{"Level", -40}, {"IsFlying", false}};
    cells[3]["ParkedItem"] = {{"Level", 3}, {"IsFlying", true}};
    engine::testing::TempFolder::Write(path, save.dump());
    // Leaves out the lines of the first build, so the counts below belong to loading the damaged
    // save.
    log.Clear();

    Build();
    ASSERT_EQ(Occupied(), 4);
    const std::vector<int> expected = {top, 1, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid->ParkingPlatforms[i]->ParkedItem()->Level, expected[i]) << "cell " << i;
    int clamped = 0;
    for (const auto& line : log.Texts(LogLevel::Error)) clamped += line.find("outside the configured levels") != std::string::npos;
    EXPECT_EQ(clamped, 3);
    // Besides, the offline earnings skip each with their own line; nothing walks the levels down.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

// The same clamp holds when the factory is called directly, without a save. The single error line
// shows it went straight to the top level instead of trying each level on the way down.
TEST_F(GridControllerTest, TheFactoryAskedForALevelFarAboveTheTableBuildsTheTopLevelAtOnce) {
    Build();
    log.Clear();
    GameItem* item = board.Resources->GenerateGameItemWithLevel(2147483647, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Level, board.Resources->GameItemLevelsCount());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GridControllerTest, WaitingBoxesOfTheSideFileAreClampedToo) {
    Build();
    // The queue file needs a save to belong to, so one is written before the file is replaced.
    ASSERT_TRUE(saves->SaveNow());
    scene.reset();
    const auto folder = std::filesystem::path(saves->GetSaveFilePath()).parent_path();
    // The first layout of the file, without stamps: it belongs to the save beside it.
    std::ofstream(folder / BoardSideFile::FileName)
        << R"({"Version":1,"Worlds":{"Dragons":{"LootBoxes":[{"Level":10000000000,"Tier":3},{"Level":2,"Tier":1}],)"
        << R"("PendingPurchases":[]}}})";
    log.Clear();
    Build();
    const std::deque<QueuedLootBox> expected = {{board.Resources->GameItemLevelsCount(), LootBoxTier::Tier3},
                                                {2, LootBoxTier::Tier1}};
    // Compared right after the build and before any frame, because the board has free cells that
    // would start taking the waiting boxes.
    EXPECT_EQ(grid->LootBoxesToSpawnWhenAble(), expected);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace game::boardtest
