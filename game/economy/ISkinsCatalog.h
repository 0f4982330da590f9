#pragma once
#include <optional>

#include "game/core/GameEnvironment.h"

namespace game {

// The fixed skin tables of each world, as far as buying needs them: the hard-currency price of a skin.
class ISkinsCatalog {
public:
    virtual ~ISkinsCatalog() = default;
    // Empty when the world offers no skin with that id.
    virtual std::optional<int> FindBackgroundSkinPrice(GameEnvironment world, int backgroundSkinId) const = 0;
    virtual std::optional<int> FindPlatformSkinPrice(GameEnvironment world, int platformSkinId) const = 0;
};

}  // namespace game
