#include "game/tutorial/TutorialStepHandlersBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TutorialBuyGameItemStepHandler.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialCloseNewGameItemMergedWindowStepHandler.h"
#include "game/tutorial/TutorialFreeLootBoxDropAndTapStepHandler.h"
#include "game/tutorial/TutorialGameItemMergeStepHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/tutorial/TutorialTalkingPersonStepHandler.h"
#include "game/tutorial/TutorialTapLootBoxStepHandler.h"

namespace game {

namespace {

void Missing(TutorialSteps step, const char* what) {
    engine::Log::Warning("Tutorial step " + TutorialStepName(step) + " gets no handler: no " + what + ".");
}

}  // namespace

engine::GameObject* TutorialStepHandlersBuilder::HandlerObject(TutorialCanvas& canvas, TutorialSteps step) {
    engine::GameObject* object =
        canvas.HandlersParent->GetGameObject()->CreateChild<engine::RectTransform>(TutorialStepName(step));
    object->SetActive(false);
    return object;
}

void TutorialStepHandlersBuilder::Register(TutorialCanvas& canvas, TutorialStepHandler& handler) {
    if (canvas.Manager) canvas.Manager->AddStepHandler(handler);
}

void TutorialStepHandlersBuilder::Build(TutorialCanvas& canvas, const TutorialStepCollaborators& c) {
    TutorialManager& manager = *canvas.Manager;
    engine::Scene::ActivationBatch batch(*canvas.Root->GetScene());

    // The character's lines are the localization terms named after their steps.
    for (TutorialSteps step : {TutorialSteps::TalkingPerson1, TutorialSteps::TalkingPerson2,
                               TutorialSteps::TalkingPerson3, TutorialSteps::TalkingPerson6}) {
        Add<TutorialTalkingPersonStepHandler>(canvas, step, TutorialStepName(step))
            ->Construct(manager, c.PlayerInfo, c.OnLevelUpWindowClosed);
    }
    for (TutorialSteps step : {TutorialSteps::GameItemBuy1, TutorialSteps::GameItemBuy2}) {
        if (!c.BuyButton || !c.OnNewGameItemBought) {
            Missing(step, "buy button");
            continue;
        }
        Add<TutorialBuyGameItemStepHandler>(canvas, step)->Construct(manager, *c.BuyButton, *c.OnNewGameItemBought);
    }
    for (TutorialSteps step : {TutorialSteps::CloseNewGameItemMergedWindow1,
                               TutorialSteps::CloseNewGameItemMergedWindow2}) {
        Add<TutorialCloseNewGameItemMergedWindowStepHandler>(canvas, step)
            ->Construct(manager, c.NewGameItemWindowPanel);
    }
    if (!c.Board) {
        for (TutorialSteps step : {TutorialSteps::LootBoxTap1, TutorialSteps::LootBoxTap2,
                                   TutorialSteps::GameItemMerge1, TutorialSteps::GameItemMerge2,
                                   TutorialSteps::FreeLootBoxDropAndTap1}) {
            Missing(step, "board");
        }
        return;
    }
    for (TutorialSteps step : {TutorialSteps::LootBoxTap1, TutorialSteps::LootBoxTap2}) {
        Add<TutorialTapLootBoxStepHandler>(canvas, step)->Construct(manager, *c.Board);
    }
    for (TutorialSteps step : {TutorialSteps::GameItemMerge1, TutorialSteps::GameItemMerge2}) {
        Add<TutorialGameItemMergeStepHandler>(canvas, step)
            ->Construct(manager, *c.Board, c.GameItemLevelsCount, c.OnNewGameItemBought);
    }
    Add<TutorialFreeLootBoxDropAndTapStepHandler>(canvas, TutorialSteps::FreeLootBoxDropAndTap1)
        ->Construct(manager, *c.Board);
}

}  // namespace game
