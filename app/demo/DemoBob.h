#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace app {

// Hops up and down and sways, so the showcase has something alive on it.
class DemoBob : public engine::Component {
public:
    DemoBob(float height, float period, float swayDegrees) : _height(height), _period(period), _sway(swayDegrees) {}

protected:
    void Start() override;
    void Update() override;

private:
    float _height, _period, _sway;
    engine::Vector3 _base{};
};

}  // namespace app
