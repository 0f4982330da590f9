#pragma once
#include <set>

#include "game/persistence/SaveJson.h"

namespace game {

// The skins of one world. A missing or null set reads as an empty set, so the
// board never meets a set that is not there.
struct GameEnvironmentOptionsV2 {
    int PlatformSkinId = 0;
    std::set<int> PlatformSkinsBought;
    int BackgroundSkinId = 0;
    std::set<int> BackgroundSkinsBought;

    bool operator==(const GameEnvironmentOptionsV2&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const GameEnvironmentOptionsV2& v) {
    j = BasicJsonType::object();
    j["PlatformSkinId"] = v.PlatformSkinId;
    j["PlatformSkinsBought"] = v.PlatformSkinsBought;
    j["BackgroundSkinId"] = v.BackgroundSkinId;
    j["BackgroundSkinsBought"] = v.BackgroundSkinsBought;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, GameEnvironmentOptionsV2& v) {
    v = {};
    if (!savejson::BeginRecord(j, "GameEnvironmentOptionsV2")) return;
    savejson::Read(j, "PlatformSkinId", v.PlatformSkinId);
    savejson::Read(j, "PlatformSkinsBought", v.PlatformSkinsBought);
    savejson::Read(j, "BackgroundSkinId", v.BackgroundSkinId);
    savejson::Read(j, "BackgroundSkinsBought", v.BackgroundSkinsBought);
}

}  // namespace game
