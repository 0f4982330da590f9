#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The weekly tournament's own art in the "MainUiItems" atlas: the large trophy
// of its windows and the help button. The rows and their money and avatar
// plates are the shell's ("tournament_row_*", "tournament_*_plate_*").
class TournamentArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
