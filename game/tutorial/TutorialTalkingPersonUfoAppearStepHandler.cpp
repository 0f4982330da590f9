/*
 * Points the player at a flying bonus with panel, hand and speech bubble, and completes when the
 * bonus's window opens. StartStep subscribes to that opening and to the creature level retest, and
 * DoStartStep puts everything on screen once the level is reached. From then on _shown lets Update
 * call FollowBonus, which keeps panel and hand on the moving bonus.
 */
#include "game/tutorial/TutorialTalkingPersonUfoAppearStepHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/economy/PlayerInfoController.h"
#include "game/tutorial/ITutorialFlyingBonus.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GameWindow.h"
#include "game/ui/ITalkingPerson.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void TutorialTalkingPersonUfoAppearStepHandler::Construct(TutorialManager& tutorialManager, ITutorialFlyingBonus* bonus,
                                                          PlayerInfoController* playerInfo,
                                                          ITalkingPerson* talkingPerson,
                                                          MainUiCanvasHandler* mainScreen) {
    ConstructStepHandler(tutorialManager);
    _bonus = bonus;
    _playerInfo = playerInfo;
    _talkingPerson = talkingPerson;
    _mainScreen = mainScreen;
}

void TutorialTalkingPersonUfoAppearStepHandler::StartStep() {
    Activate();
    _shown = false;
    GameWindow* window = _bonus ? _bonus->Window() : nullptr;
    if (!window) {
        SkipMissing("flying bonus");
        return;
    }
    // Subscribed before the level is tested, so opening the window completes the step even while
    // nothing is shown yet.
    KeepUntilCompleted(window->OnWindowOpened.Subscribe([this] { CompleteStep(); }));
    RetestWhenNewGameItemWindowCloses([this] { DoStartStep(); });
    DoStartStep();
}

bool TutorialTalkingPersonUfoAppearStepHandler::CheckIfCanStartTutorialStep() const {
    return !_playerInfo || _playerInfo->MaxGameItemLevelReached() >= GameItemLevelRequired;
}

void TutorialTalkingPersonUfoAppearStepHandler::DoStartStep() {
    // The retest subscription lasts until completion, so this can run again with the bonus already
    // shown and then repeats the whole display.
    if (!IsActive || !CheckIfCanStartTutorialStep()) return;
    if (_mainScreen) _mainScreen->CloseAllPopupWindowsIfAnyOpened();
    _bonus->ShowBonusForTutorial();
    // Asked after the show call, which may leave no object; with nothing to tap, the step is
    // skipped.
    if (!_bonus->BonusObject()) {
        SkipMissing("flying bonus");
        return;
    }
    _shown = true;
    // The panel learns its target before it shows: shown first, it laid itself out with none
    // and logged an error every time the step began.
    FollowBonus();
    if (_darkPanel) _darkPanel->Show();
    if (engine::Image* object =
            _bonus->BonusObject() ? _bonus->BonusObject()->GetComponent<engine::Image>() : nullptr) {
        if (const auto at = TutorialCursor::ScreenPointOfImage(*object)) PulseCursorAt(*at);
    }
    // The bubble does not end this step, the bonus does: its hint names the bonus, and the tap
    // that reaches for the bonus is not spent on closing the line.
    if (_talkingPerson) _talkingPerson->OpenDialogOverTarget(_termToShow, TapTheBonusTerm);
}

void TutorialTalkingPersonUfoAppearStepHandler::OnStepCompleted() {
    // A step completed before it showed anything has opened no bubble, so it leaves the
    // character's dialog alone.
    if (_shown && _talkingPerson) _talkingPerson->CloseDialog();
}

void TutorialTalkingPersonUfoAppearStepHandler::Update() {
    if (IsActive && _shown) FollowBonus();
}

void TutorialTalkingPersonUfoAppearStepHandler::FollowBonus() {
    engine::GameObject* object = _bonus->BonusObject();
    // A bonus that was hidden while the step runs is shown again, or the player would have nothing
    // to tap. The object is read anew afterwards, as the old pointer may no longer be the one on
    // screen.
    if (object && !object->ActiveInHierarchy()) {
        _bonus->ShowBonusForTutorial();
        object = _bonus->BonusObject();
    }
    if (!object) return;
    if (_darkPanel) _darkPanel->SetUpFromTarget(object);
    engine::Image* image = object->GetComponent<engine::Image>();
    if (_swipeCursor && image) {
        // PulseCursorAt would kill and restart the hand's tween on every update, so here the hand
        // is just placed.
        if (const auto at = TutorialCursor::ScreenPointOfImage(*image)) TutorialCursor::PlaceAt(*_swipeCursor, *at);
    }
}

}  // namespace game
