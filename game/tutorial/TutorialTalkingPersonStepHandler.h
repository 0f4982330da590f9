#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/tutorial/TutorialStepHandler.h"

namespace game {

class PlayerInfoController;

// A line of the talking character. It waits until the player has the hard
// currency, level and best creature it needs (tested again whenever a
// level-up or new-creature window closes), then opens the speech bubble;
// closing the bubble completes the step.
class TutorialTalkingPersonStepHandler : public TutorialStepHandler {
public:
    TutorialTalkingPersonStepHandler(TutorialSteps step, std::string termToShow)
        : _tutorialStep(step), _termToShow(std::move(termToShow)) {}

    // playerInfo may be left out: every requirement then counts as met.
    // onLevelUpWindowClosed: the level-up window's close event, when there is one.
    void Construct(TutorialManager& tutorialManager, const PlayerInfoController* playerInfo,
                   engine::Event<>* onLevelUpWindowClosed = nullptr);

    TutorialSteps TutorialStep() const override { return _tutorialStep; }
    void StartStep() override;
    bool CheckIfCanStartTutorialStep() const;

    int PlayerLevelRequired = 0;
    int HardCurrencyRequired = 0;
    int GameItemLevelRequired = 0;

private:
    void TryOpenDialog();

    TutorialSteps _tutorialStep;
    std::string _termToShow;
    const PlayerInfoController* _playerInfo = nullptr;
    engine::Event<>* _onLevelUpWindowClosed = nullptr;
    bool _dialogOpened = false;
};

}  // namespace game
