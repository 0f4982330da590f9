#pragma once
#include "game/core/BigInt.h"

namespace game {

// The event rating's bots score along with every coin the player earns in the event world.
class IEventBots {
public:
    virtual ~IEventBots() = default;
    virtual void AddScoresToBots(const BigInt& scores, bool needSave) = 0;
};

}  // namespace game
