/*
 * Flies a stream of item images from one screen point to another, as children of the emitter's own
 * rectangle. A start request stores both ends in screen pixels and raises the two state flags;
 * after that Update does all the work, creating items, moving them and retiring those that arrive.
 * Arrived items are cached for reuse while emission goes on and destroyed once it has stopped. The
 * stream ends when emission is off and no item is left in the air, so stopping early still lets
 * the last items land.
 */
#include "game/ui/MovingSpritesEmitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/IAudioPlayer.h"
#include "game/ui/MovingParticleItem.h"

namespace game {

void MovingSpritesEmitter::Construct(IAudioPlayer* audio, engine::Random* random) {
    _audio = audio;
    _random = random;
}

// Falls back to the scene's main camera when none is given, and returns the position unchanged
// when there is no camera at all. The z of the input is kept, not the one the camera computes.
engine::Vector3 MovingSpritesEmitter::ToScreen(engine::Vector3 position, bool isWorld,
                                               const engine::Camera* camera) const {
    if (!isWorld) return position;
    if (!camera && GetGameObject()->GetScene()) camera = engine::Camera::FindMain(*GetGameObject()->GetScene());
    if (!camera) return position;
    const engine::Vector3 screen = camera->WorldToScreenPoint(position);
    return {screen.x, screen.y, position.z};
}

void MovingSpritesEmitter::StartAnimationFromWorldPosition(engine::Vector3 start, bool isStartWorldCoords,
                                                           engine::Vector3 end, bool isEndWorldCoords,
                                                           const engine::Camera* renderCamera) {
    // All flying items share _start and _end, so a second request would make the running stream
    // jump to another path.
    if (_animationActive) {
        engine::Log::Error("Sprite Emitter Animation is already active. Can't start a new one.");
        return;
    }
    _start = ToScreen(start, isStartWorldCoords, renderCamera);
    _end = ToScreen(end, isEndWorldCoords, renderCamera);
    _startTime = GetTime().GameTime();
    // Counting from the start time delays the first item by one EmissionTimeout: with 0.5 it
    // leaves just after half a second, not at once.
    _lastEmissionTime = _startTime;
    _emittedCount = 0;
    _animationActive = true;
    _emissionAllowed = true;
    OnAnimationStarted.Raise();
}

// Update reads _end again each frame, so items already in flight bend to the new target. One
// halfway from x 0 to 100 stands at 50; with the end moved to 200 it is placed from 100 onwards.
void MovingSpritesEmitter::UpdateEndPosition(engine::Vector3 endPos, bool isEndWorldCoords) {
    _end = ToScreen(endPos, isEndWorldCoords, nullptr);
}

void MovingSpritesEmitter::StopEmittingAndDestroyAfterLastParticleIsFinished() { _emissionAllowed = false; }

const MovingSpritesEmitter::Curve& MovingSpritesEmitter::Pick(const std::vector<Curve>& curves) const {
    // Static, because the function returns a reference that must outlive the call.
    static const Curve none;
    if (curves.empty()) return none;
    const int index = _random ? _random->Range(0, static_cast<int>(curves.size())) : 0;
    // The clamp keeps the index inside the list whatever the generator returns; without a
    // generator the first curve is used.
    return curves[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(curves.size()) - 1))];
}

void MovingSpritesEmitter::Emit() {
    MovingParticleItem* item = nullptr;
    if (!_cache.empty()) {
        item = _cache.back();
        _cache.pop_back();
    } else {
        engine::GameObject* object = GetGameObject()->CreateChild<engine::RectTransform>("MovingParticleItem");
        static_cast<engine::RectTransform&>(object->GetTransform()).SetSizeDelta(ItemSize);
        item = object->AddComponent<MovingParticleItem>();
        item->ItemImage = object->AddComponent<engine::Image>(ParticleSprite);
        item->ItemImage->SetPreserveAspect(true);
        item->ItemImage->SetRaycastTarget(false);
    }
    // Set for reused items too, since ParticleSprite may have changed while they lay in the cache.
    item->ItemImage->SetSprite(ParticleSprite);
    item->DistortionX = Pick(DistortionCurvesX);
    item->DistortionY = Pick(DistortionCurvesY);
    // A reused item still carries its full flight time and would count as arrived in the same
    // frame without this reset.
    item->TimeActive = 0.0f;
    _activeItems.push_back(item);
    // Placed before it is activated, so a reused item does not show up at the point where it last
    // landed.
    Place(*item, _start, ScalingCurve ? ScalingCurve(0.0f) : 1.0f);
    item->GetGameObject()->SetActive(true);
    ++_emittedCount;
    OnSingleEmitStarted.Raise();
}

