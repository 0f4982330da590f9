#pragma once
#include "game/tutorial/ITutorialWindow.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The flying bonus as the guide shows it: the object brought on screen to
// stay until tapped, and its reward window (ITutorialWindow: the action
// button is the one that claims the reward the tutorial makes free).
class ITutorialFlyingBonus : public ITutorialWindow {
public:
    virtual void ShowBonusForTutorial() = 0;
    // The flying object; null when there is none.
    virtual engine::GameObject* BonusObject() = 0;
};

}  // namespace game
