/*
 * Keeps a badge object visible while the player's opened-skins flag is unset. Construct has to
 * supply both pointers before Start runs, because the first-frame routine waits only while it has
 * a player object and then refreshes once.
 */
#include "game/shops/SkinsShopAttentionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

void SkinsShopAttentionHandler::Construct(PlayerInfoController& playerInfo, engine::GameObject& badge) {
    _playerInfo = &playerInfo;
    _badge = &badge;
}

bool SkinsShopAttentionHandler::IsBadgeShown() const { return _badge && _badge->ActiveSelf(); }

void SkinsShopAttentionHandler::Start() { StartRoutine(FirstFrame()); }

engine::Routine SkinsShopAttentionHandler::FirstFrame() {
    // The flag comes with the loaded save: before it the badge cannot know.
    while (_playerInfo && !_playerInfo->IsInitialized()) co_await engine::NextFrame();
    Refresh();
}

void SkinsShopAttentionHandler::Refresh() {
    // Without both pointers the badge keeps the state it had.
    if (_playerInfo && _badge) _badge->SetActive(!_playerInfo->OpenedSkinsWindow);
}

}  // namespace game
