#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// The look of a new creature's box. Belongs with the game item; it lives here
// on its own so that save records and configuration can use it without the board.
enum class LootBoxTier : int {
    None = 0,
    Tier1 = 1,
    Tier2 = 2,
    Tier3 = 3,
};

JSON_ENUM_BY_NAME(LootBoxTier, {
    {LootBoxTier::None, "None"},
    {LootBoxTier::Tier1, "Tier1"},
    {LootBoxTier::Tier2, "Tier2"},
    {LootBoxTier::Tier3, "Tier3"}})

}  // namespace game
