#pragma once

namespace game {

// Where the flying bonus's loot-box reward lands: bonus boxes dropped on the
// board (into free cells, the rest waiting for one; GridController's
// SpawnBonusLootBoxes). The root hands the grid in; the bonus's tests hand in
// a fake and count the boxes without building a board.
class IBonusLootBoxes {
public:
    virtual ~IBonusLootBoxes() = default;
    virtual void SpawnBonusLootBoxes(int count) = 0;
};

}  // namespace game
