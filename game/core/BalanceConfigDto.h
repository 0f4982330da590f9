/*
 * Holds the balance tables and multipliers as one plain record and converts it to and from a JSON
 * object. The two conversion templates are free functions beside the struct, where the JSON
 * library finds them by argument-dependent lookup. Both spell the keys exactly like the fields, so
 * a new or renamed field has to be changed in the struct and in both functions, or its value is
 * lost on a round trip.
 */
#pragma once
#include <vector>

#include "game/core/IncomeUpgradeConfigEntryDto.h"
#include "game/core/OfflineRewardConfigEntryDto.h"
#include "game/core/QuestInfoEntryDto.h"
#include "game/core/RandomGameItemGenerationEntryDto.h"
#include "game/core/ReadJsonField.h"
#include "game/core/ShopDiscountUpgradeConfigEntryDto.h"
#include "game/core/UserLevelsInfoEntryDto.h"

namespace game {

// Root record of "Balance.json".
struct BalanceConfigDto {
    std::vector<IncomeUpgradeConfigEntryDto> IncomeUpgradeMultipliersByLevel;
    std::vector<ShopDiscountUpgradeConfigEntryDto> ShopDiscountUpgradeMultipliersByLevel;
    // Row 0 is a placeholder; the highest player level is the row count - 1.
    std::vector<UserLevelsInfoEntryDto> UserLevelsInfo;
    // Ordered by rising HourUpperLimit.
    std::vector<OfflineRewardConfigEntryDto> OfflineEarningsRewards;
    std::vector<RandomGameItemGenerationEntryDto> RandomGameItemGenerationInfo;
    std::vector<QuestInfoEntryDto> QuestsInfo;
    // The initializers give a default-constructed record usable multipliers, while its tables
    // start empty.
    float SpeedTimedBonusMultiplier = 2.0f;
    float IncomeTimedBonusMultiplier = 5.0f;
    float GameItemPricesMultiplierOnPurchase = 1.175f;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const BalanceConfigDto& v) {
    // Discards whatever the value held before, so the result has just the keys written below.
    j = BasicJsonType::object();
    // Assigning a vector makes a JSON array, each entry converted by its own type's conversion.
    j["IncomeUpgradeMultipliersByLevel"] = v.IncomeUpgradeMultipliersByLevel;
    j["ShopDiscountUpgradeMultipliersByLevel"] = v.ShopDiscountUpgradeMultipliersByLevel;
    j["UserLevelsInfo"] = v.UserLevelsInfo;
    j["OfflineEarningsRewards"] = v.OfflineEarningsRewards;
    j["RandomGameItemGenerationInfo"] = v.RandomGameItemGenerationInfo;
    j["QuestsInfo"] = v.QuestsInfo;
    j["SpeedTimedBonusMultiplier"] = v.SpeedTimedBonusMultiplier;
    j["IncomeTimedBonusMultiplier"] = v.IncomeTimedBonusMultiplier;
    // A float widens when stored in a double-based JSON value: 1.175f becomes about 1.17499995,
    // while 2 and 5 stay exact.
    j["GameItemPricesMultiplierOnPurchase"] = v.GameItemPricesMultiplierOnPurchase;
}

// Fills the record it is given and does not reset it first.
template <class BasicJsonType>
void from_json(const BasicJsonType& j, BalanceConfigDto& v) {
    ReadJsonField(j, "IncomeUpgradeMultipliersByLevel", v.IncomeUpgradeMultipliersByLevel);
    ReadJsonField(j, "ShopDiscountUpgradeMultipliersByLevel", v.ShopDiscountUpgradeMultipliersByLevel);
    ReadJsonField(j, "UserLevelsInfo", v.UserLevelsInfo);
    ReadJsonField(j, "OfflineEarningsRewards", v.OfflineEarningsRewards);
    ReadJsonField(j, "RandomGameItemGenerationInfo", v.RandomGameItemGenerationInfo);
    ReadJsonField(j, "QuestsInfo", v.QuestsInfo);
    ReadJsonField(j, "SpeedTimedBonusMultiplier", v.SpeedTimedBonusMultiplier);
    ReadJsonField(j, "IncomeTimedBonusMultiplier", v.IncomeTimedBonusMultiplier);
    ReadJsonField(j, "GameItemPricesMultiplierOnPurchase", v.GameItemPricesMultiplierOnPurchase);
}

}  // namespace game
