/*
 * Holds one world's chosen and bought skins and converts them to and from JSON. Both directions
 * use the same key texts, so a key changed on one side only would no longer be found by the other.
 */
#pragma once
#include <set>

#include "game/core/GameEnvironment.h"
#include "game/persistence/SaveJson.h"

namespace game {

// The skins of one world in the older layout (read only for migration).
struct GameEnvironmentOptions {
    // The type is written with its namespace because the member has the same name and hides it
    // inside the struct.
    game::GameEnvironment GameEnvironment = game::GameEnvironment::Dragons;
    int PlatformSkinId = 0;
    std::set<int> PlatformSkinsBought;
    int BackgroundSkinId = 0;
    std::set<int> BackgroundSkinsBought;

    bool operator==(const GameEnvironmentOptions&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameEnvironmentOptions& v) {
    j = BasicJsonType::object();
    j["GameEnvironment"] = v.GameEnvironment;
    j["PlatformSkinId"] = v.PlatformSkinId;
    j["PlatformSkinsBought"] = v.PlatformSkinsBought;
    j["BackgroundSkinId"] = v.BackgroundSkinId;
    j["BackgroundSkinsBought"] = v.BackgroundSkinsBought;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameEnvironmentOptions& v) {
    // Resetting first means a reused object keeps nothing from an earlier read, and a refused
    // record leaves plain defaults.
    v = {};
    if (!savejson::BeginRecord(j, "GameEnvironmentOptions")) return;
    savejson::ReadIdentity(j, "GameEnvironment", v.GameEnvironment);
    savejson::Read(j, "PlatformSkinId", v.PlatformSkinId);
    savejson::Read(j, "PlatformSkinsBought", v.PlatformSkinsBought);
    savejson::Read(j, "BackgroundSkinId", v.BackgroundSkinId);
    savejson::Read(j, "BackgroundSkinsBought", v.BackgroundSkinsBought);
}

}  // namespace game
