#pragma once
#include <string>

#include "game/core/GameEnvironment.h"

namespace game {

// The world's name as the log lines show it; the number for a value outside the four worlds.
inline std::string GameEnvironmentName(GameEnvironment environment) {
    const auto name = EnumName(environment);
    return name.empty() ? std::to_string(static_cast<int>(environment)) : std::string(name);
}

}  // namespace game
