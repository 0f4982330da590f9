#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
}

namespace game {

class ITutorialState;
class PlayerInfoController;

// Keeps a screen element hidden until the best creature level reaches a
// threshold (and, if asked, the tutorial is over), so that features appear
// as the player grows into them: it follows the best level and the end of
// the tutorial while the game runs. Sits on a parent that stays active and
// switches its target object.
class ShowOrHideBasedOnMaxGameItemLevel : public engine::Component {
public:
    int VisibleAfterReachingLevel = 0;
    bool OnlyAfterTutorialFinished = false;

    // isGameLoaded: whether the start-up has finished loading the world; the rule waits for it.
    void Construct(PlayerInfoController& playerInfo, ITutorialState* tutorial, std::function<bool()> isGameLoaded,
                   engine::GameObject& target);
    // Applies the rule now.
    void Apply();

protected:
    void Start() override;

private:
    engine::Routine WaitForLoad();

    PlayerInfoController* _playerInfo = nullptr;
    ITutorialState* _tutorial = nullptr;
    std::function<bool()> _isGameLoaded;
    engine::GameObject* _target = nullptr;
    engine::Subscription _maxLevelChanged;
    engine::Subscription _tutorialFinished;
};

}  // namespace game
