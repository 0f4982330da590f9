#pragma once
#include "game/core/LootBoxTier.h"

namespace game {

// A loot box waiting for a free cell.
struct QueuedLootBox {
    int Level = 1;
    LootBoxTier Tier = LootBoxTier::Tier1;
    bool operator==(const QueuedLootBox&) const = default;
};

}  // namespace game
