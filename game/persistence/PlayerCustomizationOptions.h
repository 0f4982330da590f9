/*
 * Wraps the per-world skin options of the older layout in a JSON object that holds a single list.
 */
#pragma once
#include <vector>

#include "game/persistence/GameEnvironmentOptions.h"
#include "game/persistence/SaveJson.h"

namespace game {

// Skins per world in the older layout (read only for migration).
struct PlayerCustomizationOptions {
    std::vector<GameEnvironmentOptions> GameEnvironmentOptionsList;

    bool operator==(const PlayerCustomizationOptions&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const PlayerCustomizationOptions& v) {
    j = BasicJsonType::object();
    j["GameEnvironmentOptionsList"] = v.GameEnvironmentOptionsList;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, PlayerCustomizationOptions& v) {
    v = {};
    if (!savejson::BeginRecord(j, "PlayerCustomizationOptions")) return;
    // The list is read element by element: an unreadable entry is dropped and the others are kept,
    // while a value that is not an array leaves the list empty.
    savejson::Read(j, "GameEnvironmentOptionsList", v.GameEnvironmentOptionsList);
}

}  // namespace game
