/*
 * Computes position, tilt and scale afresh from game time and the position saved in Start, so
 * errors do not add up.
 */
#include "app/demo/DemoBob.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void DemoBob::Start() { _base = GetTransform()->LocalPosition(); }

void DemoBob::Update() {
    const double phase = GetTime().GameTime() / _period * 2.0 * 3.14159265358979;
    // The absolute sine gives two hops per period; the sway, at half the phase, needs two periods.
    const float hop = static_cast<float>(std::fabs(std::sin(phase)));
    GetTransform()->SetLocalPosition(_base + engine::Vector3{0.0f, _height * hop, 0.0f});
    GetTransform()->SetLocalRotation(_sway * static_cast<float>(std::sin(phase * 0.5)));
    const float squash = 1.0f + 0.08f * (1.0f - hop);
    GetTransform()->SetLocalScale({squash, 2.0f - squash, 1.0f});
}

}  // namespace app
