#pragma once
#include "game/core/TutorialSteps.h"

namespace game {

class GameItem;

// What the board tells the tutorial and asks of it. The tutorial module
// implements it; until it is wired the board uses NullBoardTutorial.
class IBoardTutorial {
public:
    virtual ~IBoardTutorial() = default;
    virtual bool IsStepFinished(TutorialSteps step) const = 0;
    virtual void GameItemStartFly(GameItem& gameItem) = 0;
    virtual void GameItemStopFly(GameItem& gameItem) = 0;
    virtual void LootBoxOpened(GameItem& gameItem) = 0;
};

// No tutorial: every step counts as finished, so free boxes come and boxes open by themselves.
class NullBoardTutorial final : public IBoardTutorial {
public:
    bool IsStepFinished(TutorialSteps) const override { return true; }
    void GameItemStartFly(GameItem&) override {}
    void GameItemStopFly(GameItem&) override {}
    void LootBoxOpened(GameItem&) override {}
};

}  // namespace game
