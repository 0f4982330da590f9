/*
 * Forwards the player state's requests to the two window handlers. A missing handler never blocks
 * the caller: one request is dropped, the other is answered through its failure callback.
 */
#include "game/ui/GameItemWindows.h"

#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"

namespace game {

void GameItemWindows::OpenNewMaxLevelGameItemWindow(int gameItemLevelOpened) {
    if (_newMaxLevel) _newMaxLevel->OpenWidow(gameItemLevelOpened);
}

void GameItemWindows::OpenFreeGameItemUpgradeWindow(int gameItemLevelBought, int countToGive,
                                                    UpgradeSuccessCallback success, UpgradeFailedCallback failed) {
    if (_freeUpgrade) {
        // The callbacks are moved, so the handler alone holds them from here on.
        _freeUpgrade->OpenWidow(gameItemLevelBought, countToGive, std::move(success), std::move(failed));
    } else if (failed) {
        // Without the offer the bought creature still arrives.
        failed(gameItemLevelBought);
    }
}

}  // namespace game
