#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The art of the windows and main-screen buttons that come after the first
// screens: the speedometer, the round icons of the main-screen buttons, the
// tournament's plates, the event button's looks and timer plates, the daily
// ladder's today marker, the skins carousel's dots and arrows, the rating star
// and the sibling games' icons. Part of the "MainUiItems" atlas.
class ShellArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