void MovingSpritesEmitter::Place(MovingParticleItem& item, engine::Vector3 screen, float scale) const {
    auto& rect = static_cast<engine::RectTransform&>(item.GetGameObject()->GetTransform());
    const engine::Canvas* canvas = engine::Canvas::Of(GetGameObject());
    auto* parent = dynamic_cast<engine::RectTransform*>(&GetGameObject()->GetTransform());
    // Starts as the raw screen point, which is what gets used when the emitter has no canvas.
    engine::Vector2 canvasPoint{screen.x, screen.y};
    if (canvas) {
        const engine::Camera* camera =
            GetGameObject()->GetScene() ? engine::Camera::FindMain(*GetGameObject()->GetScene()) : nullptr;
        canvas->ScreenToCanvasSpace({screen.x, screen.y}, camera, canvasPoint);
    }
    const engine::Vector2 local = parent ? parent->WorldToLocal(canvasPoint) : canvasPoint;
    rect.SetLocalPosition({local.x, local.y, 0.0f});
    rect.SetLocalScale({scale, scale, scale});
}

void MovingSpritesEmitter::Update() {
    if (!_animationActive) return;
    const double now = GetTime().GameTime();
    // FullDuration limits emission, not flight: with 10 and 5 seconds the last items land up to
    // about 15 seconds after the start.
    if (_emissionAllowed && now - _startTime >= FullDuration) _emissionAllowed = false;
    if (_emissionAllowed && now - _lastEmissionTime > EmissionTimeout) {
        // The wait restarts from now and a frame emits at most one item, so a long frame thins the
        // stream instead of releasing a burst.
        _lastEmissionTime = now;
        Emit();
    }

    const float dt = GetTime().DeltaTime();
    for (std::size_t i = 0; i < _activeItems.size();) {
        MovingParticleItem* item = _activeItems[i];
        item->TimeActive += dt;
        const float t = std::clamp(item->TimeActive / SingleEmitDuration, 0.0f, 1.0f);
        if (t >= 1.0f) {
            // Arrived: kept for the next item while the stream still emits, gone otherwise.
            if (_emissionAllowed) {
                item->GetGameObject()->SetActive(false);
                _cache.push_back(item);
            } else {
                GetGameObject()->GetScene()->Destroy(item->GetGameObject());
            }
            if (_audio) _audio->PlaySound(ParticleEndSound);
            OnSingleEmitFinished.Raise();
            // Erasing moves the next item into index i, hence the continue without an increment.
            _activeItems.erase(_activeItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float e = std::clamp(EasingCurve ? EasingCurve(t) : t, 0.0f, 1.0f);
        const float dx = item->DistortionX ? item->DistortionX(t) : 1.0f;
        const float dy = item->DistortionY ? item->DistortionY(t) : 0.0f;
        // The x wobble scales the position, the y wobble is added to it.
        const engine::Vector3 at{(_start.x + e * (_end.x - _start.x)) * (dx * DistortionStrengthX),
                                 _start.y + e * (_end.y - _start.y) + dy * DistortionStrengthY,
                                 _start.z + e * (_end.z - _start.z)};
        Place(*item, at, ScalingCurve ? ScalingCurve(t) : 1.0f);
        ++i;
    }

    if (!_emissionAllowed && _activeItems.empty()) Finish();
}

// The flag drops and the cache empties before the event is raised, so a listener may start the
// next stream straight away.
void MovingSpritesEmitter::Finish() {
    _animationActive = false;
    for (MovingParticleItem* item : _cache) GetGameObject()->GetScene()->Destroy(item->GetGameObject());
    _cache.clear();
    OnAnimationFinished.Raise();
}

}  // namespace game
