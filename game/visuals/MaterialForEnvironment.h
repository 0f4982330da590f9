#pragma once
#include <memory>

#include "game/core/GameEnvironment.h"

namespace engine {
class Font;
}

namespace game {

// The face a text uses in one world. The engine draws text from fonts, so a
// world's "material" (its outline and colour style) is the font it ships.
struct MaterialForEnvironment {
    GameEnvironment Environment = GameEnvironment::Dragons;
    std::shared_ptr<engine::Font> Material;
};

}  // namespace game
