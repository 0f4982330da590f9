#pragma once

namespace game {

class GameItem;

// The tutorial as the player economy sees it: whether it is over, and the
// merge notice its steps wait for.
class ITutorialState {
public:
    virtual ~ITutorialState() = default;
    virtual bool AllTutorialsFinished() const = 0;
    virtual void GameItemMerged(GameItem& newGameItem) = 0;
};

}  // namespace game
