#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The weekly tournament's art in the "MainUiItems" atlas: the trophy, the help
// button, and the list rows with their money and avatar plates, each in the
// opponents' look and the player's highlighted one.
class TournamentArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
