#pragma once
#include <string>

#include "game/tutorial/TutorialStepHandler.h"

namespace game {

class ITalkingPerson;
class ITutorialFlyingBonus;
class MainUiCanvasHandler;
class PlayerInfoController;

// Brings the flying bonus on screen for the first time, frames it and says
// why: nothing shows until the best creature is good enough (tested again as
// each new-creature window closes); then the popups close, the bonus comes to
// stay, the panel and the hand follow it every frame, and the speech bubble
// opens. Its reward window opening completes the step. Should the object
// leave the screen while the step waits, it is called back: the panel must
// never frame an empty spot and lock the player out.
class TutorialTalkingPersonUfoAppearStepHandler : public TutorialStepHandler {
public:
    static constexpr int DefaultGameItemLevelRequired = 5;
    static constexpr const char* TapTheBonusTerm = "TalkingPersonTapTheFlyingBonus";

    TutorialTalkingPersonUfoAppearStepHandler(TutorialSteps step, std::string termToShow)
        : _tutorialStep(step), _termToShow(std::move(termToShow)) {}

    // bonus missing: the step warns and is skipped. playerInfo, talkingPerson
    // and mainScreen may be null.
    void Construct(TutorialManager& tutorialManager, ITutorialFlyingBonus* bonus, PlayerInfoController* playerInfo,
                   ITalkingPerson* talkingPerson, MainUiCanvasHandler* mainScreen);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;
    bool CheckIfCanStartTutorialStep() const;

    int GameItemLevelRequired = DefaultGameItemLevelRequired;

protected:
    void Update() override;
    void OnStepCompleted() override;

private:
    void DoStartStep();
    void FollowBonus();

    TutorialSteps _tutorialStep;
    std::string _termToShow;
    ITutorialFlyingBonus* _bonus = nullptr;
    PlayerInfoController* _playerInfo = nullptr;
    ITalkingPerson* _talkingPerson = nullptr;
    MainUiCanvasHandler* _mainScreen = nullptr;
    bool _shown = false;
};

}  // namespace game
