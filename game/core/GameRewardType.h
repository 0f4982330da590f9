/*
 * Numbers the kinds of quest reward and ties each one to the text that stands for it in JSON.
 */
#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// What a quest pays.
enum class GameRewardType : int {
    Unknown = 0,
    SoftCurrency = 1,
    HardCurrency = 2,
};

JSON_ENUM_BY_NAME(GameRewardType, {
    {GameRewardType::Unknown, "Unknown"},
    {GameRewardType::SoftCurrency, "SoftCurrency"},
    {GameRewardType::HardCurrency, "HardCurrency"}})

}  // namespace game
