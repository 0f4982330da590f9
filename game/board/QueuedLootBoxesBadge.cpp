/*
 * Mirrors the length of the grid's queue of waiting loot boxes, compared each frame with the last
 * count shown.
 */
#include "game/board/QueuedLootBoxesBadge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/GridController.h"

namespace game {

void QueuedLootBoxesBadge::Construct(const GridController& grid) {
    _grid = &grid;
    Refresh();
}

void QueuedLootBoxesBadge::Refresh() {
    const int count = _grid ? static_cast<int>(_grid->LootBoxesToSpawnWhenAble().size()) : 0;
    // _shown starts at -1, so the first refresh gets past this even with an empty queue and hides
    // the plate.
    if (count == _shown) return;
    _shown = count;
    if (CountText) CountText->SetText("x" + std::to_string(count));
    if (Plate) Plate->SetActive(count > 0);
}

}  // namespace game
