#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks the drop area that sends a creature that is not flying into the air.
class FlyStarterPlatform : public engine::Component {};

}  // namespace game
