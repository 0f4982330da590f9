#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class Button;
class Image;
}  // namespace engine

namespace game {

class ITutorialBoard;
class TutorialManager;

// Idle tips: when the player has not touched the screen for a while (the game
// loop raises the start and stop events), the pointing hand suggests a merge,
// the buy button or the trash can, in that order of preference. No tip shows
// before the tutorial has let the free boxes start, nor while a step uses the
// hand.
class UiTipsHandler : public engine::Component {
public:
    static constexpr float SecondsIntervalToCheckForTips = 5.0f;

    // gameItemLevelsCount: the configured creature levels (the top one cannot merge).
    void Init(TutorialManager& tutorialManager, ITutorialBoard& board, engine::Event<>& onShowTipsStart,
              engine::Event<>& onShowTipsStop, int gameItemLevelsCount);

    void SetTipsCanShow();
    void StopShowingTips();
    void ShowTipsIfNeeded();
    bool TipsActive() const { return _tipsActive; }

    engine::Button* BuyGameItemButton = nullptr;
    engine::BoxCollider2D* TrashBin = nullptr;
    engine::BoxCollider2D* FlyStarterPlatformCollider = nullptr;

protected:
    void Update() override;

private:
    void ShowTips();
    bool TryShowMergeTip();
    bool TryShowBuyTip();
    bool TryShowDiscardTip();
    void DoSwipeAnimation(engine::Vector3 fromWorld, engine::Vector3 toWorld);

    TutorialManager* _tutorialManager = nullptr;
    ITutorialBoard* _board = nullptr;
    engine::Image* _swipeCursor = nullptr;
    int _gameItemLevelsCount = 0;
    engine::Tween _cursorTween;
    bool _tipsCanShow = false;
    bool _tipsActive = false;
    float _secondsUntilNextCheckForTips = SecondsIntervalToCheckForTips;
    engine::Subscription _startSubscription;
    engine::Subscription _stopSubscription;
};

}  // namespace game
