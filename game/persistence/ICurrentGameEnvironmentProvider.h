#pragma once
#include "game/core/GameEnvironment.h"

namespace game {

// Tells the save manager which world is shown. The content-bundle service owns
// that answer and lives in a module above this one.
class ICurrentGameEnvironmentProvider {
public:
    virtual ~ICurrentGameEnvironmentProvider() = default;
    virtual GameEnvironment CurrentGameEnvironment() const = 0;
};

}  // namespace game
