/*
 * Places the object on an ellipse from game time alone, so frame rate does not alter the route.
 */
#include "app/demo/DemoOrbit.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace app {

void DemoOrbit::Place() {
    const double a = (GetTime().GameTime() / _lapSeconds + _start / 360.0) * 2.0 * 3.14159265358979;
    const float x = _center.x + _radii.x * static_cast<float>(std::cos(a));
    const float y = _center.y + _radii.y * static_cast<float>(std::sin(a));
    // The derivative of the position gives the heading; at angle 0 it points straight up, so the
    // rotation is 0.
    const float dx = -_radii.x * static_cast<float>(std::sin(a)), dy = _radii.y * static_cast<float>(std::cos(a));
    GetTransform()->SetPosition({x, y, 0.0f});
    // The sprite's up axis follows the route.
    GetTransform()->SetRotation(-std::atan2(dx, dy) * 180.0f / 3.14159265f);
}

}  // namespace app
