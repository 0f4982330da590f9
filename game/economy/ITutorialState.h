#pragma once
#include "game/economy/IGameItemInfo.h"

namespace game {

// The tutorial as the player economy sees it: whether it is over, and the
// merge notice its steps wait for.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    virtual bool AllTutorialsFinished() const = 0;
    virtual void GameItemMerged(IGameItemInfo& newGameItem) = 0;
};

}  // namespace game
