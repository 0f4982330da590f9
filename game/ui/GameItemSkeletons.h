#pragma once
#include <functional>
#include <memory>

namespace engine {
class SkeletonData;
}

namespace game {

// The skeleton of a creature level, as the windows that show creatures need
// it; null when the level has none (the picture then stays empty).
using GameItemSkeletons = std::function<std::shared_ptr<engine::SkeletonData>(int gameItemLevel)>;

}  // namespace game
