#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "game/board/IBoardTutorial.h"
#include "game/core/TutorialSteps.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/ITutorialState.h"

#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/ICompletedTutorialListProvider.h"
#include "game/persistence/TutorialStepSaveEntryDto.h"
#include "game/tutorial/StepToHandlerDto.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class IGameLoadState;
class ITutorialAnalytics;
class TalkingPersonHandler;
class TutorialDarkPanelHandler;
class TutorialStepHandler;

// Owns the chain of tutorial steps: their order, which are finished, which one
// runs now, and the saved progress (one list in the save root, shared by all
// worlds). It knows nothing of what a step looks like: a step handler below
// `TutorialStepshandlersParent` carries each one out and reports back through
// StepCompleted. The game's events that steps wait for arrive here and are
// relayed to the handlers.
//
// Set-up: the scene builder fills the scene fields (DarkPanel, SwipeCursor,
// TutorialStepshandlersParent), then Construct() wires the services, then each
// handler's Construct() reads the shared panel and cursor. LoadGameData starts
// the chain; nothing is started before the game reports itself loaded.
// Nothing here throws: a missing handler is logged and the chain waits.
class TutorialManager : public engine::Component,
                        public ITutorialState,
                        public IBoardTutorial,
                        public ICompletedTutorialListProvider {
public:
    TutorialManager();

    // Any of the services may be left out (tests): no save, no analytics; a
    // missing load state counts as loaded.
    void Construct(engine::Event<GameSaveDtoV2&>* onNeedToSave, const IGameLoadState* gameManager,
                   ITutorialAnalytics* analyticsManager, TalkingPersonHandler* talkingPersonHandler);

    // ---- Scene data ----
    // Order (from 1) -> step. Not the enumeration order: the two tournament
    // steps come right after the flying-bonus steps.
    std::map<int, TutorialSteps> TutorialStepsOrder;
    TutorialDarkPanelHandler* DarkPanel = nullptr;
    engine::Image* SwipeCursor = nullptr;
    engine::Transform* TutorialStepshandlersParent = nullptr;
    TalkingPersonHandler* GetTalkingPersonHandler() const { return _talkingPersonHandler; }

    // ---- Progress ----
    bool AllTutorialsFinished() const override { return _allTutorialsFinished; }
    engine::Event<>* OnAllTutorialsFinished() override { return &_onAllTutorialsFinished; }
    // Finished steps in the order they were finished.
    const std::vector<TutorialStepSaveEntryDto>& TutorialStepsFinishedList() const { return _finishedList; }
    // An entry for the step exists (its Completed flag is not looked at).
    bool IsStepFinished(TutorialSteps step) const override;
    int LatestFinishedStep() const { return _latestFinishedStep; }

    // A handler made after Construct collected those below the handlers' parent.
    void AddStepHandler(TutorialStepHandler& handler);

    void LoadGameData(GameSaveDtoV2& saveFile);
    void SaveGameData(GameSaveDtoV2& saveFile);
    // Called by the handlers: records the step and starts the next one, within this call.
    void StepCompleted(TutorialSteps step);

    // One completed entry per order 1, 2, 3 ... as long as the order has one.
    std::vector<TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const override;

    // ---- Relayed game events (only the step handlers listen) ----
    void GameItemMerged(IGameItemInfo& newGameItem) override;
    void LootBoxOpened(IGameItemInfo& gameItem);
    void GameItemStartFly(IGameItemInfo& gameItem);
    void GameItemStopFly(IGameItemInfo& gameItem);
    void NewGameItemMergedWindowClosed();
    void TalkingPersonClosed();
    // The board's notices, with its creature.
    void LootBoxOpened(GameItem& gameItem) override;
    void GameItemStartFly(GameItem& gameItem) override;
    void GameItemStopFly(GameItem& gameItem) override;

    engine::Event<IGameItemInfo&> OnGameItemMerged;
    engine::Event<IGameItemInfo&> OnLootBoxOpened;
    engine::Event<IGameItemInfo&> OnGameItemStartFly;
    engine::Event<IGameItemInfo&> OnGameItemStopFly;
    engine::Event<> OnNewGameItemMergedWindowClosed;
    engine::Event<> OnTalkingPersonClosed;

    // Steps finished the moment they start: their lines were folded into the
    // neighbouring steps, and flying starts and stops by itself.
    static bool IsCompletedAtOnce(TutorialSteps step);

private:
    void CollectHandlers();
    void StartNextTutorialStep(bool firstStepInChain);
    void StartTutorialStep(TutorialSteps step);
    int OrderOf(TutorialSteps step) const;
    bool GameIsLoaded() const;
    // Waits for the game to be loaded, then starts the handler waiting to be started.
    engine::Routine LaunchStep();

    const IGameLoadState* _gameManager = nullptr;
    ITutorialAnalytics* _analyticsManager = nullptr;
    TalkingPersonHandler* _talkingPersonHandler = nullptr;
    engine::Subscription _saveSubscription;
    engine::Subscription _talkingPersonSubscription;

    bool _allTutorialsFinished = false;
    engine::Event<> _onAllTutorialsFinished;
    std::vector<TutorialStepSaveEntryDto> _finishedList;
    int _latestFinishedStep = 0;
    std::vector<StepToHandlerDto> _handlersList;
    engine::Ref<TutorialStepHandler> _tutorialStepHandlerToStart;
    engine::RoutineHandle _launchRoutine;
};

}  // namespace game
