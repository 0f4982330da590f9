/*
 * Turns a reward into a currency flight and a splash on the main screen. Each Fly method settles
 * the start point, then passes it to the main canvas handler; no balance changes here.
 */
#include "game/rewards/RewardEffects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/common/UiLayout.h"
#include "game/core/RewardType.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

engine::Vector3 RewardEffects::ScreenCentre(const engine::GameObject& anyElementOfTheScreen) {
    const engine::Canvas* canvas = engine::Canvas::Of(&anyElementOfTheScreen);
    // An element outside any canvas falls back to 1080 by 1920, which gives the point (540, 960).
    const engine::PixelSize screen = canvas ? canvas->ScreenSize() : engine::PixelSize{1080, 1920};
    return {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f, 0.0f};
}

void RewardEffects::FlySoftCurrency(MainUiCanvasHandler* mainScreen, const engine::GameObject* from) {
    if (!mainScreen) return;
    // Without an icon, as when the paying window is closed, the flight starts mid-screen.
    const engine::Vector3 start = from ? UiLayout::ScreenCentreOf(*from) : ScreenCentre(*mainScreen->GetGameObject());
    mainScreen->AnimateFlyingSoftCurrency(start, false);
    mainScreen->ShowSplashForBonusEffect(RewardType::SoftCurrency);
}

void RewardEffects::FlyHardCurrency(MainUiCanvasHandler* mainScreen, const engine::GameObject* from) {
    if (!mainScreen) return;
    const engine::Vector3 start = from ? UiLayout::ScreenCentreOf(*from) : ScreenCentre(*mainScreen->GetGameObject());
    mainScreen->AnimateFlyingHardCurrency(start, false);
    mainScreen->ShowSplashForBonusEffect(RewardType::HardCurrency);
}

}  // namespace game
