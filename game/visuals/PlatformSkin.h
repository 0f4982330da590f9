#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace game {

// One look of the board cells: the main-atlas sprite and where it sits in the cell.
struct PlatformSkin {
    int SkinId = 0;
    std::string SpriteName;
    engine::Vector2 Offset;
    int HardCurrencyPrice = 0;
    std::string DisplayedName;
};

}  // namespace game
