/*
 * Polls until the player state is initialized, then latches _checked so that OpenedMapWindow is
 * read only once, never earlier.
 */
#include "game/startup/MapWindowAttentionHandler.h"

#include "engine/core/GameObject.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

void MapWindowAttentionHandler::Update() {
    if (_checked || !_playerInfoController || !_playerInfoController->IsInitialized()) return;
    _checked = true;
    if (_playerInfoController->OpenedMapWindow) GetGameObject()->SetActive(false);
}

}  // namespace game
