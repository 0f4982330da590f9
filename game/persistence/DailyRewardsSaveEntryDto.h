#pragma once
#include "engine/core/DateTimeOffset.h"
#include "game/persistence/SaveJson.h"

namespace game {

// Progress on the seven-day reward ladder.
// A record created empty is due at its moment of creation in local time; a
// plain struct has no clock, so whoever creates one (the save manager, when it
// builds a default save or reads a file without this time) stamps it.
struct DailyRewardsSaveEntryDto {
    int CurrentDayOfRewards = 0;
    engine::DateTimeOffset NextDailyRewardAvailableTime;

    bool operator==(const DailyRewardsSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const DailyRewardsSaveEntryDto& v) {
    j = BasicJsonType::object();
    j["CurrentDayOfRewards"] = v.CurrentDayOfRewards;
    j["NextDailyRewardAvailableTime"] = v.NextDailyRewardAvailableTime;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, DailyRewardsSaveEntryDto& v) {
    v = {};
    if (!savejson::BeginRecord(j, "DailyRewardsSaveEntryDto")) return;
    savejson::Read(j, "CurrentDayOfRewards", v.CurrentDayOfRewards);
    savejson::Read(j, "NextDailyRewardAvailableTime", v.NextDailyRewardAvailableTime);
}

}  // namespace game
