#pragma once
#include <optional>
#include <span>
#include <utility>

#include "game/tutorial/ITutorialBoard.h"

namespace game {

// Questions the steps and the tips ask of the board's cells, in cell order.
class TutorialBoardQueries {
public:
    // The first two occupied cells (in order of first appearance) whose
    // creatures share a level below `gameItemLevelsCount`, the top level that
    // cannot merge any further: (first, second) indices.
    static std::optional<std::pair<int, int>> FindMergePair(std::span<const TutorialBoardCell> cells,
                                                            int gameItemLevelsCount);
    // The first cell whose creature is still in its loot box.
    static std::optional<int> FirstClosedLootBox(std::span<const TutorialBoardCell> cells);
    // The occupied cell with the lowest creature level (the first among equals).
    static std::optional<int> LowestLevelCell(std::span<const TutorialBoardCell> cells);
    static bool HasFreeCell(std::span<const TutorialBoardCell> cells);
    static int CountOfLevel(std::span<const TutorialBoardCell> cells, int level);
};

}  // namespace game
