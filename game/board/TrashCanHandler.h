#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks the drop area that sells a creature.
class TrashCanHandler : public engine::Component {};

}  // namespace game
