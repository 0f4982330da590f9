#pragma once
#include "game/core/BigInt.h"
#include "game/core/ReadJsonField.h"

namespace game {

// One shop discount level: every creature price in money is multiplied by Multiplier.
struct ShopDiscountUpgradeConfigEntryDto {
    float Multiplier = 0.0f;
    BigInt Price;  // in tier-2 currency
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const ShopDiscountUpgradeConfigEntryDto& v) {
    j = BasicJsonType::object();
    j["Multiplier"] = v.Multiplier;
    j["Price"] = v.Price;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, ShopDiscountUpgradeConfigEntryDto& v) {
    ReadJsonField(j, "Multiplier", v.Multiplier);
    ReadJsonField(j, "Price", v.Price);
}

}  // namespace game
