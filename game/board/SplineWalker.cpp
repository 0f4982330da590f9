#include "game/board/SplineWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/BezierSpline.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

SplineWalker::SplineWalker(BezierSpline& spline, PlayerInfoController* playerInfoController) : _spline(spline) {
    if (playerInfoController) {
        _speedMultiplier = playerInfoController->GetFullSpeedMultiplier();
        // The event already carries the full multiplier, the +0.5 included.
        _speedBoostSubscription = playerInfoController->OnSpeedBoostStatusChanged.Subscribe(
            [this](float multiplier, bool) { _speedMultiplier = multiplier; });
    }
}

void SplineWalker::SetFlierSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!Sprite) return;
    const float height = sprite ? sprite->Size().y : 0.0f;
    Sprite->SetSprite(std::move(sprite));
    if (height > 0.0f) {
        const float scale = SpriteHeight / height;
        Sprite->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    }
}

void SplineWalker::Awake() { UpdatePosition(); }

void SplineWalker::Start() {
    // The trail takes the flier's own colour, so every creature leaves its own streak.
    if (!Sprite || !Sprite->GetSprite() || !TrailRenderer) return;
    const engine::Color colour = Sprite->GetSprite()->AverageColor(0.1f).WithAlpha(1.0f);
    TrailRenderer->SetStartColor(colour);
    TrailRenderer->SetEndColor(colour.WithAlpha(0.0f));
    TrailRenderer->Clear();
}

void SplineWalker::Update() { Advance(GetTime().DeltaTime()); }

void SplineWalker::Advance(float deltaSeconds) {
    _progress += deltaSeconds * Speed * _speedMultiplier;
    // One pass per lap however long the frame: a frame longer than a lap still pays once.
    if (!_cashedOutThisLap && _progress > CashOutProgress) {
        OnCashOut.Raise(Earnings);
        _cashedOutThisLap = true;
    }
    if (_progress > 1.0f) {
        _cashedOutThisLap = false;
        // Whole laps go at once: left above 1, the flier would pay again in every following frame.
        _progress -= std::floor(_progress);
    }
    UpdatePosition();
}

void SplineWalker::ForceSetProgress(float progress) {
    _progress = std::clamp(progress, 0.0f, 1.0f);
    if (_progress > CashOutProgress) _cashedOutThisLap = true;
    UpdatePosition();
    if (TrailRenderer) TrailRenderer->Clear();
}

BigInt SplineWalker::GetBaseIncomePerSecond() const { return BigInt::MultiplyBigInt(Earnings, Speed); }

void SplineWalker::UpdatePosition() {
    engine::Transform* transform = GetTransform();
    if (!transform) return;
    transform->SetPosition(_spline.GetPoint(_progress));
    if (LookForward) {
        const engine::Vector3 d = _spline.GetDirection(_progress);
        transform->SetRotation(-std::atan2(d.x, d.y) * 57.29578f);
    }
}

}  // namespace game
