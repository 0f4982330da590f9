/*
 * Stores the two audio switches as a JSON object and reads them back independently of each other.
 */
#pragma once
#include "game/persistence/SaveJson.h"

namespace game {

// Music and sound switches, shared by all worlds.
struct OptionsSaveEntryDto {
    // Both switches default to on, so a key that is missing, null or not a boolean leaves its
    // switch on.
    bool MusicOn = true;
    bool SfxOn = true;

    bool operator==(const OptionsSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const OptionsSaveEntryDto& v) {
    j = BasicJsonType::object();
    j["MusicOn"] = v.MusicOn;
    j["SfxOn"] = v.SfxOn;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, OptionsSaveEntryDto& v) {
    v = {};
    if (!savejson::BeginRecord(j, "OptionsSaveEntryDto")) return;
    savejson::Read(j, "MusicOn", v.MusicOn);
    savejson::Read(j, "SfxOn", v.SfxOn);
}

}  // namespace game
