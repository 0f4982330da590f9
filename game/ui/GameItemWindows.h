/*
 * Declares the adapter between the economy code, which sees the interface alone, and the window
 * handlers. Construct() supplies both handlers, and the two Open calls pass on to them.
 */
#pragma once
#include "engine/core/Component.h"
#include "game/economy/IGameItemWindows.h"

namespace game {

class FreeGameItemUpgradeWindowHandler;
class NewMaxLevelGameItemReachedWindowHandler;

// The player state's two creature windows, as one collaborator that lives
// with the main screen.
class GameItemWindows : public engine::Component, public IGameItemWindows {
public:
    // The handlers are kept as plain pointers and not owned; either may be null, which the Open
    // methods check.
    void Construct(NewMaxLevelGameItemReachedWindowHandler* newMaxLevel, FreeGameItemUpgradeWindowHandler* freeUpgrade) {
        _newMaxLevel = newMaxLevel;
        _freeUpgrade = freeUpgrade;
    }

    void OpenNewMaxLevelGameItemWindow(int gameItemLevelOpened) override;
    void OpenFreeGameItemUpgradeWindow(int gameItemLevelBought, int countToGive, UpgradeSuccessCallback success,
                                       UpgradeFailedCallback failed) override;

private:
    NewMaxLevelGameItemReachedWindowHandler* _newMaxLevel = nullptr;
    FreeGameItemUpgradeWindowHandler* _freeUpgrade = nullptr;
};

}  // namespace game
