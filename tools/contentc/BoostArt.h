#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The art of the boost and return windows, for the "MainUiItems" atlas: the
// speedometer (dial and needle), the three milestone rewards, the three time
// warps, the night scene of the offline earnings, the flying bonus's beam and
// its reward cards.
class BoostArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
