#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// What one opening of the flying bonus window offers; EnumName gives the name
// analytics and the video placement use ("LootBoxes").
enum class FlyingBonusUfoWindowRewardType : int {
    Unknown = 0,
    LootBoxes = 1,
    IncomeBoost = 2,
    FreeGold = 3,
};

JSON_ENUM_BY_NAME(FlyingBonusUfoWindowRewardType, {
    {FlyingBonusUfoWindowRewardType::Unknown, "Unknown"},
    {FlyingBonusUfoWindowRewardType::LootBoxes, "LootBoxes"},
    {FlyingBonusUfoWindowRewardType::IncomeBoost, "IncomeBoost"},
    {FlyingBonusUfoWindowRewardType::FreeGold, "FreeGold"},
})

}  // namespace game
