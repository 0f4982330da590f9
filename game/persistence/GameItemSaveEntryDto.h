/*
 * Holds a creature's level and flying flag and converts them to and from JSON under matching keys.
 */
#pragma once
#include "game/persistence/SaveJson.h"

namespace game {

// A creature standing on a board cell.
struct GameItemSaveEntryDto {
    int Level = 0;
    bool IsFlying = false;

    bool operator==(const GameItemSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameItemSaveEntryDto& v) {
    j = BasicJsonType::object();
    j["Level"] = v.Level;
    j["IsFlying"] = v.IsFlying;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameItemSaveEntryDto& v) {
    // Clears old values before the early return, so a refused record reads as level 0, not flying.
    v = {};
    if (!savejson::BeginRecord(j, "GameItemSaveEntryDto")) return;
    savejson::Read(j, "Level", v.Level);
    savejson::Read(j, "IsFlying", v.IsFlying);
}

}  // namespace game
