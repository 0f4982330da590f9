/*
 * Pairs a kind of reward with an amount and converts the pair to and from a JSON object.
 */
#pragma once
#include "game/core/GameRewardType.h"
#include "game/core/ReadJsonField.h"

namespace game {

// What a quest pays.
struct GameReward {
    ::game::GameRewardType GameRewardType = ::game::GameRewardType::Unknown;
    // Reading an empty object into a fresh reward leaves Unknown and 0.
    int GameRewardValue = 0;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameReward& v) {
    j = BasicJsonType::object();
    j["GameRewardType"] = v.GameRewardType;
    j["GameRewardValue"] = v.GameRewardValue;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameReward& v) {
    ReadJsonField(j, "GameRewardType", v.GameRewardType);
    ReadJsonField(j, "GameRewardValue", v.GameRewardValue);
}

}  // namespace game
