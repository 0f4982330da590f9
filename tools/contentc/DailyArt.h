#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The art of the timed gifts and the small trading windows, for the
// "MainUiItems" atlas: the exchange's two arrows and the ladder's gift box.
class DailyArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
