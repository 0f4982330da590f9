/*
 * Drives the tutorial as a chain of numbered steps. Loading derives the highest completed order
 * from the saved list and starts the step after it; each StepCompleted call records its step,
 * moves that number and starts the next, until the order table has no further entry. A step is
 * either finished on the spot or passed to its handler, whose start waits for the game to be
 * loaded. Game events take a separate path: they are raised again on the manager's own events, for
 * handlers to subscribe to.
 */
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "game/board/GameItem.h"
#include "game/tutorial/IGameLoadState.h"
#include "game/tutorial/ITutorialAnalytics.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/tutorial/TutorialStepHandler.h"
#include "game/tutorial/TutorialStepName.h"

namespace game {

namespace {
// A guard against an order table that never ends; the chain has 34 steps.
constexpr int MaxFinishedListLength = 999;
}  // namespace

using engine::Log;

// The orders must run from 1 without a gap, because the next step is looked up as the latest
// finished order plus one and a missing number reads as the end of the tutorial. Saves store these
// numbers too, so inserting a step in the middle makes an existing save resume at a different
// step: a player who finished order 9 continues with whatever stands at 10.
TutorialManager::TutorialManager()
    : TutorialStepsOrder{
          {1, TutorialSteps::TalkingPerson1},
          {2, TutorialSteps::TalkingPerson2},
          {3, TutorialSteps::GameItemBuy1},
          {4, TutorialSteps::LootBoxTap1},
          {5, TutorialSteps::GameItemBuy2},
          {6, TutorialSteps::LootBoxTap2},
          {7, TutorialSteps::TalkingPerson3},
          {8, TutorialSteps::GameItemMerge1},
          {9, TutorialSteps::CloseNewGameItemMergedWindow1},
          {10, TutorialSteps::TalkingPerson4},
          {11, TutorialSteps::GameItemStartFly1},
          {12, TutorialSteps::FreeLootBoxDropAndTap1},
          {13, TutorialSteps::TalkingPerson5},
          {14, TutorialSteps::GameItemStopFly1},
          {15, TutorialSteps::GameItemMerge2},
          {16, TutorialSteps::CloseNewGameItemMergedWindow2},
          {17, TutorialSteps::GameItemStartFly2},
          {18, TutorialSteps::TalkingPerson6},
          {19, TutorialSteps::SpeedBoostOpen1},
          {20, TutorialSteps::SpeedBoostBuy1},
          {21, TutorialSteps::SpeedBoostClose1},
          {22, TutorialSteps::TalkingPersonUfoAppear1},
          {23, TutorialSteps::UfoWindowFreeButtonTap1},
          {24, TutorialSteps::RankingAppear1},
          {25, TutorialSteps::TalkingPersonRankingWindowOpen},
          {26, TutorialSteps::TalkingPerson7},
          {27, TutorialSteps::Tier2CurrencyBuyButton},
          {28, TutorialSteps::Tier2CurrencyBuyButton2},
          {29, TutorialSteps::Tier2CurrencyClose},
          {30, TutorialSteps::OpenShopWindow},
          {31, TutorialSteps::OpenShopWindowOthersTab},
          {32, TutorialSteps::ShopWindowBuyUpgrade},
          {33, TutorialSteps::ShopWindowClose},
          {34, TutorialSteps::TalkingPerson8},
      } {}

void TutorialManager::Construct(engine::Event<GameSaveDtoV2&>* onNeedToSave, const IGameLoadState* gameManager,
                                ITutorialAnalytics* analyticsManager, TalkingPersonHandler* talkingPersonHandler) {
    _gameManager = gameManager;
    _analyticsManager = analyticsManager;
    _talkingPersonHandler = talkingPersonHandler;
    if (onNeedToSave) {
        _saveSubscription = onNeedToSave->Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); });
    }
    if (talkingPersonHandler) {
        _talkingPersonSubscription = talkingPersonHandler->OnTalkingPersonClosed.Subscribe([this] { TalkingPersonClosed(); });
    }
    // Handlers are found below TutorialStepshandlersParent, so that field has to be set before
    // Construct runs.
    CollectHandlers();
}

