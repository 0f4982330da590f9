#pragma once

namespace game {

// Puts a bought or chosen skin on the board at once: the cells' platforms or
// the world's background (GridController's ApplyPlatformsSkin and
// ApplyBackgroundSkin). The root hands the grid in; the skins shop's tests
// hand in a fake and need no board. The board also keeps which skins of the
// world are owned and which are in use, so the shop asks it.
class ISkinsApplier {
public:
    virtual ~ISkinsApplier() = default;
    virtual void ApplyPlatformsSkin(int skinId) = 0;
    virtual void ApplyBackgroundSkin(int skinId) = 0;

    virtual bool IsPlatofrmSkinOwned(int skinId) const = 0;
    virtual bool IsPlatofrmSkinSelected(int skinId) const = 0;
    virtual bool IsBackgroundSkinOwned(int skinId) const = 0;
    virtual bool IsBackgroundSkinSelected(int skinId) const = 0;
    // A skin won by a video; the next save of the game keeps it.
    virtual void AddPlatformSkinToBoughtList(int skinId) = 0;
};

}  // namespace game
