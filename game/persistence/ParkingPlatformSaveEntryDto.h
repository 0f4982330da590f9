/*
 * Wraps one optional parked item in a JSON object, so that a board can be saved as a list of such
 * cells.
 */
#pragma once
#include <optional>

#include "game/persistence/GameItemSaveEntryDto.h"
#include "game/persistence/SaveJson.h"

namespace game {

// One board cell; no item means a free cell.
struct ParkingPlatformSaveEntryDto {
    std::optional<GameItemSaveEntryDto> ParkedItem;

    bool operator==(const ParkingPlatformSaveEntryDto&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const ParkingPlatformSaveEntryDto& v) {
    j = BasicJsonType::object();
    j["ParkedItem"] = v.ParkedItem;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, ParkingPlatformSaveEntryDto& v) {
    v = {};
    if (!savejson::BeginRecord(j, "ParkingPlatformSaveEntryDto")) return;
    // An item that cannot be read is caught here, so the cell stays in the list as a free one and
    // later cells keep their positions.
    savejson::Read(j, "ParkedItem", v.ParkedItem);
}

}  // namespace game
