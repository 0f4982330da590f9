#pragma once
#include "game/tutorial/ITutorialBoard.h"

namespace game {

class GridController;

// The board's grid as the tutorial's steps and tips read it.
class GridTutorialBoard final : public ITutorialBoard {
public:
    explicit GridTutorialBoard(GridController& grid) : _grid(grid) {}

    std::vector<TutorialBoardCell> ParkingPlatforms() const override;
    std::optional<int> SpawnNewGameItemByLevel(int level, LootBoxTier lootBoxTier,
                                               bool addToQueueIfNoFreeSpace) override;

private:
    GridController& _grid;
};

}  // namespace game
