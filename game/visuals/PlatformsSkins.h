#pragma once
#include <span>

#include "game/core/GameEnvironment.h"
#include "game/visuals/PlatformSkin.h"

namespace game {

// The fixed platform skins each world offers, in shop order.
class PlatformsSkins {
public:
    static std::span<const PlatformSkin> SkinsListForEnvironments(GameEnvironment world);
    // Null when the world has no skin with that id.
    static const PlatformSkin* Find(GameEnvironment world, int skinId);
};

}  // namespace game
