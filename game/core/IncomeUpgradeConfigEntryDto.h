#pragma once
#include <string>

#include "game/core/BigInt.h"
#include "game/core/ReadJsonField.h"

namespace game {

// One income upgrade level; row 0 is the starting level.
struct IncomeUpgradeConfigEntryDto {
    float Multiplier = 0.0f;
    BigInt Price;       // in tier-2 currency
    std::string Color;  // "RRGGBB" without the number sign
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const IncomeUpgradeConfigEntryDto& v) {
    j = BasicJsonType::object();
    j["Multiplier"] = v.Multiplier;
    j["Price"] = v.Price;
    j["Color"] = v.Color;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, IncomeUpgradeConfigEntryDto& v) {
    ReadJsonField(j, "Multiplier", v.Multiplier);
    ReadJsonField(j, "Price", v.Price);
    ReadJsonField(j, "Color", v.Color);
}

}  // namespace game
