#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class LocalizedText;
class Random;
class Transform;
}  // namespace engine

namespace game {

// One island of the world map: tappable when its world is open, a lock while
// it is not, a marker over the world being shown; the island floats gently
// and the marker bobs, each from a random point of its cycle so that the
// islands do not move in step.
class MapButtonHandler : public engine::Component {
public:
    static constexpr float MarkerBob = 20.0f;
    static constexpr float MarkerBobSeconds = 0.7f;

    engine::GameObject* LockedStateObject = nullptr;
    engine::Button* MainButton = nullptr;
    engine::GameObject* LocationMarker = nullptr;
    engine::Transform* MainImageToAnimate = nullptr;
    engine::Transform* LocationMarkerToAnimate = nullptr;
    // "Reach level 30 in ...", shown with the lock; null on islands that are never locked here.
    engine::LocalizedText* UnlockHint = nullptr;
    float FloatAnimationPower = 20.0f;
    float FloatAnimationTime = 4.0f;

    void Construct(engine::Random& random) { _random = &random; }

    void SetState(bool available, bool isCurrentMap, bool isLockVisible);
    bool IsAvailable() const;

protected:
    void Start() override;

private:
    engine::Random* _random = nullptr;
    engine::Tween _float;
    engine::Tween _bob;
};

}  // namespace game
