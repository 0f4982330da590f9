/*
 * Numbers the warnings of the main screen and pairs each one with its JSON text.
 */
#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// Short warnings shown by the main screen.
enum class WarningMessages : int {
    Unknown = 0,
    NoFlyingSlots = 1,
    NoFreePlatforms = 2,
    NotEnoughMoney = 3,
    ComingSoon = 4,
    NotEnoughHardCurrency = 5,
    // Stands apart from the fixed warnings: 6 to 99 are not assigned, so the values do not form a
    // continuous range.
    Custom = 100,
};

JSON_ENUM_BY_NAME(WarningMessages, {
    {WarningMessages::Unknown, "Unknown"},
    {WarningMessages::NoFlyingSlots, "NoFlyingSlots"},
    {WarningMessages::NoFreePlatforms, "NoFreePlatforms"},
    {WarningMessages::NotEnoughMoney, "NotEnoughMoney"},
    {WarningMessages::ComingSoon, "ComingSoon"},
    {WarningMessages::NotEnoughHardCurrency, "NotEnoughHardCurrency"},
    {WarningMessages::Custom, "Custom"}})

}  // namespace game
