/*
 * Answers price queries by looking the skin up in the tables of the given world. An id the lookup
 * does not find gives nullopt, which callers can tell apart from a price of zero.
 */
#include "game/shops/SkinsCatalog.h"

#include "game/visuals/BackgroundSkins.h"
#include "game/visuals/PlatformsSkins.h"

namespace game {

std::optional<int> SkinsCatalog::FindBackgroundSkinPrice(GameEnvironment world, int backgroundSkinId) const {
    if (const BackgroundSkin* skin = BackgroundSkins::Find(world, backgroundSkinId)) return skin->HardCurrencyPrice;
    return std::nullopt;
}

std::optional<int> SkinsCatalog::FindPlatformSkinPrice(GameEnvironment world, int platformSkinId) const {
    if (const PlatformSkin* skin = PlatformsSkins::Find(world, platformSkinId)) return skin->HardCurrencyPrice;
    return std::nullopt;
}

}  // namespace game
