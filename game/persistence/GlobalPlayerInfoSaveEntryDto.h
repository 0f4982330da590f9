/*
 * Holds the record that sits above the per-world entries, with the pair of functions nlohmann/json
 * finds by argument type to write and read it. Reading goes field by field through savejson, so
 * one damaged value costs only that value. Nested records are read by their own from_json in turn.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/core/BigInt.h"
#include "game/persistence/NotificationsStatus.h"
#include "game/persistence/PlayerInfoSaveEntryDtoV2.h"
#include "game/persistence/SaveJson.h"

namespace game {

// What all worlds share, and the list of per-world entries.
struct GlobalPlayerInfoSaveEntryDto {
    int HardCurrency = 0;
    BigInt MoneyEarnedAllTimeGlobal;
    BigInt MoneyEarnedOnEvent;
    bool RateUsCompleted = false;
    // None when the key is missing, null or unreadable, whereas the free gold time below falls
    // back to the minimum time.
    std::optional<engine::DateTimeOffset> NextPremiumDailyRewardAvailableTime;
    engine::DateTimeOffset NextFreeGoldAvailableTime;
    NotificationsStatus NotificationsStatuses;
    std::vector<PlayerInfoSaveEntryDtoV2> PlayerInfoSaveEntrysList;

    bool operator==(const GlobalPlayerInfoSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GlobalPlayerInfoSaveEntryDto& v) {
    j = BasicJsonType::object();
    j["HardCurrency"] = v.HardCurrency;
    j["MoneyEarnedAllTimeGlobal"] = v.MoneyEarnedAllTimeGlobal;
    j["MoneyEarnedOnEvent"] = v.MoneyEarnedOnEvent;
    j["RateUsCompleted"] = v.RateUsCompleted;
    j["NextPremiumDailyRewardAvailableTime"] = v.NextPremiumDailyRewardAvailableTime;
    j["NextFreeGoldAvailableTime"] = v.NextFreeGoldAvailableTime;
    j["NotificationsStatuses"] = v.NotificationsStatuses;
    j["PlayerInfoSaveEntrysList"] = v.PlayerInfoSaveEntrysList;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GlobalPlayerInfoSaveEntryDto& v) {
    // Read leaves a field alone when its key is missing, so values already in v would survive
    // without this reset.
    v = {};
    if (!savejson::BeginRecord(j, "GlobalPlayerInfoSaveEntryDto")) return;
    // A number outside int, such as 5000000000, is refused and leaves 0 here.
    savejson::Read(j, "HardCurrency", v.HardCurrency);
    savejson::Read(j, "MoneyEarnedAllTimeGlobal", v.MoneyEarnedAllTimeGlobal);
    savejson::Read(j, "MoneyEarnedOnEvent", v.MoneyEarnedOnEvent);
    savejson::Read(j, "RateUsCompleted", v.RateUsCompleted);
    savejson::Read(j, "NextPremiumDailyRewardAvailableTime", v.NextPremiumDailyRewardAvailableTime);
    savejson::Read(j, "NextFreeGoldAvailableTime", v.NextFreeGoldAvailableTime);
    savejson::Read(j, "NotificationsStatuses", v.NotificationsStatuses);
    // Null entries and entries naming an unknown world are dropped one by one, so the result can
    // be shorter than the stored list.
    savejson::Read(j, "PlayerInfoSaveEntrysList", v.PlayerInfoSaveEntrysList);
}

}  // namespace game
