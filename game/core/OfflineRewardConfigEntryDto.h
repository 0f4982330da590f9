#pragma once
#include "game/core/ReadJsonField.h"

namespace game {

// An offline-earnings bracket covering the hours below HourUpperLimit.
struct OfflineRewardConfigEntryDto {
    int HourUpperLimit = 0;
    float RewardMultiplier = 0.01f;  // share of one hour's income per hour away
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const OfflineRewardConfigEntryDto& v) {
    j = BasicJsonType::object();
    j["HourUpperLimit"] = v.HourUpperLimit;
    j["RewardMultiplier"] = v.RewardMultiplier;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, OfflineRewardConfigEntryDto& v) {
    ReadJsonField(j, "HourUpperLimit", v.HourUpperLimit);
    ReadJsonField(j, "RewardMultiplier", v.RewardMultiplier);
}

}  // namespace game
