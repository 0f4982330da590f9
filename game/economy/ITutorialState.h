#pragma once
#include "engine/core/Event.h"
#include "game/economy/IGameItemInfo.h"

namespace game {

// The tutorial as the player economy sees it: whether it is over, and the
// merge notice its steps wait for.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    virtual bool AllTutorialsFinished() const = 0;
    // Raised when the last step finishes while the game runs (a tutorial
    // already finished at loading raises nothing), so that what waits for the
    // whole tutorial need not wait for a restart. Null: it never ends in play.
    virtual engine::Event<>* OnAllTutorialsFinished() { return nullptr; }
    virtual void GameItemMerged(IGameItemInfo& newGameItem) = 0;
};

}  // namespace game
