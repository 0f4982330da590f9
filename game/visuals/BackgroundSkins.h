#pragma once
#include <span>

#include "game/core/GameEnvironment.h"
#include "game/visuals/BackgroundSkin.h"

namespace game {

// The fixed board backgrounds each world offers, in shop order.
class BackgroundSkins {
public:
    static std::span<const BackgroundSkin> SkinsListForEnvironments(GameEnvironment world);
    // The first entry with that id; null when the world has none.
    static const BackgroundSkin* Find(GameEnvironment world, int skinId);
};

}  // namespace game
