#pragma once
#include "game/core/BigInt.h"
#include "game/core/ReadJsonField.h"

namespace game {

// One player level. Experience is what it takes to rise to the next level; the
// last row's value also caps the stored experience.
struct UserLevelsInfoEntryDto {
    int Level = 0;
    int Experience = 0;
    BigInt MoneyReward;
    int HardCurrencyReward = 0;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const UserLevelsInfoEntryDto& v) {
    j = BasicJsonType::object();
    j["Level"] = v.Level;
    j["Experience"] = v.Experience;
    j["MoneyReward"] = v.MoneyReward;
    j["HardCurrencyReward"] = v.HardCurrencyReward;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, UserLevelsInfoEntryDto& v) {
    ReadJsonField(j, "Level", v.Level);
    ReadJsonField(j, "Experience", v.Experience);
    ReadJsonField(j, "MoneyReward", v.MoneyReward);
    ReadJsonField(j, "HardCurrencyReward", v.HardCurrencyReward);
}

}  // namespace game
