/*
 * Serves every world from a single static table: the dragon worlds get all of it, the others a
 * span over its first entry. Find searches just the span of the given world. The table lives until
 * the program ends, so spans and entry pointers stay valid.
 */
#include "game/visuals/PlatformsSkins.h"

#include <vector>

namespace game {

namespace {

const std::vector<PlatformSkin>& AllSkins() {
    static const std::vector<PlatformSkin> skins = {
        {1, "platform v1-150x76", {0.0f, 0.0f}, 0, "Default"},
        {3, "platform_v3", {0.0f, 0.1f}, 0, "Ziggurat"},
        {5, "platform_v5", {0.0f, 0.1f}, 60, "Rocks"},
        {7, "platform_v7", {0.0f, 0.1f}, 60, "Golden castle"},
        {8, "platform_v8", {0.0f, 0.1f}, 60, "Magma"},
        {9, "platform_v9", {0.0f, 0.1f}, 60, "Ice"},
        {10, "platform_v10", {0.0f, 0.1f}, 60, "Amour"},
        {11, "platform_v11", {0.0f, 0.1f}, 60, "Luxury"},
        {14, "platform_v14", {0.0f, 0.1f}, 60, "Dragon isle"},
        {15, "platform_v15", {0.0f, 0.1f}, 60, "Cubes"},
        {17, "platform_v17", {0.0f, 0.1f}, 60, "Acid"},
    };
    return skins;
}

}  // namespace

std::span<const PlatformSkin> PlatformsSkins::SkinsListForEnvironments(GameEnvironment world) {
    const auto& all = AllSkins();
    // The dragon worlds sell every platform; the others ship only the default one.
    if (world == GameEnvironment::Dragons || world == GameEnvironment::DragonsEvent) return all;
    // Relies on the default skin being first in the table; an entry put before it would become the
    // one these worlds offer.
    return std::span<const PlatformSkin>(all.data(), 1);
}

// Id 7 gives "Golden castle" at 60 in Dragons but null in Monsters, whose span ends after id 1.
const PlatformSkin* PlatformsSkins::Find(GameEnvironment world, int skinId) {
    for (const auto& skin : SkinsListForEnvironments(world)) {
        if (skin.SkinId == skinId) return &skin;
    }
    return nullptr;
}

}  // namespace game
