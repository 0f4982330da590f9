#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/BigInt.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/IBoardService.h"
#include "game/economy/PlayerInfoController.h"

namespace tools {

// The board reduced to what drives the economy: cells allowed by the player
// level, creatures that fly laps as soon as they arrive (boxes open at once),
// merges of equal levels, free boxes on their timer, and the queue of boxes
// waiting for a cell.
class SimulatedBoard final : public game::IBoardService {
public:
    struct Creature {
        int Level = 0;
        double Lap = 0;  // position on the route, 0 .. 1; the income point is at 0.49
        game::BigInt Earnings;
        float Speed = 1;
        game::BigInt BaseIncomePerSecond;
    };

    SimulatedBoard(const game::ConfigsManager& configs, engine::Random& random);
    void SetPlayer(game::PlayerInfoController& player) { _player = &player; }

    // Cells for a player level: 6 at level 1, one more per level, 15 from level 10.
    static int AvailableCells(int playerLevel);

    bool HasFreeSpace() const override;
    void SpawnNewGameItemByLevel(int level, game::LootBoxTier lootBoxTier, bool addToQueueIfNoFreeSpace) override;
    void SpawnBonusLootBoxes(int count) override;
    void AddBackgroundSkinToBoughtList(int) override {}
    void AddPlatformSkinToBoughtList(int) override {}

    // Moves every flier by `seconds` and pays each pass of the income point.
    void Fly(double seconds);
    // Free boxes: true when the timer ran out (a spawn was attempted).
    bool UpdateFreeSpawns(double seconds);
    // Merges one pair of equal creatures; false when there is none.
    bool MergeOnePair();
    // With a full board and nothing to merge, the weakest creature goes to the trash can.
    bool SellWeakestIfStuck();
    void SpawnQueued();

    const std::vector<Creature>& Creatures() const { return _creatures; }
    int FreeBoxesSpawned() const { return _freeBoxes; }
    int MergesDone() const { return _merges; }
    int Sold() const { return _sold; }

private:
    void Place(int level);
    void Remove(std::size_t index);
    int RandomSpawnLevel();

    const game::ConfigsManager& _configs;
    engine::Random& _random;
    game::PlayerInfoController* _player = nullptr;
    std::vector<Creature> _creatures;
    std::deque<std::pair<int, game::LootBoxTier>> _queue;
    double _secondsToNextSpawn = 15;
    int _freeBoxes = 0;
    int _merges = 0;
    int _sold = 0;
};

}  // namespace tools
