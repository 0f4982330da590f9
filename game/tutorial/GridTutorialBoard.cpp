/*
 * Translates the grid's platforms into plain cells for the tutorial, and finds where a newly
 * spawned creature landed. Both methods count in the order of the grid's platform list, so an
 * index from one fits the other. The cells are a snapshot and do not follow later changes on the
 * board.
 */
#include "game/tutorial/GridTutorialBoard.h"

#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"

namespace game {

std::vector<TutorialBoardCell> GridTutorialBoard::ParkingPlatforms() const {
    std::vector<TutorialBoardCell> cells;
    cells.reserve(_grid.ParkingPlatforms.size());
    for (const ParkingPlatform* platform : _grid.ParkingPlatforms) {
        TutorialBoardCell cell;
        if (!platform) {
            // A missing platform still takes a slot, as a default cell, so that later indices do
            // not shift.
            cells.push_back(cell);
            continue;
        }
        if (const GameItem* item = platform->ParkedItem()) {
            cell.IsFree = false;
            cell.GameItemLevel = item->GetLevel();
            cell.IsLootBoxOpened = item->IsLootBoxOpened();
            cell.IsFlying = item->IsFlying();
        }
        const auto [center, min, max] = platform->GetWorldspaceBounds();
        cell.Bounds.SetMinMax({min.x, min.y, 0.0f}, {max.x, max.y, 0.0f});
        // SetMinMax put the centre midway between the corners; the platform's own centre replaces
        // it while the extents stay.
        cell.Bounds.Center = {center.x, center.y, 0.0f};
        cells.push_back(cell);
    }
    return cells;
}

std::optional<int> GridTutorialBoard::SpawnNewGameItemByLevel(int level, LootBoxTier lootBoxTier,
                                                              bool addToQueueIfNoFreeSpace) {
    const GameItem* spawned = _grid.SpawnGameItem(level, lootBoxTier, addToQueueIfNoFreeSpace);
    if (!spawned) return std::nullopt;
    for (int i = 0; i < static_cast<int>(_grid.ParkingPlatforms.size()); ++i) {
        const ParkingPlatform* platform = _grid.ParkingPlatforms[i];
        if (platform && platform->ParkedItem() == spawned) return i;
    }
    // The creature exists but stands on no platform, so there is no index to give.
    return std::nullopt;
}

}  // namespace game
