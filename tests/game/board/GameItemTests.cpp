/*
 * Drives creatures on a built board the way a player does, through simulated fingers, and then
 * reads the grid, the player's money and experience, and the journal of sounds. Tests place
 * creatures by cell index and level, aim at screen points taken from live objects, and release. A
 * drop takes its decision at once, but a merge needs stepped time to finish, so result checks
 * follow a Step. Tests that loop over rows rebuild the board for each row. The last fixture makes
 * one level impossible to build, to show a merge being undone.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "game/board/FlyStarterPlatform.h"
#include "game/board/SplineWalker.h"
#include "game/board/TrashCanHandler.h"
#include "game/core/GlobalConstants.h"
#include "tests/game/board/BoardFixture.h"

namespace game::boardtest {
namespace {

using engine::testing::PointerDriver;

// Base for the creature tests: a fresh board with free spawns and self-opening boxes held back, so
// the occupied cells are the ones a test filled itself.
class GameItemTest : public BoardTest {
public:
    void SetUp() override {
        tutorial.Finished = false;  // nothing spawns or opens unless a test does it
        Build();
        player.AddMoneyNoMultipliers(BigInt(1'000'000), false);
    }
    // The dereference relies on the object having a screen centre; call it only for objects that
    // are on the board now. The point is a snapshot and does not follow an object that moves
    // later.
    engine::Vector2 CentreOf(const GameItem& item) { return *PointerDriver::ScreenCenterOf(*item.GetGameObject()); }
    engine::Vector2 CentreOf(const engine::GameObject& object) { return *PointerDriver::ScreenCenterOf(object); }
    // A point of the sky between the board and the bottom band, where nothing takes a drop.
    engine::Vector2 Sky() { return ScreenOf(engine::Vector3{0.0f, -5.75f, 0.0f}); }
    // Levels count from 1, so the size of the level table is also the highest level.
    int MaxLevel() const { return static_cast<int>(configs.GetGameItemsDto().GameItems.size()); }
};

// Each row releases a level 3 or top-level creature from cell 0 over something else and states
// where both creatures end. A drop can move to a free cell, merge, swap the two cells or go back.
TEST_F(GameItemTest, ADropDecidesByWhatIsUnderTheFinger) {
    struct Row {
        const char* target;
        int draggedLevel;
        int otherLevel;  // on cell 1; 0: none
        // Where the finger is released.
        std::function<engine::Vector2(GameItemTest&, GameItem& other)> at;
        // Dragged creature's cell afterwards (-1: gone) and the other's.
        int draggedCell;
        int otherCell;
        // Read from whatever is parked on cell 1 afterwards, which may be the other creature, the
        // dragged one or a newly merged one.
        int levelOnCell1;
    };
    // Builds a release point over a platform by index. The point is computed only when the row
    // runs, because the platforms of an earlier row's board are gone by then.
    auto cell = [](int index) {
        return [index](GameItemTest& t, GameItem&) { return t.ScreenOf(*t.grid->ParkingPlatforms[index]); };
    };
    // Two creatures of level 3 vanish and leave a level 4 on cell 1. Two of the top level have no
    // next level, so they swap cells like creatures of different levels: the dragged one ends on
    // 1, the other on 0.
    const Row rows[] = {
        {"free cell", 3, 5, cell(4), 4, 1, 5},
        {"same level", 3, 3, [](GameItemTest& t, GameItem& o) { return t.CentreOf(o); }, -1, -1, 4},
        {"highest level", MaxLevel(), MaxLevel(), [](GameItemTest& t, GameItem& o) { return t.CentreOf(o); }, 1, 0,
         MaxLevel()},
        {"other level", 3, 5, [](GameItemTest& t, GameItem& o) { return t.CentreOf(o); }, 1, 0, 3},
        {"nothing", 3, 5, [](GameItemTest& t, GameItem&) { return t.Sky(); }, 0, 1, 5},
    };
    for (const Row& row : rows) {
        // The framework calls SetUp once per test, not per row; without this call a row would
        // start with the creatures the previous one left.
        SetUp();
        GameItem& dragged = Put(0, row.draggedLevel);
        GameItem& other = Put(1, row.otherLevel);
        Step(0.2f);
        PointerDriver finger(Events());
        finger.Drag(CentreOf(dragged), row.at(*this, other));
        // Handles: a merged or sold creature is gone by now.
        const engine::Ref<GameItem> draggedRef(&dragged);
        // Both references are still valid here, as a merge consumes its creatures only while time
        // is stepped. After the Step below, only the handles may be asked whether they live.
        const engine::Ref<GameItem> otherRef(&other);
        Step(0.5f);
        auto cellOf = [this](const engine::Ref<GameItem>& ref) {
            GameItem* item = ref.Get();
            // A creature that still exists but is inactive counts as gone, the same as a destroyed
            // one.
            if (!item || !item->GetGameObject()->ActiveInHierarchy()) return -1;
            for (int i = 0; i < static_cast<int>(grid->ParkingPlatforms.size()); ++i)
                if (grid->ParkingPlatforms[i]->ParkedItem() == item) return i;
            return -1;
        };
        EXPECT_EQ(cellOf(draggedRef), row.draggedCell) << row.target;
        EXPECT_EQ(cellOf(otherRef), row.otherCell) << row.target;
        ASSERT_NE(grid->ParkingPlatforms[1]->ParkedItem(), nullptr) << row.target;
        EXPECT_EQ(grid->ParkingPlatforms[1]->ParkedItem()->Level, row.levelOnCell1) << row.target;
        // Whatever happened, a visual that still exists is back at its rest place, drawn at the creatures' order.
        if (cellOf(draggedRef) >= 0) {
            // The plain reference is used only after cellOf has found the creature on a cell,
            // which proves it still exists.
            EXPECT_NEAR(dragged.SkeletonAnimation()->GetTransform()->LocalPosition().y, 0.0f, 1e-3f) << row.target;
            EXPECT_EQ(dragged.SkeletonAnimation()->SortingOrder(), GlobalConstants::RenderingLayers::GameItems);
        }
    }
}

// The creature is grounded first and checked, so that flying afterwards can come only from the
// drop on the starter. It keeps its own cell: the starter is a drop target, not a place to park.
TEST_F(GameItemTest, FlyStarterSendsAGroundedCreatureUp) {
    GameItem& item = Put(0, 2);
    item.StopFlying();
    ASSERT_FALSE(item.IsFlying());
    PointerDriver finger(Events());
    finger.Drag(CentreOf(item), CentreOf(*board.FlyStarter->GetGameObject()));
    EXPECT_TRUE(item.IsFlying());
    EXPECT_EQ(item.CurrentParkingPlatform(), grid->ParkingPlatforms[0]);
}

TEST_F(GameItemTest, TheTrashCanPaysOnePercentOfThePriceBeforeTheIncomeFactors) {
    GameItem& item = Put(0, 5);
    const BigInt price = player.GetCurrentGameItemPriceForLevel(5);
    // The same steps in the same order as the sale are needed for an exact match: one percent
    // first, then the income multiplier. A price of 1000 with a multiplier of 2 would pay about
    // 20.
    BigInt expected = BigInt::MultiplyBigInt(price, 0.01f);
    expected.Multiply(player.GetFullIncomeMultiplier());
    // The balance must be read before the drag, since the sale pays during the release and no time
    // is stepped before the check.
    BigInt after = player.GetCurrentMoney();
    after.Add(expected);
    const BigInt income = player.GetBaseIncome();
    // Guards the later zero check: if the creature earned nothing to begin with, an income of zero
    // would prove nothing.
    ASSERT_FALSE(income.IsZero());

    PointerDriver finger(Events());
    finger.Drag(CentreOf(item), CentreOf(*board.TrashCan->GetGameObject()));
    EXPECT_EQ(player.GetCurrentMoney(), after);
    EXPECT_TRUE(player.GetBaseIncome().IsZero()) << "its flier's income is gone with it";
    EXPECT_TRUE(grid->ParkingPlatforms[0]->IsFree());
    EXPECT_EQ(journal.Count("sound ClickBasic"), 1);
}

// Follows one merge from the release to the end of its effects: level 4 from cell 5 lands on level
// 4 on cell 2, giving a single level 5 on cell 2 and a free cell 5.
TEST_F(GameItemTest, AMergeMakesTheNextLevelOnTheTargetsCell) {
    GameItem& target = Put(2, 4);
    GameItem& dropped = Put(5, 4);
    std::vector<int> merges;
    // The callback writes to the list by reference, so the list is declared before the
    // subscription and is destroyed after it.
    auto subscription = player.OnGameItemMerged.Subscribe([&](IGameItemInfo& item) { merges.push_back(item.GetLevel()); });
    const int experience = player.PlayerExperience();
    PointerDriver finger(Events());
    finger.Drag(CentreOf(dropped), CentreOf(target));
    // The release alone marks both creatures as merging; no frame has to pass. This is what keeps
    // a second finger from using either of them in between.
    EXPECT_TRUE(target.IsMerging() && dropped.IsMerging());
    EXPECT_FALSE(target.CurrentCollder()->Enabled()) << "nothing can touch a merging creature";
    EXPECT_TRUE(merges.empty()) << "the new creature appears after the fly-out and fly-in";
    Step(0.4f);

    // The created creature is looked up through the cell, because the references to the two old
    // ones must not be used from here on.
    GameItem* created = grid->ParkingPlatforms[2]->ParkedItem();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Level, 5);
    EXPECT_TRUE(created->IsLootBoxOpened());
    EXPECT_TRUE(created->IsFlying());
    EXPECT_TRUE(grid->ParkingPlatforms[5]->IsFree());
    EXPECT_EQ(Occupied(), 1);
    // The reward is the one configured for the level that was made, 5, and not for the level of
    // the two that were merged, 4.
    EXPECT_EQ(player.PlayerExperience() - experience, configs.GetGameItemConfigByLevel(5)->ExperienceForMerging);
    EXPECT_EQ(merges, std::vector<int>{5});
    EXPECT_EQ(journal.Count("sound Merge"), 1);
    EXPECT_TRUE(created->HasMergeRays());
    // The rays began somewhere within the first 0.4 s, so another 1.5 s is past their end whatever
    // the exact moment was.
    Step(1.5f);
    EXPECT_FALSE(created->HasMergeRays()) << "the rays fade and go after 1.4 s";
}

// Two fingers: one holds a creature, the other drops onto it or drags a merging one.
TEST_F(GameItemTest, ACreatureInADragIsNoTarget) {
    GameItem& held = Put(0, 3);
    GameItem& dropped = Put(1, 3);
    PointerDriver first(Events(), 1);
    PointerDriver second(Events(), 2);
    const engine::Vector2 heldAt = CentreOf(held);
    first.Down(heldAt);
    // Pressing alone is not a drag; the finger has to move away first. The assertion below makes
    // sure these two moves were enough.
    first.Move(heldAt + engine::Vector2{40, 40});
    first.Move(heldAt + engine::Vector2{60, 60});
    ASSERT_TRUE(held.IsDragInProgress());
    // The drop goes to the spot where the held creature was pressed, above its own cell. It must
    // neither merge nor swap there, so the dropped one returns to cell 1.
    second.Drag(CentreOf(dropped), heldAt);
    Step(0.5f);
    EXPECT_FALSE(held.IsMerging());
    EXPECT_EQ(Occupied(), 2);
    EXPECT_EQ(grid->ParkingPlatforms[1]->ParkedItem(), &dropped);
    first.Up(heldAt + engine::Vector2{60, 60});
}

// Covers a finger pressed before the merge began and moved only after it. Neither selling the
// target nor dropping it on a third creature may disturb the merge already under way.
TEST_F(GameItemTest, AMergingCreatureIgnoresTheDragItWasIn) {
    const struct {
        const char* releasedOver;
        bool overTrash;
    } rows[] = {{"the trash can", true}, {"a third creature of its level", false}};
    for (const auto& row : rows) {
        SetUp();
        GameItem& target = Put(0, 3);
        GameItem& dropped = Put(1, 3);
        GameItem& third = Put(2, 3);
        Step(0.2f);
        PointerDriver first(Events(), 1);
        PointerDriver second(Events(), 2);
        // The first finger rests on the target without moving yet; the second drops a creature on it.
        const engine::Vector2 targetAt = CentreOf(target);
        first.Down(targetAt);
        second.Drag(CentreOf(dropped), targetAt);
        ASSERT_TRUE(target.IsMerging()) << row.releasedOver;
        // Now the first finger drags the merging target away and lets go.
        const engine::Vector2 to = row.overTrash ? CentreOf(*board.TrashCan->GetGameObject()) : CentreOf(third);
        // Six small moves instead of one jump, so the drag passes points on the way. The divisor
        // is a float on purpose: step 3 gives 0.5, while whole-number division would give 0 until
        // the last step.
        for (int i = 1; i <= 6; ++i) first.Move(engine::Vector2::LerpUnclamped(targetAt, to, i / 6.0f));
        first.Up(to);
        Step(0.6f);
        // The two level 3 creatures became a level 4 on the target's cell, although the finger was
        // released elsewhere.
        ASSERT_NE(grid->ParkingPlatforms[0]->ParkedItem(), nullptr) << row.releasedOver;
        EXPECT_EQ(grid->ParkingPlatforms[0]->ParkedItem()->Level, 4) << row.releasedOver;
        EXPECT_TRUE(grid->ParkingPlatforms[1]->IsFree()) << row.releasedOver;
        ASSERT_EQ(grid->ParkingPlatforms[2]->ParkedItem(), &third) << row.releasedOver;
        EXPECT_EQ(third.Level, 3) << row.releasedOver;
        // Three creatures were placed and two of them became one, so the merged creature and the
        // untouched third remain.
        EXPECT_EQ(Occupied(), 2) << row.releasedOver;
        // This is the sound of a sale, so a count of zero shows the trash can took nothing.
        EXPECT_EQ(journal.Count("sound ClickBasic"), 0) << row.releasedOver;
        journal.Lines.clear();
    }
}

TEST_F(GameItemTest, AnUntappedBoxOpensByItselfOnlyOnceTheTutorialAllows) {
    GameItem* box = grid->SpawnGameItem(2, LootBoxTier::Tier1, false);
    ASSERT_NE(box, nullptr);
    Step(10.0f);
    EXPECT_FALSE(box->IsLootBoxOpened()) << "the tutorial step is not done";

    tutorial.Finished = true;
    GameItem* later = grid->SpawnGameItem(2, LootBoxTier::Tier1, false);
    // Together with the next step this brackets the delay: a box is still closed 9.0 s after its
    // spawn and open at 9.7 s.
    Step(9.0f);
    EXPECT_FALSE(later->IsLootBoxOpened());
    Step(0.7f);
    EXPECT_TRUE(later->IsLootBoxOpened());
    EXPECT_TRUE(later->IsFlying());
    EXPECT_EQ(journal.Count("sound LootBoxOpen"), 1);
}

TEST_F(GameItemTest, ATapOpensAClosedBoxAndAnOpenCreatureIgnoresIt) {
    GameItem* box = grid->SpawnGameItem(1, LootBoxTier::Tier2, false);
    Step(1.0f);
    PointerDriver finger(Events());
    ASSERT_TRUE(finger.TapObject(*box->GetGameObject()));
    EXPECT_TRUE(box->IsLootBoxOpened());
    EXPECT_EQ(tutorial.Opened, 1);
    // The second tap still reaches the creature, as the assertion shows; it just has no effect, so
    // neither the tutorial count nor the sound count grows.
    ASSERT_TRUE(finger.TapObject(*box->GetGameObject()));
    EXPECT_EQ(tutorial.Opened, 1);
    EXPECT_EQ(journal.Count("sound LootBoxOpen"), 1);
}

TEST_F(GameItemTest, MergingDifferentLevelsIsRefused) {
    engine::LogCapture log;
    GameItem& a = Put(0, 2);
    GameItem& b = Put(1, 3);
    // Called directly, because a drop onto a different level would swap cells and never get here.
    // The message names the argument first and the caller second.
    a.MergeWith(b);
    EXPECT_FALSE(a.IsMerging());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to merge 2 GameItems with different levels: " + b.Name + " with " + a.Name));
}

// The bundle has no animation for level 5: a creature of that level cannot be built.
class UnbuildableLevelTest : public BoardTest {
public:
    // Entry 4 of the table is level 5, since the entries start at 0 and the levels at 1. Level 4
    // stays buildable, so the merge can start and fails only at its result.
    UnbuildableLevelTest()
        : BoardTest({}, [](nlohmann::json& items) { items["GameItems"][4]["AnimationName"] = "NoSuchSkeleton"; }) {}
    void SetUp() override {
        tutorial.Finished = false;
        Build();
    }
};

// A failed merge must leave no trace: both creatures keep their cells and level, and nothing is
// announced or rewarded.
TEST_F(UnbuildableLevelTest, AMergeIntoItGivesBothCreaturesBackAndTheyFlyAgain) {
    GameItem& target = Put(2, 4);
    GameItem& dropped = Put(5, 4);
    int merges = 0;
    auto subscription = player.OnGameItemMerged.Subscribe([&](IGameItemInfo&) { ++merges; });
    const int experience = player.PlayerExperience();
    // Taken before the drag, so the test can tell a consumed creature from a live one before it
    // touches the plain references again.
    const engine::Ref<GameItem> targetRef(&target), droppedRef(&dropped);
    engine::LogCapture log;
    PointerDriver finger(Events());
    finger.Drag(*PointerDriver::ScreenCenterOf(*dropped.GetGameObject()),
                *PointerDriver::ScreenCenterOf(*target.GetGameObject()));
    // Twice the 0.4 s in which a good merge is complete, which leaves time for the undo as well.
    Step(0.8f);

    ASSERT_TRUE(targetRef && droppedRef) << "neither creature is consumed";
    EXPECT_EQ(grid->ParkingPlatforms[2]->ParkedItem(), &target);
    EXPECT_EQ(grid->ParkingPlatforms[5]->ParkedItem(), &dropped);
    EXPECT_EQ(Occupied(), 2);
    for (GameItem* item : {&target, &dropped}) {
        EXPECT_EQ(item->Level, 4);
        EXPECT_TRUE(item->IsFlying());
        EXPECT_FALSE(item->IsMerging());
        // The merge had switched the colliders off; left off, the creatures could not be dragged
        // again.
        EXPECT_TRUE(item->CurrentCollder()->Enabled());
    }
    EXPECT_EQ(merges, 0);
    EXPECT_EQ(player.PlayerExperience(), experience);
    EXPECT_TRUE(log.ContainsSubstring("GameItem of level (5) can not be built; the merge is undone."));
}

}  // namespace
}  // namespace game::boardtest
