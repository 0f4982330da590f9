#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {
class Clock;
}  // namespace engine

namespace game {

class MainScreenTimersHandler;
class SaveManager;

// The badge on the speed-boost button: shown while the largest milestone
// (the crystals) is ready again. It reads the last saved record, which the
// milestone writes at once when it pays, and follows the once-a-second tick.
// It sits on the badge object itself, which it shows and hides.
class MainScreenSpeedBoostRewardIndicator : public engine::Component {
public:
    void Construct(MainScreenTimersHandler* timers, SaveManager& saves, const engine::Clock& clock);
    void UpdateState();

private:
    SaveManager* _saves = nullptr;
    const engine::Clock* _clock = nullptr;
    engine::Subscription _tick;
};

}  // namespace game
