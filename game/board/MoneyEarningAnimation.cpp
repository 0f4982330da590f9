/*
 * Keeps a single scale tween for the counter: the first money event creates it and later events
 * rewind it.
 */
#include "game/board/MoneyEarningAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

void MoneyEarningAnimation::Construct(PlayerInfoController& playerInfoController) {
    _baseScale = GetTransform()->LocalScale();
    _moneyChanged = playerInfoController.OnMoneyChanged.Subscribe([this](const BigInt&) { MoneyChanged(); });
}

void MoneyEarningAnimation::MoneyChanged() {
    if (_punch.Valid()) {
        _punch.Restart();
        return;
    }
    // Without auto-kill the finished tween stays valid, so Restart can play it again.
    _punch = engine::Tweens::PunchScale(*GetTransform(), _baseScale * PunchStrength, 0.3f, 5, 0.0f).SetAutoKill(false);
}

}  // namespace game
