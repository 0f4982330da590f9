#pragma once
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class MainUiCanvasHandler;

// The flying currency that follows a reward: from the icon the player looked
// at towards the counter it lands in, with the splash that names it. The
// money is always credited before these start; they only show it.
class RewardEffects {
public:
    // Screen position of the screen's centre, for rewards without an icon.
    static engine::Vector3 ScreenCentre(const engine::GameObject& anyElementOfTheScreen);

    static void FlySoftCurrency(MainUiCanvasHandler* mainScreen, const engine::GameObject* from);
    static void FlyHardCurrency(MainUiCanvasHandler* mainScreen, const engine::GameObject* from);
};

}  // namespace game
