/*
 * Converts a record of three reward times to and from JSON. Both functions spell out the same
 * three keys, so a renamed key has to change in both, and saves already written still carry the
 * old one.
 */
#pragma once
#include "engine/core/DateTimeOffset.h"
#include "game/persistence/SaveJson.h"

namespace game {

// When each of the three speed-boost milestone rewards can be taken again.
struct SpeedBoostRewardsSaveEntryDto {
    engine::DateTimeOffset Reward1NextAvailableTime;
    engine::DateTimeOffset Reward2NextAvailableTime;
    engine::DateTimeOffset Reward3NextAvailableTime;

    bool operator==(const SpeedBoostRewardsSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const SpeedBoostRewardsSaveEntryDto& v) {
    // Starting from a fresh object drops whatever `j` held before.
    j = BasicJsonType::object();
    j["Reward1NextAvailableTime"] = v.Reward1NextAvailableTime;
    j["Reward2NextAvailableTime"] = v.Reward2NextAvailableTime;
    j["Reward3NextAvailableTime"] = v.Reward3NextAvailableTime;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, SpeedBoostRewardsSaveEntryDto& v) {
    // The reset comes first so that the early return leaves default times, not those of a reused
    // object.
    v = {};
    if (!savejson::BeginRecord(j, "SpeedBoostRewardsSaveEntryDto")) return;
    savejson::Read(j, "Reward1NextAvailableTime", v.Reward1NextAvailableTime);
    savejson::Read(j, "Reward2NextAvailableTime", v.Reward2NextAvailableTime);
    savejson::Read(j, "Reward3NextAvailableTime", v.Reward3NextAvailableTime);
}

}  // namespace game
