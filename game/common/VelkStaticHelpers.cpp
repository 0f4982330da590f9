#include "game/common/VelkStaticHelpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace game {

int VelkStaticHelpers::GetRandomWeightedIndex(std::span<const int> weights, engine::Random& random) {
    std::int64_t total = 0;
    for (int weight : weights) total += std::max(weight, 0);
    // Random draws ints; a total beyond that range leaves the far tail undrawn rather than overflowing.
    const int drawRange = static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
    const std::int64_t r = random.Range(0, drawRange);

    std::int64_t runningSum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        runningSum += std::max(weights[i], 0);
        if (runningSum > r) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace game
