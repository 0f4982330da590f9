#pragma once
#include "game/economy/ISkinsCatalog.h"

namespace game {

// The economy's price list of skins, read from the fixed skin tables of each world.
class SkinsCatalog final : public ISkinsCatalog {
public:
    std::optional<int> FindBackgroundSkinPrice(GameEnvironment world, int backgroundSkinId) const override;
    std::optional<int> FindPlatformSkinPrice(GameEnvironment world, int platformSkinId) const override;
};

}  // namespace game
