#pragma once
#include "game/tutorial/TutorialMainScreenButtonStepHandler.h"

namespace game {

class GameWindow;
class PlayerInfoController;

// Points at the tournament button once the best creature is good enough
// (tested again as each new-creature window closes; nothing shows before);
// the tournament window opening completes the step, however it was opened.
class TutorialRankingAppear1StepHandler : public TutorialMainScreenButtonStepHandler {
public:
    static constexpr int DefaultGameItemLevelRequired = 7;

    explicit TutorialRankingAppear1StepHandler(TutorialSteps step = TutorialSteps::RankingAppear1)
        : TutorialMainScreenButtonStepHandler(step) {}

    // tournamentWindow missing: the step warns and is skipped. playerInfo and mainScreen may be null.
    void Construct(TutorialManager& tutorialManager, engine::Button* tournamentButton, GameWindow* tournamentWindow,
                   PlayerInfoController* playerInfo, MainUiCanvasHandler* mainScreen);

    void StartStep() override;
    bool CheckIfCanStartTutorialStep() const;

    int GameItemLevelRequired = DefaultGameItemLevelRequired;

protected:
    void ListenForCompletion(engine::Button& tournamentButton) override;

private:
    void DoStartStep();

    GameWindow* _tournamentWindow = nullptr;
    PlayerInfoController* _playerInfo = nullptr;
};

}  // namespace game
