#pragma once
#include "game/shops/ISkinsApplier.h"

namespace game {

class GridController;

// The skins shop's view of the board: the grid's skin methods, one to one.
class GridSkinsApplier final : public ISkinsApplier {
public:
    explicit GridSkinsApplier(GridController& grid) : _grid(grid) {}

    void ApplyPlatformsSkin(int skinId) override;
    void ApplyBackgroundSkin(int skinId) override;
    bool IsPlatofrmSkinOwned(int skinId) const override;
    bool IsPlatofrmSkinSelected(int skinId) const override;
    bool IsBackgroundSkinOwned(int skinId) const override;
    bool IsBackgroundSkinSelected(int skinId) const override;
    void AddPlatformSkinToBoughtList(int skinId) override;

private:
    GridController& _grid;
};

}  // namespace game
