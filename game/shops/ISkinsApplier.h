#pragma once

namespace game {

// Puts a bought or chosen skin on the board at once: the cells' platforms or
// the world's background (GridController's ApplyPlatformsSkin and
// ApplyBackgroundSkin). The root hands the grid in; the skins shop's tests
// hand in a fake and need no board.
class ISkinsApplier {
public:
    virtual ~ISkinsApplier() = default;
    virtual void ApplyPlatformsSkin(int skinId) = 0;
    virtual void ApplyBackgroundSkin(int skinId) = 0;
};

}  // namespace game
