#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The once-per-second beat of the main screen: countdowns and badges refresh
// on it instead of every frame.
class MainScreenTimersHandler : public engine::Component {
public:
    // At most once per second of game time.
    engine::Event<> TimersUpdated;

protected:
    void Update() override;

private:
    // Far in the past, so the first frame ticks at once.
    double _lastUpdateTime = -1.0e9;
};

}  // namespace game
