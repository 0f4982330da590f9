/*
 * Answers questions about a list of board cells by scanning it in index order, keeping no state
 * between calls. Results are indices into the span passed in, so they hold only for that snapshot
 * of the board. Free cells are skipped before their level or box is read.
 */
#include "game/tutorial/TutorialBoardQueries.h"

#include <algorithm>
#include <map>

namespace game {

std::optional<std::pair<int, int>> TutorialBoardQueries::FindMergePair(std::span<const TutorialBoardCell> cells,
                                                                       int gameItemLevelsCount) {
    // Level -> its first two cells. Groups rank by their first cell, so a pair
    // completed later can still win over one completed earlier.
    std::map<int, std::pair<int, int>> cellsOfLevel;
    // Levels 2, 5, 5, 2 in cells 0 to 3 give level 5 the pair (1, 2) and level 2 the pair (0, 3);
    // the result is (0, 3), since 0 comes before 1.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const TutorialBoardCell& cell = cells[i];
        if (cell.IsFree || cell.GameItemLevel >= gameItemLevelsCount) continue;
        auto [it, inserted] = cellsOfLevel.try_emplace(cell.GameItemLevel, i, -1);
        // A third creature of the level changes nothing: -1 marks a second place still open.
        if (!inserted && it->second.second < 0) it->second.second = i;
    }
    std::optional<std::pair<int, int>> best;
    for (const auto& [level, pair] : cellsOfLevel) {
        if (pair.second >= 0 && (!best || pair.first < best->first)) best = pair;
    }
    return best;
}

std::optional<int> TutorialBoardQueries::FirstClosedLootBox(std::span<const TutorialBoardCell> cells) {
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (!cells[i].IsFree && !cells[i].IsLootBoxOpened) return i;
    }
    return std::nullopt;
}

std::optional<int> TutorialBoardQueries::LowestLevelCell(std::span<const TutorialBoardCell> cells) {
    std::optional<int> lowest;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i].IsFree) continue;
        // The strict comparison keeps the earlier cell on a tie: levels 3, 1, 1 give index 1.
        if (!lowest || cells[i].GameItemLevel < cells[*lowest].GameItemLevel) lowest = i;
    }
    return lowest;
}

bool TutorialBoardQueries::HasFreeCell(std::span<const TutorialBoardCell> cells) {
    return std::any_of(cells.begin(), cells.end(), [](const TutorialBoardCell& c) { return c.IsFree; });
}

int TutorialBoardQueries::CountOfLevel(std::span<const TutorialBoardCell> cells, int level) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [level](const TutorialBoardCell& c) { return !c.IsFree && c.GameItemLevel == level; }));
}

}  // namespace game
