#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class MainScreenWindowRegistry;
class MovingSpritesEmitter;
struct MainScreenViews;

// The streams of coins and crystals that fly to the counters. The coins land on
// the money shown at the moment: the top-left counter while a window covers the
// board, else the counter over the board. Without an emitter nothing flies.
class MainScreenFlyingCoins {
public:
    MainScreenFlyingCoins(const MainScreenViews& views, const MainScreenWindowRegistry& windows);

    void SetEmitters(MovingSpritesEmitter* softCurrency, MovingSpritesEmitter* hardCurrency);
    // Points a running or future coin stream at the money shown now.
    void RetargetSoftCurrency();

    void AnimateFlyingSoftCurrency(engine::Vector3 from, bool isWorldCoords);
    void AnimateFlyingHardCurrency(engine::Vector3 from, bool isWorldCoords);
    // Crystals from the middle of the screen that `onScreen` is drawn on.
    void AnimateHardCurrencyFromScreenMiddle(const engine::GameObject& onScreen);
    void GoldPositionInUiChanged(engine::Vector3 goldPosition, bool isWorldCoords);

private:
    engine::Vector3 SoftCurrencyTarget() const;
    static engine::Vector3 ScreenPositionOf(const engine::GameObject* object);

    const MainScreenViews& _views;
    const MainScreenWindowRegistry& _windows;
    MovingSpritesEmitter* _softCurrency = nullptr;
    MovingSpritesEmitter* _hardCurrency = nullptr;
};

}  // namespace game
