#include <deque>
#include <string>

#include "engine/core/Log.h"
#include "tests/game/board/BoardFixture.h"
#include "tests/game/persistence/PowerLossFileSystem.h"

namespace game::boardtest {
namespace {

// The board's side file and the save are one commit: after a power cut at
// any step of a save that writes both, the next start finds every waiting
// box and every creature paid for during the upgrade offer exactly once, and
// the money matches what was paid.
class BoardSaveCommitTest : public BoardTest {
public:
    BoardSaveCommitTest() : disk(folder.Path()) {
        files.Target = &disk;
        tutorial.Finished = false;  // nothing spawns by itself
    }

    struct State {
        std::deque<QueuedLootBox> waiting;
        BigInt money;
        int onBoard = 0;
    };
    State Now() const { return {grid->LootBoxesToSpawnWhenAble(), player.GetCurrentMoney(), Occupied()}; }

    // A full board with one box waiting, saved; then a box won and a creature paid for while the upgrade offer is
    // open (the purchase saves at once). Returns the state before and after the second save.
    void Prepare() {
        Build();
        for (int i = 0; i < static_cast<int>(grid->ParkingPlatforms.size()); ++i) Put(i, 1);
        grid->SpawnGameItem(4, LootBoxTier::Tier3, true);
        ASSERT_TRUE(saves->SaveNow());
        disk.PowerLoss();
        before = Now();
    }

    void Restart() {
        disk.PowerLoss();
        scene.reset();
        Build();
    }

    savetest::PowerLossFileSystem disk;
    State before;
};

bool Same(const BoardSaveCommitTest::State& a, const BoardSaveCommitTest::State& b) {
    return a.waiting == b.waiting && a.money == b.money && a.onBoard == b.onBoard;
}

TEST_F(BoardSaveCommitTest, APowerCutAfterAnyStepOfBothWritesKeepsEveryBoxAndPaidCreatureOnce) {
    engine::Log::SetConsoleEnabled(false);
    const BigInt price(2500);
    bool completed = false;
    for (int steps = 0; !completed; ++steps) {
        SCOPED_TRACE(::testing::Message() << "the power goes after " << steps << " steps");
        ASSERT_LT(steps, 100) << "a save never ends";
        disk = savetest::PowerLossFileSystem(folder.Path());
        Prepare();

        grid->SpawnGameItem(6, LootBoxTier::Tier2, true);
        ASSERT_TRUE(player.TryRemoveMoney(price));
        disk.CutAfter(steps);
        grid->RecordPendingPurchase(3);  // paid; its creature comes when the offer settles
        completed = !disk.WasCut();

        Restart();
        State after = before;
        after.money = *before.money.TrySubstract(price);
        after.waiting = {{4, LootBoxTier::Tier3}, {6, LootBoxTier::Tier2}, {3, LootBoxTier::Tier2}};
        const State found = Now();
        const bool old = Same(found, before), next = Same(found, after);
        EXPECT_TRUE(old || next) << "found " << found.waiting.size() << " waiting boxes and " << found.money.ToString();
        if (completed) {
            EXPECT_TRUE(next) << "a save that ran to its end survives";
        }
        if (!next) continue;

        // The owed creature now waits in the queue; saving that (cut anywhere) must not deliver it twice.
        for (int second = 0;; ++second) {
            SCOPED_TRACE(::testing::Message() << "and after " << second << " steps of the next save");
            ASSERT_LT(second, 100);
            disk.CutAfter(second);
            saves->SaveNow();
            const bool done = !disk.WasCut();
            Restart();
            EXPECT_TRUE(Same(Now(), after)) << Now().waiting.size() << " waiting boxes";
            if (done) break;
        }
    }
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game::boardtest
