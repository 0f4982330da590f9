/*
 * Describes the single-world player record and converts it to and from JSON. The reader starts
 * from an empty record and fills each field on its own, so a file that lacks some keys still
 * loads, with defaults in their place. Hard currency, the rate-us flag, the premium reward time
 * and the notification flags have their counterparts in GlobalPlayerInfoSaveEntryDto; the other
 * fields appear under the same names in PlayerInfoSaveEntryDtoV2.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/core/BigInt.h"
#include "game/persistence/NotificationsStatus.h"
#include "game/persistence/PlayerQuestInfo.h"
#include "game/persistence/SaveJson.h"

namespace game {

// The player of the older layout, which knew a single world (read only for
// migration).
struct PlayerInfoSaveEntryDto {
    // Starts at 1, so a file without this key gives level 1, not 0.
    int Level = 1;
    int Experience = 0;
    int MaxGameItemLevelReached = 0;
    // None and zero are kept apart: a missing or null amount is none, an unreadable one becomes 0.
    std::optional<BigInt> Money;
    // Not optional, so a stored null leaves the starting zero and cannot be told from a stored 0
    // afterwards.
    BigInt MoneyEarnedAllTime;
    BigInt MoneyEarnedOnEvent;
    std::optional<BigInt> Tier2Currency;
    int HardCurrency = 0;
    std::optional<BigInt> Income;
    bool RateUsCompleted = false;
    int IncomeUpgradeLevel = 0;
    int ShopDiscountUpgradeLevel = 0;
    engine::DateTimeOffset IncomeTimedBonusFinishTime;
    engine::DateTimeOffset SpeedTimedBonusFinishTime;
    engine::DateTimeOffset TimeWhenGameItemForAdsAvailable;
    engine::DateTimeOffset TimeWhenGameItemUpgradeAvailable;
    // An unreadable price stays in the list as 0, so the prices after it keep their index.
    std::vector<BigInt> CurrentGameItemsPrices;
    std::vector<engine::DateTimeOffset> SpinAttemptsAvailabilityTimes;
    std::vector<PlayerQuestInfo> QuestsProgress;
    std::optional<engine::DateTimeOffset> NextPremiumDailyRewardAvailableTime;
    NotificationsStatus NotificationsStatuses;

    // Compares every field, and lists element by element in order. A field added to the struct
    // joins the comparison by itself but has to be added to to_json and from_json by hand.
    bool operator==(const PlayerInfoSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const PlayerInfoSaveEntryDto& v) {
    // Starting from a fresh object drops whatever j held before; with ordered_json the keys then
    // come out in the order assigned below.
    j = BasicJsonType::object();
    j["Level"] = v.Level;
    j["Experience"] = v.Experience;
    j["MaxGameItemLevelReached"] = v.MaxGameItemLevelReached;
    j["Money"] = v.Money;
    j["MoneyEarnedAllTime"] = v.MoneyEarnedAllTime;
    j["MoneyEarnedOnEvent"] = v.MoneyEarnedOnEvent;
    j["Tier2Currency"] = v.Tier2Currency;
    j["HardCurrency"] = v.HardCurrency;
    j["Income"] = v.Income;
    j["RateUsCompleted"] = v.RateUsCompleted;
    j["IncomeUpgradeLevel"] = v.IncomeUpgradeLevel;
    j["ShopDiscountUpgradeLevel"] = v.ShopDiscountUpgradeLevel;
    j["IncomeTimedBonusFinishTime"] = v.IncomeTimedBonusFinishTime;
    j["SpeedTimedBonusFinishTime"] = v.SpeedTimedBonusFinishTime;
    j["TimeWhenGameItemForAdsAvailable"] = v.TimeWhenGameItemForAdsAvailable;
    j["TimeWhenGameItemUpgradeAvailable"] = v.TimeWhenGameItemUpgradeAvailable;
    j["CurrentGameItemsPrices"] = v.CurrentGameItemsPrices;
    j["SpinAttemptsAvailabilityTimes"] = v.SpinAttemptsAvailabilityTimes;
    j["QuestsProgress"] = v.QuestsProgress;
    j["NextPremiumDailyRewardAvailableTime"] = v.NextPremiumDailyRewardAvailableTime;
    j["NotificationsStatuses"] = v.NotificationsStatuses;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, PlayerInfoSaveEntryDto& v) {
    // The reset matters for optional fields too, since ReadValue starts an optional from the value
    // it already holds.
    v = {};
    if (!savejson::BeginRecord(j, "PlayerInfoSaveEntryDto")) return;
    savejson::Read(j, "Level", v.Level);
    savejson::Read(j, "Experience", v.Experience);
    savejson::Read(j, "MaxGameItemLevelReached", v.MaxGameItemLevelReached);
    savejson::Read(j, "Money", v.Money);
    savejson::Read(j, "MoneyEarnedAllTime", v.MoneyEarnedAllTime);
    savejson::Read(j, "MoneyEarnedOnEvent", v.MoneyEarnedOnEvent);
    savejson::Read(j, "Tier2Currency", v.Tier2Currency);
    savejson::Read(j, "HardCurrency", v.HardCurrency);
    savejson::Read(j, "Income", v.Income);
    savejson::Read(j, "RateUsCompleted", v.RateUsCompleted);
    savejson::Read(j, "IncomeUpgradeLevel", v.IncomeUpgradeLevel);
    savejson::Read(j, "ShopDiscountUpgradeLevel", v.ShopDiscountUpgradeLevel);
    savejson::Read(j, "IncomeTimedBonusFinishTime", v.IncomeTimedBonusFinishTime);
    savejson::Read(j, "SpeedTimedBonusFinishTime", v.SpeedTimedBonusFinishTime);
    savejson::Read(j, "TimeWhenGameItemForAdsAvailable", v.TimeWhenGameItemForAdsAvailable);
    savejson::Read(j, "TimeWhenGameItemUpgradeAvailable", v.TimeWhenGameItemUpgradeAvailable);
    savejson::Read(j, "CurrentGameItemsPrices", v.CurrentGameItemsPrices);
    savejson::Read(j, "SpinAttemptsAvailabilityTimes", v.SpinAttemptsAvailabilityTimes);
    savejson::Read(j, "QuestsProgress", v.QuestsProgress);
    // Unlike an unreadable optional amount, an unreadable time stays none: Read falls back to zero
    // only for optional BigInt fields.
    savejson::Read(j, "NextPremiumDailyRewardAvailableTime", v.NextPremiumDailyRewardAvailableTime);
    savejson::Read(j, "NotificationsStatuses", v.NotificationsStatuses);
}

}  // namespace game
