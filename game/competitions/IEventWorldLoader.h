#pragma once
#include "game/core/GameEnvironment.h"

namespace game {

// The world change as the event windows need it: going to the event world and
// back to the island the player came from. The map in the composition root
// carries it out (saving first); competitions never reach the start-up code.
class IEventWorldLoader {
public:
    virtual ~IEventWorldLoader() = default;
    // Saves, then loads `world`; the world already shown only closes what is open.
    virtual void LoadWorld(GameEnvironment world) = 0;
    virtual GameEnvironment CurrentWorld() const = 0;
};

}  // namespace game
