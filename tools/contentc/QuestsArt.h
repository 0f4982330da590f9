#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The achievements window's art: the rows' frames (a warmer one for the daily
// quests), the plate behind a claimed daily quest's countdown and the claimed
// mark on it. Part of the "MainUiItems" atlas.
class QuestsArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
