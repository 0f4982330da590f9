/*
 * Shows or hides a badge according to a flag kept in the player info. Refresh copies the flag to
 * the badge after start and on every flag change, while certain new best levels clear the flag.
 */
#include "game/ui/CrossPromoAttentionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

void CrossPromoAttentionHandler::Construct(PlayerInfoController& playerInfo, engine::GameObject& badge) {
    _playerInfo = &playerInfo;
    _badge = &badge;
    _flagChanged = playerInfo.OnOpenedCrossPromoWindowChanged.Subscribe([this] { Refresh(); });
    _maxLevelChanged = playerInfo.OnMaxGameItemLevelReachedChanged.Subscribe([this](int level) { MaxLevelChanged(level); });
}

bool CrossPromoAttentionHandler::IsBadgeShown() const { return _badge && _badge->ActiveSelf(); }

void CrossPromoAttentionHandler::Start() { StartRoutine(FirstFrame()); }

engine::Routine CrossPromoAttentionHandler::FirstFrame() {
    // Waits one frame at most for the player info, then refreshes whether or not it is ready.
    if (_playerInfo && !_playerInfo->IsInitialized()) co_await engine::NextFrame();
    Refresh();
}

void CrossPromoAttentionHandler::Refresh() {
    if (_playerInfo && _badge) _badge->SetActive(!_playerInfo->OpenedCrossPromoWindow());
}

void CrossPromoAttentionHandler::MaxLevelChanged(int level) {
    // Level 6 clears the flag, while 2 and 5 do not. The badge itself is left to Refresh.
    if (_playerInfo && level >= 4 && level % 2 == 0) _playerInfo->SetOpenedCrossPromoWindow(false);
}

void CrossPromoAttentionHandler::OnDestroy() {
    // Both callbacks capture this, so the subscriptions are released along with the component.
    _flagChanged = {};
    _maxLevelChanged = {};
}

}  // namespace game
