/*
 * Works out where a currency stream should end and hands that point to the stream's emitter. Icons
 * from the views are turned into screen positions by ScreenPositionOf, and the coin target is
 * chosen anew from the window registry on each call. The flag passed along with a target tells
 * whether it is in world coordinates, so computed targets go with false.
 */
#include "game/ui/MainScreenFlyingCoins.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MainScreenViews.h"
#include "game/ui/MainScreenWindowRegistry.h"
#include "game/ui/MovingSpritesEmitter.h"

namespace game {

MainScreenFlyingCoins::MainScreenFlyingCoins(const MainScreenViews& views, const MainScreenWindowRegistry& windows)
    : _views(views), _windows(windows) {}

// Either emitter may be null. The coin emitter gets its end point at once, before any stream is
// started.
void MainScreenFlyingCoins::SetEmitters(MovingSpritesEmitter* softCurrency, MovingSpritesEmitter* hardCurrency) {
    _softCurrency = softCurrency;
    _hardCurrency = hardCurrency;
    RetargetSoftCurrency();
}

engine::Vector3 MainScreenFlyingCoins::ScreenPositionOf(const engine::GameObject* object) {
    if (!object) return {};
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&object->GetTransform());
    const engine::Canvas* canvas = engine::Canvas::Of(object);
    if (!rect || !canvas) return object->GetTransform().Position();
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their average is the centre wherever the pivot
    // lies: (100, 200) and (180, 260) give (140, 230).
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const engine::Camera* camera = object->GetScene() ? engine::Camera::FindMain(*object->GetScene()) : nullptr;
    const engine::Vector2 screen = canvas->CanvasToScreen(centre, camera);
    return {screen.x, screen.y, 0.0f};
}

engine::Vector3 MainScreenFlyingCoins::SoftCurrencyTarget() const {
    return ScreenPositionOf(_windows.IsMoneyVisibleOnTopLeft() ? _views.SoftCurrencyIconTopLeft
                                                               : _views.SoftCurrencyIconBoard);
}

// Nothing here watches the registry, so this has to be called when the visible counter changes;
// otherwise a running stream keeps its old end point.
void MainScreenFlyingCoins::RetargetSoftCurrency() {
    if (_softCurrency) _softCurrency->UpdateEndPosition(SoftCurrencyTarget(), false);
}

void MainScreenFlyingCoins::AnimateFlyingSoftCurrency(engine::Vector3 from, bool isWorldCoords) {
    if (_softCurrency)
        _softCurrency->StartAnimationFromWorldPosition(from, isWorldCoords, SoftCurrencyTarget(), false, nullptr);
}

void MainScreenFlyingCoins::AnimateFlyingHardCurrency(engine::Vector3 from, bool isWorldCoords) {
    if (_hardCurrency)
        _hardCurrency->StartAnimationFromWorldPosition(from, isWorldCoords, ScreenPositionOf(_views.HardCurrencyIcon),
                                                       false, nullptr);
}

void MainScreenFlyingCoins::AnimateHardCurrencyFromScreenMiddle(const engine::GameObject& onScreen) {
    const engine::Canvas* canvas = engine::Canvas::Of(&onScreen);
    // Without a canvas a 1080 x 1920 screen is assumed, so the crystals start at (540, 960).
    const engine::PixelSize screen = canvas ? canvas->ScreenSize() : engine::PixelSize{1080, 1920};
    AnimateFlyingHardCurrency({screen.width * 0.5f, screen.height * 0.5f, 0.0f}, false);
}

// Overrides the computed end point only until the next RetargetSoftCurrency or
// AnimateFlyingSoftCurrency, which pass the icon's position again.
void MainScreenFlyingCoins::GoldPositionInUiChanged(engine::Vector3 goldPosition, bool isWorldCoords) {
    if (_softCurrency) _softCurrency->UpdateEndPosition(goldPosition, isWorldCoords);
}

}  // namespace game
