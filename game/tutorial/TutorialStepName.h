#pragma once
#include <string>

#include "game/core/TutorialSteps.h"

namespace game {

// The step's name for log lines; a value of a newer build shows its number.
inline std::string TutorialStepName(TutorialSteps step) {
    const auto name = EnumName(step);
    return name.empty() ? std::to_string(static_cast<int>(step)) : std::string(name);
}

}  // namespace game
