/*
 * Turns a map island's state into active objects and runs its endless up-and-down tweens. SetState
 * keeps availability in the button's interactable flag and IsAvailable reads it back from there,
 * so no second copy can drift. Start reads the transforms and the random source, so they must be
 * set before it runs.
 */
#include "game/startup/MapButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

void MapButtonHandler::SetState(bool available, bool isCurrentMap, bool isLockVisible) {
    if (MainButton) MainButton->SetInteractable(available);
    // An available island hides its lock whatever isLockVisible says.
    if (LockedStateObject) LockedStateObject->SetActive(isLockVisible && !available);
    if (LocationMarker) LocationMarker->SetActive(isCurrentMap);
}

bool MapButtonHandler::IsAvailable() const { return MainButton && MainButton->Interactable(); }

void MapButtonHandler::Start() {
    const float factor = _random ? _random->Range(0.7f, 1.1f) : 1.0f;
    const float phase = _random ? _random->Value() : 0.0f;
    if (MainImageToAnimate) {
        const engine::Vector3 start = MainImageToAnimate->LocalPosition();
        // Starting half the power lower centres the motion on the placed height: y 30 with power
        // 20 moves between 20 and 40.
        const float low = start.y - FloatAnimationPower * 0.5f;
        MainImageToAnimate->SetLocalPosition({start.x, low, start.z});
        const float oneWay = FloatAnimationTime * factor;
        _float = engine::Tweens::LocalMoveY(*MainImageToAnimate, low + FloatAnimationPower, oneWay)
                     .SetEase(engine::Ease::InOutQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo);
        // A full cycle is two one-way trips: phase 0.25 with a 4 s trip starts at 2 s, halfway up.
        _float.Goto(phase * 2.0f * oneWay, true);
    }
    if (LocationMarkerToAnimate) {
        const float y = LocationMarkerToAnimate->LocalPosition().y;
        _bob = engine::Tweens::LocalMoveY(*LocationMarkerToAnimate, y + MarkerBob, MarkerBobSeconds)
                   .SetEase(engine::Ease::InOutQuad)
                   .SetLoops(-1, engine::LoopType::Yoyo);
        _bob.Goto(phase * 2.0f * MarkerBobSeconds, true);
    }
}

}  // namespace game
