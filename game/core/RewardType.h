/*
 * Numbers the splash kinds and names them for JSON. The numbers differ from GameRewardType, where
 * SoftCurrency is 1 and not 4, so a cast between the two enums gives the wrong kind.
 */
#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// Kinds of the full-screen bonus-effect splash.
enum class RewardType : int {
    Unknown = 0,
    Earnings = 1,
    LootBox = 2,
    FlySpeed = 3,
    SoftCurrency = 4,
    HardCurrency = 5,
};

JSON_ENUM_BY_NAME(RewardType, {
    {RewardType::Unknown, "Unknown"},
    {RewardType::Earnings, "Earnings"},
    {RewardType::LootBox, "LootBox"},
    {RewardType::FlySpeed, "FlySpeed"},
    {RewardType::SoftCurrency, "SoftCurrency"},
    {RewardType::HardCurrency, "HardCurrency"}})

}  // namespace game
