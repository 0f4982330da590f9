/*
 * Passes each skin call straight to the grid and returns its answer unchanged. It keeps no skin
 * state of its own, so ownership and selection always reflect the grid, which is held by reference
 * and must outlive this object.
 */
#include "game/shops/GridSkinsApplier.h"

#include "game/board/GridController.h"

namespace game {

void GridSkinsApplier::ApplyPlatformsSkin(int skinId) { _grid.ApplyPlatformsSkin(skinId); }
void GridSkinsApplier::ApplyBackgroundSkin(int skinId) { _grid.ApplyBackgroundSkin(skinId); }
bool GridSkinsApplier::IsPlatofrmSkinOwned(int skinId) const { return _grid.IsPlatofrmSkinOwned(skinId); }
bool GridSkinsApplier::IsPlatofrmSkinSelected(int skinId) const { return _grid.IsPlatofrmSkinSelected(skinId); }
bool GridSkinsApplier::IsBackgroundSkinOwned(int skinId) const { return _grid.IsBackgroundSkinOwned(skinId); }
bool GridSkinsApplier::IsBackgroundSkinSelected(int skinId) const { return _grid.IsBackgroundSkinSelected(skinId); }
void GridSkinsApplier::AddPlatformSkinToBoughtList(int skinId) { _grid.AddPlatformSkinToBoughtList(skinId); }

}  // namespace game
