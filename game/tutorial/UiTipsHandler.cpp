/*
 * Lends the tutorial's pointing hand to idle tips. The start event allows tips and checks at once;
 * after that Update checks at intervals until one is active, and the stop event ends it and
 * forbids more. Each check first makes sure that the tutorial is far enough along and the hand is
 * free, then takes the first tip that applies. Init must come before the events, and the manager's
 * SwipeCursor must be set before Init.
 */
#include "game/tutorial/UiTipsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/tutorial/ITutorialBoard.h"
#include "game/tutorial/TutorialBoardQueries.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void UiTipsHandler::Init(TutorialManager& tutorialManager, ITutorialBoard& board, engine::Event<>& onShowTipsStart,
                         engine::Event<>& onShowTipsStop, int gameItemLevelsCount) {
    _tutorialManager = &tutorialManager;
    _board = &board;
    _gameItemLevelsCount = gameItemLevelsCount;
    _swipeCursor = tutorialManager.SwipeCursor;
    // The subscriptions are held as members because their callbacks capture this and must not
    // outlast the component.
    _startSubscription = onShowTipsStart.Subscribe([this] { SetTipsCanShow(); });
    _stopSubscription = onShowTipsStop.Subscribe([this] { StopShowingTips(); });
}

void UiTipsHandler::SetTipsCanShow() {
    _tipsCanShow = true;
    ShowTipsIfNeeded();
}

void UiTipsHandler::Update() {
    if (!_tipsCanShow || _tipsActive) return;
    // The countdown runs only while tips are allowed and none is active. A stop does not reset it:
    // halted with 2 seconds left, it goes on from 2 after the next start, which has made its own
    // check anyway.
    _secondsUntilNextCheckForTips -= GetTime().DeltaTime();
    if (_secondsUntilNextCheckForTips <= 0.0f) {
        ShowTipsIfNeeded();
        _secondsUntilNextCheckForTips = SecondsIntervalToCheckForTips;
    }
}

void UiTipsHandler::ShowTipsIfNeeded() {
    if (!_tipsCanShow || _tipsActive || !_tutorialManager || !_swipeCursor) return;
    if (!_tutorialManager->IsStepFinished(TutorialSteps::GameItemStartFly2)) return;
    // A step is pointing with the hand: the tip would take it away.
    if (TutorialCursor::IsVisible(*_swipeCursor)) return;
    ShowTips();
}

void UiTipsHandler::ShowTips() {
    // The chain stops at the first tip that reports success, so the order of the calls is the
    // order of preference. If none applies, the flag stays false and Update keeps checking.
    if (TryShowMergeTip() || TryShowBuyTip() || TryShowDiscardTip()) _tipsActive = true;
}

bool UiTipsHandler::TryShowMergeTip() {
    const auto cells = _board->ParkingPlatforms();
    const auto pair = TutorialBoardQueries::FindMergePair(cells, _gameItemLevelsCount);
    if (!pair) return false;
    // The hand goes from the second cell of the pair to the first.
    DoSwipeAnimation(cells[pair->second].Bounds.Center, cells[pair->first].Bounds.Center);
    return true;
}

bool UiTipsHandler::TryShowBuyTip() {
    // The buying hint ends with the tutorial, whereas merge and discard tips go on after it.
    if (_tutorialManager->AllTutorialsFinished() || !BuyGameItemButton) return false;
    if (!BuyGameItemButton->IsActiveAndEnabled() || !BuyGameItemButton->IsInteractable()) return false;
    if (!TutorialBoardQueries::HasFreeCell(_board->ParkingPlatforms())) return false;
    auto* image = BuyGameItemButton->GetComponent<engine::Image>();
    const auto at = image ? TutorialCursor::ScreenPointOfImage(*image) : std::nullopt;
    if (!at) return false;
    _cursorTween.Kill();
    _cursorTween = TutorialCursor::Pulse(*_swipeCursor, *at, 0.0f, 1.0f);
    return true;
}

bool UiTipsHandler::TryShowDiscardTip() {
    const auto cells = _board->ParkingPlatforms();
    // The opposite of the buy tip's condition. On a full board with no pair to merge, the buy tip
    // declines and this one suggests discarding the creature of the lowest level; with a free cell
    // this one declines.
    if (TutorialBoardQueries::HasFreeCell(cells) || !TrashBin) return false;
    const auto lowest = TutorialBoardQueries::LowestLevelCell(cells);
    if (!lowest) return false;
    const engine::Vector2 bin = TrashBin->WorldCenter();
    // The bin's centre has only two coordinates, so its depth is set to 0 for the conversion to a
    // screen point.
    DoSwipeAnimation(cells[*lowest].Bounds.Center, {bin.x, bin.y, 0.0f});
    return true;
}

void UiTipsHandler::DoSwipeAnimation(engine::Vector3 fromWorld, engine::Vector3 toWorld) {
    const auto from = TutorialCursor::ScreenPointOfWorld(*GetScene(), fromWorld);
    const auto to = TutorialCursor::ScreenPointOfWorld(*GetScene(), toWorld);
    if (!from || !to) return;
    _cursorTween.Kill();
    _cursorTween = TutorialCursor::Slide(*_swipeCursor, *from, *to);
}

void UiTipsHandler::StopShowingTips() {
    _tipsCanShow = false;
    // Only the tip's own hand: a step that took the hand over keeps it.
    if (_swipeCursor && _tipsActive && _cursorTween.IsActive() && TutorialCursor::IsVisible(*_swipeCursor)) {
        TutorialCursor::Hide(*_swipeCursor, _cursorTween);
    }
    // Cleared even if the hand was left alone, otherwise no tip could show after the next start.
    _tipsActive = false;
}

}  // namespace game
