/*
 * Describes the progress stored for one world and converts it to and from JSON. The world serves
 * as the entry's identity: it is read first, and one this build does not know throws out of
 * from_json, so that the list reader drops the whole entry. The remaining fields are read
 * independently, so damage to one does not spread to the next. GlobalPlayerInfoSaveEntryDto holds
 * the list of these entries.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/core/BigInt.h"
#include "game/core/GameEnvironment.h"
#include "game/persistence/GameEnvironmentOptionsV2.h"
#include "game/persistence/ParkingPlatformSaveEntryDto.h"
#include "game/persistence/PlayerQuestInfo.h"
#include "game/persistence/SaveJson.h"

namespace game {

// The progress of one world. The save holds at most one entry per world.
struct PlayerInfoSaveEntryDtoV2 {
    // The type is qualified because the member of the same name hides it inside the struct.
    // Dragons is also what an entry without this key becomes.
    game::GameEnvironment GameEnvironment = game::GameEnvironment::Dragons;
    int Level = 1;
    int Experience = 0;
    int MaxGameItemLevelReached = 0;
    std::optional<BigInt> Money;
    BigInt MoneyEarnedAllTime;
    BigInt MoneyEarnedOnEvent;
    std::optional<BigInt> Tier2Currency;
    std::optional<BigInt> Income;
    int IncomeUpgradeLevel = 0;
    int ShopDiscountUpgradeLevel = 0;
    engine::DateTimeOffset IncomeTimedBonusFinishTime;
    engine::DateTimeOffset SpeedTimedBonusFinishTime;
    engine::DateTimeOffset TimeWhenGameItemForAdsAvailable;
    engine::DateTimeOffset TimeWhenGameItemUpgradeAvailable;
    // Index = item level - 1.
    std::vector<BigInt> CurrentGameItemsPrices;
    // An unreadable time stays in the list as the minimum time, so the number of attempts does not
    // change.
    std::vector<engine::DateTimeOffset> SpinAttemptsAvailabilityTimes;
    engine::DateTimeOffset FreeLuckySpinAvailabilityTime;
    // Nothing changes it; it is kept so that a save written back loses nothing.
    int LuckySpinsBought = 0;
    std::vector<PlayerQuestInfo> QuestsProgress;
    // A value that cannot be read leaves none, not an options record filled with defaults.
    std::optional<GameEnvironmentOptionsV2> GameEnvironmentOptions;
    // Board cells in board order.
    std::vector<ParkingPlatformSaveEntryDto> PlatformInfoDtos;
    // UTC time this world was last saved (offline earnings count from it).
    engine::DateTimeOffset SaveTime;

    bool operator==(const PlayerInfoSaveEntryDtoV2&) const = default;
};

namespace savejson {
// ReadList checks this trait for its null elements: a list of null followed by one world gives a
// single entry, whose path in the log still ends in [1]. The specialization must be declared
// before a list of this type is first read, so it belongs here beside the struct.
template <>
struct SkipNullInLists<PlayerInfoSaveEntryDtoV2> : std::true_type {};
}  // namespace savejson

template <class BasicJsonType>
void to_json(BasicJsonType& j, const PlayerInfoSaveEntryDtoV2& v) {
    // Keys must stay spelled as in from_json: a key that differs is treated as missing, and its
    // field silently returns to the default on load.
    j = BasicJsonType::object();
    j["GameEnvironment"] = v.GameEnvironment;
    j["Level"] = v.Level;
    j["Experience"] = v.Experience;
    j["MaxGameItemLevelReached"] = v.MaxGameItemLevelReached;
    j["Money"] = v.Money;
    j["MoneyEarnedAllTime"] = v.MoneyEarnedAllTime;
    j["MoneyEarnedOnEvent"] = v.MoneyEarnedOnEvent;
    j["Tier2Currency"] = v.Tier2Currency;
    j["Income"] = v.Income;
    j["IncomeUpgradeLevel"] = v.IncomeUpgradeLevel;
    j["ShopDiscountUpgradeLevel"] = v.ShopDiscountUpgradeLevel;
    j["IncomeTimedBonusFinishTime"] = v.IncomeTimedBonusFinishTime;
    j["SpeedTimedBonusFinishTime"] = v.SpeedTimedBonusFinishTime;
    j["TimeWhenGameItemForAdsAvailable"] = v.TimeWhenGameItemForAdsAvailable;
    j["TimeWhenGameItemUpgradeAvailable"] = v.TimeWhenGameItemUpgradeAvailable;
    j["CurrentGameItemsPrices"] = v.CurrentGameItemsPrices;
    j["SpinAttemptsAvailabilityTimes"] = v.SpinAttemptsAvailabilityTimes;
    j["FreeLuckySpinAvailabilityTime"] = v.FreeLuckySpinAvailabilityTime;
    j["LuckySpinsBought"] = v.LuckySpinsBought;
    j["QuestsProgress"] = v.QuestsProgress;
    j["GameEnvironmentOptions"] = v.GameEnvironmentOptions;
    j["PlatformInfoDtos"] = v.PlatformInfoDtos;
    j["SaveTime"] = v.SaveTime;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, PlayerInfoSaveEntryDtoV2& v) {
    v = {};
    if (!savejson::BeginRecord(j, "PlayerInfoSaveEntryDtoV2")) return;
    // Stays ahead of the other reads so that an entry about to be dropped does not also log and
    // count errors for its fields. A missing or null key passes; a number without a name throws
    // UnknownIdentity.
    savejson::ReadIdentity(j, "GameEnvironment", v.GameEnvironment);
    savejson::Read(j, "Level", v.Level);
    savejson::Read(j, "Experience", v.Experience);
    savejson::Read(j, "MaxGameItemLevelReached", v.MaxGameItemLevelReached);
    savejson::Read(j, "Money", v.Money);
    savejson::Read(j, "MoneyEarnedAllTime", v.MoneyEarnedAllTime);
    savejson::Read(j, "MoneyEarnedOnEvent", v.MoneyEarnedOnEvent);
    savejson::Read(j, "Tier2Currency", v.Tier2Currency);
    savejson::Read(j, "Income", v.Income);
    savejson::Read(j, "IncomeUpgradeLevel", v.IncomeUpgradeLevel);
    savejson::Read(j, "ShopDiscountUpgradeLevel", v.ShopDiscountUpgradeLevel);
    savejson::Read(j, "IncomeTimedBonusFinishTime", v.IncomeTimedBonusFinishTime);
    savejson::Read(j, "SpeedTimedBonusFinishTime", v.SpeedTimedBonusFinishTime);
    savejson::Read(j, "TimeWhenGameItemForAdsAvailable", v.TimeWhenGameItemForAdsAvailable);
    savejson::Read(j, "TimeWhenGameItemUpgradeAvailable", v.TimeWhenGameItemUpgradeAvailable);
    // If the second of three prices is unreadable it becomes 0 at index 1, and the third stays at
    // index 2 as the price of level 3.
    savejson::Read(j, "CurrentGameItemsPrices", v.CurrentGameItemsPrices);
    savejson::Read(j, "SpinAttemptsAvailabilityTimes", v.SpinAttemptsAvailabilityTimes);
    savejson::Read(j, "FreeLuckySpinAvailabilityTime", v.FreeLuckySpinAvailabilityTime);
    savejson::Read(j, "LuckySpinsBought", v.LuckySpinsBought);
    // A quest entry that is not an object is dropped, but a null one is kept as a record with
    // QuestId 0.
    savejson::Read(j, "QuestsProgress", v.QuestsProgress);
    savejson::Read(j, "GameEnvironmentOptions", v.GameEnvironmentOptions);
    // A null element reads as a free cell and keeps its place in the board order.
    savejson::Read(j, "PlatformInfoDtos", v.PlatformInfoDtos);
    savejson::Read(j, "SaveTime", v.SaveTime);
}

}  // namespace game