void TutorialManager::CollectHandlers() {
    // Starts from an empty list, so a handler added through AddStepHandler before this point is
    // dropped.
    _handlersList.clear();
    if (!TutorialStepshandlersParent) return;
    for (TutorialStepHandler* handler :
         TutorialStepshandlersParent->GetGameObject()->GetComponentsInChildren<TutorialStepHandler>(true)) {
        _handlersList.push_back(StepToHandlerDto{handler->TutorialStep(), handler});
    }
}

void TutorialManager::AddStepHandler(TutorialStepHandler& handler) {
    // Compares the handler objects, not their steps. Two handlers for one step can both be listed,
    // and StartTutorialStep then takes the earlier one.
    const bool known = std::any_of(_handlersList.begin(), _handlersList.end(), [&handler](const StepToHandlerDto& dto) {
        return dto.TutorialStepHandler == &handler;
    });
    if (!known) _handlersList.push_back(StepToHandlerDto{handler.TutorialStep(), &handler});
}

bool TutorialManager::IsStepFinished(TutorialSteps step) const {
    return std::any_of(_finishedList.begin(), _finishedList.end(),
                       [step](const TutorialStepSaveEntryDto& e) { return e.TutorialStep == step; });
}

// Steps listed here never reach the handler lookup, so they need no handler, yet they are saved
// and reported to analytics like the others.
bool TutorialManager::IsCompletedAtOnce(TutorialSteps step) {
    switch (step) {
        case TutorialSteps::TalkingPerson4:
        case TutorialSteps::GameItemStartFly1:
        case TutorialSteps::TalkingPerson5:
        case TutorialSteps::GameItemStopFly1:
        case TutorialSteps::GameItemStartFly2:
            return true;
        default:
            return false;
    }
}

void TutorialManager::LoadGameData(GameSaveDtoV2& saveFile) {
    _finishedList = saveFile.TutorialV2StepsList;
    // Progress is the highest completed order, not the number of entries. Completed orders 1, 2
    // and 3 with an uncompleted 4 give 3, so step 4 starts again; completed 1, 2 and 5 give 5, and
    // step 6 starts.
    _latestFinishedStep = 0;
    for (const auto& entry : _finishedList) {
        if (entry.Completed) _latestFinishedStep = std::max(_latestFinishedStep, entry.StepOrder);
    }
    StartNextTutorialStep(true);
}

void TutorialManager::SaveGameData(GameSaveDtoV2& saveFile) { saveFile.TutorialV2StepsList = _finishedList; }

void TutorialManager::StartNextTutorialStep(bool firstStepInChain) {
    const auto it = TutorialStepsOrder.find(_latestFinishedStep + 1);
    const TutorialSteps next = it == TutorialStepsOrder.end() ? TutorialSteps::Unknown : it->second;
    Log::Info("next tut step is:" + TutorialStepName(next));
    if (next != TutorialSteps::Unknown) {
        StartTutorialStep(next);
        return;
    }
    Log::Info(fmt::format("All tutorial steps are finished. latestFinishedStep: {}", _latestFinishedStep));
    // The old value is kept so that completion is reported and raised only on the first arrival at
    // the end. The flag is set before the event, so listeners already see the tutorial as
    // finished.
    const bool wasFinished = _allTutorialsFinished;
    _allTutorialsFinished = true;
    // A player who loads a finished tutorial has reported it long ago.
    if (firstStepInChain || wasFinished) return;
    if (_analyticsManager) _analyticsManager->SendTutorialFullCompletion();
    _onAllTutorialsFinished.Raise();
}

void TutorialManager::StartTutorialStep(TutorialSteps step) {
    // StepCompleted leads back into this method, so neighbouring steps of this kind fall in one
    // go: finishing order 9 also records 10 and 11 and stops at 12. This comes before the load
    // check, so it can happen while the game is still loading.
    if (IsCompletedAtOnce(step)) {
        StepCompleted(step);
        return;
    }
    const auto found = std::find_if(_handlersList.begin(), _handlersList.end(),
                                    [step](const StepToHandlerDto& dto) { return dto.TutorialStep == step; });
    // Returning leaves the latest finished order unchanged, so the chain stays on this step and
    // the next load looks for its handler again.
    if (found == _handlersList.end() || !found->TutorialStepHandler) {
        Log::Error("No handler for tutorial step " + TutorialStepName(step));
        return;
    }
    _tutorialStepHandlerToStart = found->TutorialStepHandler;
    // Ends a launch that is still waiting, so that two routines cannot both start the handler
    // stored above.
    StopRoutine(_launchRoutine);
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) {
        _launchRoutine = StartRoutine(LaunchStep());
    } else if (GameIsLoaded()) {
        // No frames run for an inactive manager; a loaded game needs none.
        _tutorialStepHandlerToStart->StartStep();
    }
}

