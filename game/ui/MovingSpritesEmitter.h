#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/core/SoundId.h"

namespace engine {
class Camera;
class GameObject;
class Random;
class Sprite;
}  // namespace engine

namespace game {

class IAudioPlayer;
class MovingParticleItem;

// Sends a stream of coins (or crystals) from a point to a currency counter:
// one item every EmissionTimeout for FullDuration seconds, each flying
// SingleEmitDuration seconds along an eased line with its own wobble, scaled
// by ScalingCurve, with a sound on arrival. Positions are screen pixels (y
// down); world positions are converted through the camera. One stream at a
// time: a second request while one flies is refused.
class MovingSpritesEmitter : public engine::Component {
public:
    using Curve = std::function<float(float)>;

    float FullDuration = 10.0f;
    float SingleEmitDuration = 5.0f;
    float EmissionTimeout = 0.5f;
    // The neutral settings: a straight eased line at full size.
    Curve EasingCurve = [](float t) { return t; };
    Curve ScalingCurve = [](float) { return 1.0f; };
    std::vector<Curve> DistortionCurvesX{[](float) { return 1.0f; }};
    std::vector<Curve> DistortionCurvesY{[](float) { return 0.0f; }};
    float DistortionStrengthX = 1.0f;
    float DistortionStrengthY = 1.0f;
    SoundId ParticleEndSound = SoundId::CoinsFinishCashOut;
    std::shared_ptr<engine::Sprite> ParticleSprite;
    engine::Vector2 ItemSize{72.0f, 72.0f};

    engine::Event<> OnAnimationStarted;
    engine::Event<> OnAnimationFinished;
    engine::Event<> OnSingleEmitStarted;
    engine::Event<> OnSingleEmitFinished;

    // The emitter's object must be a UI rectangle over its canvas: the items fly as its children.
    void Construct(IAudioPlayer* audio, engine::Random* random);

    void StartAnimationFromWorldPosition(engine::Vector3 start, bool isStartWorldCoords, engine::Vector3 end,
                                         bool isEndWorldCoords, const engine::Camera* renderCamera = nullptr);
    void UpdateEndPosition(engine::Vector3 endPos, bool isEndWorldCoords);
    void StopEmittingAndDestroyAfterLastParticleIsFinished();

    bool IsAnimationActive() const { return _animationActive; }
    int ActiveItemCount() const { return static_cast<int>(_activeItems.size()); }
    int EmittedCount() const { return _emittedCount; }

protected:
    void Update() override;

private:
    engine::Vector3 ToScreen(engine::Vector3 position, bool isWorld, const engine::Camera* camera) const;
    void Emit();
    void Place(MovingParticleItem& item, engine::Vector3 screen, float scale) const;
    const Curve& Pick(const std::vector<Curve>& curves) const;
    void Finish();

    IAudioPlayer* _audio = nullptr;
    engine::Random* _random = nullptr;
    engine::Vector3 _start;
    engine::Vector3 _end;
    std::vector<MovingParticleItem*> _activeItems;
    std::vector<MovingParticleItem*> _cache;
    bool _animationActive = false;
    bool _emissionAllowed = false;
    double _startTime = 0.0;
    double _lastEmissionTime = 0.0;
    int _emittedCount = 0;
};

}  // namespace game
