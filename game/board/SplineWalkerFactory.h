#pragma once
#include <memory>

#include "game/core/BigInt.h"

namespace engine {
class Scene;
}

namespace game {

class BezierSpline;
class PlayerInfoController;
class SplineWalker;

// Builds fliers from the flier template at the top level of the scene: the
// top-down sprite with a trail, on the main flight route.
class SplineWalkerFactory {
public:
    SplineWalkerFactory(engine::Scene& scene, BezierSpline& spline, PlayerInfoController* playerInfoController)
        : _scene(scene), _spline(spline), _player(playerInfoController) {}

    // Flier sprites are drawn this tall (world units) whatever their pixel size.
    float FlierSize = 0.95f;

    SplineWalker* Create(const BigInt& earnings, float speed);
    BezierSpline& Spline() const { return _spline; }

private:
    engine::Scene& _scene;
    BezierSpline& _spline;
    PlayerInfoController* _player;
};

}  // namespace game
