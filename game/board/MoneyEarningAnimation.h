#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace game {

class PlayerInfoController;

// Punches the money counter at every money change. The punch is built once
// and restarted, so a stream of payments costs no allocations.
class MoneyEarningAnimation : public engine::Component {
public:
    float PunchStrength = 0.18f;

    void Construct(PlayerInfoController& playerInfoController);
    const engine::Tween& Punch() const { return _punch; }

protected:
    void OnDestroy() override { _moneyChanged.Reset(); }

private:
    void MoneyChanged();

    engine::Vector3 _baseScale{1, 1, 1};
    engine::Tween _punch;
    engine::Subscription _moneyChanged;
};

}  // namespace game
