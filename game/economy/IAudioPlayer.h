#pragma once
#include "game/core/SoundId.h"

namespace game {

// The sounds of the player economy and the music switch of the boosts.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    virtual void PlaySound(SoundId soundId) = 0;
    virtual void SpeedBoostStatusChanged(bool active) = 0;
    virtual void IncomeBoostStatusChanged(bool active) = 0;
};

}  // namespace game
