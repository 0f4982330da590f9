#pragma once
#include "game/core/LootBoxTier.h"

namespace game {

// What the player economy asks of the board: room for a new creature, placing
// creatures in their boxes, and the skin bought-lists of the current world.
class IBoardService {
public:
    virtual ~IBoardService() = default;
    virtual bool HasFreeSpace() const = 0;
    // With addToQueueIfNoFreeSpace the box waits for a free cell instead of being dropped.
    virtual void SpawnNewGameItemByLevel(int level, LootBoxTier lootBoxTier, bool addToQueueIfNoFreeSpace) = 0;
    virtual void SpawnBonusLootBoxes(int count) = 0;
    virtual void AddBackgroundSkinToBoughtList(int backgroundSkinId) = 0;
    virtual void AddPlatformSkinToBoughtList(int platformSkinId) = 0;
    // A creature paid for while the upgrade offer is open exists only once the offer settles; the
    // board keeps a durable note of it meanwhile, delivered at the next start if the app ends first.
    // A board without such a note ignores both calls.
    virtual void RecordPendingPurchase(int /*gameItemLevel*/) {}
    virtual void SettlePendingPurchase(int /*gameItemLevel*/) {}
};

}  // namespace game
