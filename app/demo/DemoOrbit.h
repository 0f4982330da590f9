#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace app {

// Flies laps around an ellipse, nose first, like the game's fliers.
class DemoOrbit : public engine::Component {
public:
    // `startDegrees`: where on the ellipse the lap begins (0 = right, counter-clockwise).
    DemoOrbit(engine::Vector2 center, engine::Vector2 radii, float lapSeconds, float startDegrees = 0.0f)
        : _center(center), _radii(radii), _lapSeconds(lapSeconds), _start(startDegrees) {}

protected:
    void Start() override { Place(); }
    void Update() override { Place(); }

private:
    void Place();
    engine::Vector2 _center, _radii;
    float _lapSeconds;
    float _start;
};

}  // namespace app
