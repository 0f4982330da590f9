#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The extras' own art in the "MainUiItems" atlas: the store page of the
// store-rating window and the developer panel's button. The stars and the
// sibling games' icons are the shell's ("rating_star", "sibling_game_*").
class ExtrasArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
