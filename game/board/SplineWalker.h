#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/core/BigInt.h"

#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class BezierSpline;
class PlayerInfoController;

// The flier of one open creature: runs laps on the main flight route and asks
// for its earnings once per lap, when it passes the income point (progress
// 0.49). Progress is route fraction; Speed is laps per second at multiplier 1.
class SplineWalker : public engine::Component {
public:
    static constexpr float CashOutProgress = 0.49f;

    SplineWalker(BezierSpline& spline, PlayerInfoController* playerInfoController);

    BigInt Earnings;
    float Speed = 0.0f;
    bool LookForward = true;
    engine::SpriteRenderer* Sprite = nullptr;
    engine::TrailRenderer* TrailRenderer = nullptr;
    // World height the top-down sprite is drawn at, whatever its pixel size.
    float SpriteHeight = 0.95f;

    void SetFlierSprite(std::shared_ptr<engine::Sprite> sprite);

    // Raised at the pass with Earnings.
    engine::Event<const BigInt&> OnCashOut;

    void ForceSetProgress(float progress);
    float Progress() const { return _progress; }
    bool CashedOutThisLap() const { return _cashedOutThisLap; }
    BigInt GetBaseIncomePerSecond() const;
    void UpdatePosition();
    float FinalSpeed() const { return Speed * _speedMultiplier; }
    // One frame of flight; Update calls it with the frame time.
    void Advance(float deltaSeconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { _speedBoostSubscription.Reset(); }

private:
    BezierSpline& _spline;
    float _speedMultiplier = 1.0f;
    float _progress = 0.0f;
    bool _cashedOutThisLap = false;
    engine::Subscription _speedBoostSubscription;
};

}  // namespace game
