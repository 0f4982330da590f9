#pragma once
#include <optional>
#include <vector>

#include "game/core/LootBoxTier.h"
#include "game/tutorial/FocusBounds.h"

namespace game {

// One board cell as the tutorial's steps and tips see it.
struct TutorialBoardCell {
    bool IsFree = true;
    // The parked creature's level, its box and flight; meaningless on a free cell.
    int GameItemLevel = 0;
    bool IsLootBoxOpened = true;
    bool IsFlying = false;
    // The cell, or its creature when that is larger, in world space.
    FocusBounds Bounds;
};

// The board as the tutorial needs it: its cells in list order, and a way to
// drop a creature on it. The composition root hands in a view over the
// board's grid.
class ITutorialBoard {
public:
    virtual ~ITutorialBoard() = default;
    virtual std::vector<TutorialBoardCell> ParkingPlatforms() const = 0;
    // A creature of `level` in a `lootBoxTier` box on a free cell: the cell's
    // index, or nullopt when none was free (nothing placed, or only queued).
    virtual std::optional<int> SpawnNewGameItemByLevel(int level, LootBoxTier lootBoxTier,
                                                       bool addToQueueIfNoFreeSpace) = 0;
};

}  // namespace game
