/*
 * Shows or hides a target object from the player's best item level and, optionally, the end of the
 * tutorials. Construct subscribes Apply to both events, while Start polls for the end of loading
 * and then applies the rule once for the state already reached.
 */
#include "game/ui/ShowOrHideBasedOnMaxGameItemLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "game/economy/ITutorialState.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

void ShowOrHideBasedOnMaxGameItemLevel::Construct(PlayerInfoController& playerInfo, ITutorialState* tutorial,
                                                  std::function<bool()> isGameLoaded, engine::GameObject& target) {
    _playerInfo = &playerInfo;
    _tutorial = tutorial;
    _isGameLoaded = std::move(isGameLoaded);
    _target = &target;
    _maxLevelChanged = playerInfo.OnMaxGameItemLevelReachedChanged.Subscribe([this](int) { Apply(); });
    if (engine::Event<>* finished = tutorial ? tutorial->OnAllTutorialsFinished() : nullptr) {
        _tutorialFinished = finished->Subscribe([this] { Apply(); });
    }
}

void ShowOrHideBasedOnMaxGameItemLevel::Start() { StartRoutine(WaitForLoad()); }

// An empty _isGameLoaded skips the wait, so Apply then runs without a pause.
engine::Routine ShowOrHideBasedOnMaxGameItemLevel::WaitForLoad() {
    while (_isGameLoaded && !_isGameLoaded()) co_await engine::NextFrame();
    Apply();
}

void ShowOrHideBasedOnMaxGameItemLevel::Apply() {
    if (!_playerInfo || !_target) return;
    bool visible = _playerInfo->MaxGameItemLevelReached() >= VisibleAfterReachingLevel;
    // With the tutorial condition on, a null _tutorial keeps the target hidden at every level.
    if (OnlyAfterTutorialFinished) visible = visible && _tutorial && _tutorial->AllTutorialsFinished();
    _target->SetActive(visible);
}

}  // namespace game
