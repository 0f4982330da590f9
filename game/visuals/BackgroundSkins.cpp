/*
 * Holds one fixed price table per world and hands it out as a span, which Find searches from the
 * front. The tables are function-local statics, built on the first call and kept until the program
 * ends, so spans and entry pointers stay valid for callers without a copy.
 */
#include "game/visuals/BackgroundSkins.h"

#include <vector>

namespace game {

std::span<const BackgroundSkin> BackgroundSkins::SkinsListForEnvironments(GameEnvironment world) {
    static const std::vector<BackgroundSkin> dragons = {{1, "0000background", 0},
                                                        {3, "0001background_v3", 150},
                                                        {6, "0001background_v6", 150},
                                                        {7, "0001background_v7", 100},
                                                        {12, "0001background_v12", 100}};
    static const std::vector<BackgroundSkin> monsters = {{1, "0000background", 0}, {10, "0001background_v10", 150}};
    static const std::vector<BackgroundSkin> babyDragons = {{1, "0000background", 0}};
    // The event world lists skin 1 twice; lookups take the first, as the shop shows both.
    static const std::vector<BackgroundSkin> event = {{1, "0000background", 0},
                                                      {3, "0001background_v3", 150},
                                                      {6, "0001background_v6", 150},
                                                      {7, "0001background_v7", 100},
                                                      {12, "0001background_v12", 100},
                                                      {1, "0000background", 0},
                                                      {10, "0001background_v10", 150}};
    switch (world) {
        case GameEnvironment::Dragons: return dragons;
        case GameEnvironment::Monsters: return monsters;
        case GameEnvironment::BabyDragons: return babyDragons;
        case GameEnvironment::DragonsEvent: return event;
    }
    // Reached only with a value outside the four cases; the empty span then makes Find return
    // null.
    return {};
}

// Id 10 gives the 150 entry in Monsters and null in Dragons, whose table lacks it. Id 1 in the
// event world gives index 0, never the repeat at index 5.
const BackgroundSkin* BackgroundSkins::Find(GameEnvironment world, int skinId) {
    for (const auto& skin : SkinsListForEnvironments(world)) {
        // The loop variable is a reference, so this address points into the static table. Looping
        // by value would return a pointer to a dead local.
        if (skin.SkinId == skinId) return &skin;
    }
    return nullptr;
}

}  // namespace game