engine::Routine TutorialManager::LaunchStep() {
    while (!GameIsLoaded()) co_await engine::NextFrame();
    // The handler is read after the wait, since it may have changed or gone while the game was
    // loading.
    if (TutorialStepHandler* handler = _tutorialStepHandlerToStart.Get()) handler->StartStep();
}

bool TutorialManager::GameIsLoaded() const { return !_gameManager || _gameManager->IsGameLoaded(); }

// Searches the table by step, the reverse of its key. A step that is not in the table gives 0,
// which no listed step uses because orders begin at 1.
int TutorialManager::OrderOf(TutorialSteps step) const {
    for (const auto& [order, s] : TutorialStepsOrder) {
        if (s == step) return order;
    }
    return 0;
}

void TutorialManager::StepCompleted(TutorialSteps step) {
    const int order = OrderOf(step);
    const auto existing = std::find_if(_finishedList.begin(), _finishedList.end(),
                                       [step](const TutorialStepSaveEntryDto& e) { return e.TutorialStep == step; });
    // A step that already has an entry, such as one loaded as not completed, is marked in place,
    // so the list keeps one entry per step and its sequence.
    if (existing != _finishedList.end()) {
        existing->Completed = true;
    } else {
        _finishedList.push_back(TutorialStepSaveEntryDto{order, step, true});
    }
    Log::Info(fmt::format("Tutorial step completed: {}.", TutorialStepName(step)));
    if (_latestFinishedStep >= order) {
        Log::Warning("Finished tutrial step order is less than the last one user has completed. Possible error.");
    }
    // Must be set before StartNextTutorialStep, which adds one to it to find the following step.
    _latestFinishedStep = order;
    if (_analyticsManager) _analyticsManager->SendTutorialStepCompleted(step);
    StartNextTutorialStep(false);
}

// Built from the order table alone, without looking at the player's progress: the table above
// yields 34 completed entries. It stops at the first missing order.
std::vector<TutorialStepSaveEntryDto> TutorialManager::GetCompletelyFinishedTutorialList() const {
    std::vector<TutorialStepSaveEntryDto> list;
    for (int order = 1; order <= MaxFinishedListLength; ++order) {
        auto it = TutorialStepsOrder.find(order);
        if (it == TutorialStepsOrder.end()) break;
        list.push_back(TutorialStepSaveEntryDto{order, it->second, true});
    }
    return list;
}

void TutorialManager::GameItemMerged(IGameItemInfo& newGameItem) { OnGameItemMerged.Raise(newGameItem); }
void TutorialManager::LootBoxOpened(IGameItemInfo& gameItem) { OnLootBoxOpened.Raise(gameItem); }
void TutorialManager::GameItemStartFly(IGameItemInfo& gameItem) { OnGameItemStartFly.Raise(gameItem); }
void TutorialManager::GameItemStopFly(IGameItemInfo& gameItem) { OnGameItemStopFly.Raise(gameItem); }
void TutorialManager::NewGameItemMergedWindowClosed() { OnNewGameItemMergedWindowClosed.Raise(); }
void TutorialManager::TalkingPersonClosed() { OnTalkingPersonClosed.Raise(); }
// A GameItem binds to the IGameItemInfo reference of the event, so both overloads reach the same
// subscribers.
void TutorialManager::LootBoxOpened(GameItem& gameItem) { OnLootBoxOpened.Raise(gameItem); }
void TutorialManager::GameItemStartFly(GameItem& gameItem) { OnGameItemStartFly.Raise(gameItem); }
void TutorialManager::GameItemStopFly(GameItem& gameItem) { OnGameItemStopFly.Raise(gameItem); }

}  // namespace game
