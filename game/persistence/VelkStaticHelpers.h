#pragma once
#include <span>

#include "engine/core/Random.h"

namespace game {

// Small helpers shared across the game.
class VelkStaticHelpers {
public:
    // Draws r in 0 .. sum - 1 (one draw per call) and returns the first index
    // whose running sum of weights exceeds r. Negative weights count as 0; all
    // weights 0, or no weights at all, give 0 (callers check for an empty list).
    static int GetRandomWeightedIndex(std::span<const int> weights, engine::Random& random);

    // The value under `key`, or the mapped type's default when there is none.
    template <class Map, class Key>
    static typename Map::mapped_type GetValueOrDefaultVelk(const Map& dictionary, const Key& key) {
        const auto it = dictionary.find(key);
        if (it == dictionary.end()) return typename Map::mapped_type{};
        return it->second;
    }
};

}  // namespace game
