/*
 * Creates the tutorial's step handlers on the canvas and gives each the buttons, windows and
 * events it works with. Build leaves out, with a warning, the steps whose buy button, purchase
 * event or board is absent, while BuildGuide passes its pointers on even when null. Both use Add,
 * which makes a hidden child object, puts the handler on it and registers it with the manager;
 * Construct then wires it. Both dereference the canvas's manager and root untested, so these must
 * be set beforehand.
 */
#include "game/tutorial/TutorialStepHandlersBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/ITutorialFlyingBonus.h"
#include "game/tutorial/ITutorialShop.h"
#include "game/tutorial/TutorialBuyGameItemStepHandler.h"
#include "game/tutorial/TutorialCanvasBuilder.h"
#include "game/tutorial/TutorialCloseNewGameItemMergedWindowStepHandler.h"
#include "game/tutorial/TutorialFlyingBonusUfoBuyStepHandler.h"
#include "game/tutorial/TutorialFreeLootBoxDropAndTapStepHandler.h"
#include "game/tutorial/TutorialGameItemMergeStepHandler.h"
#include "game/tutorial/TutorialGuideCollaborators.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialOpenShopWindowOthersTabStepHandler.h"
#include "game/tutorial/TutorialOpenShopWindowStepHandler.h"
#include "game/tutorial/TutorialRankingAppear1StepHandler.h"
#include "game/tutorial/TutorialShopWindowBuyUpgradeStepHandler.h"
#include "game/tutorial/TutorialShopWindowCloseStepHandler.h"
#include "game/tutorial/TutorialSpeedBoostBuyStepHandler.h"
#include "game/tutorial/TutorialSpeedBoostCloseStepHandler.h"
#include "game/tutorial/TutorialSpeedBoostOpenStepHandler.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/tutorial/TutorialTalkingPersonStepHandler.h"
#include "game/tutorial/TutorialTalkingPersonUfoAppearStepHandler.h"
#include "game/tutorial/TutorialTapLootBoxStepHandler.h"
#include "game/tutorial/TutorialTier2CurrencyBuy2StepHandler.h"
#include "game/tutorial/TutorialTier2CurrencyBuyStepHandler.h"
#include "game/tutorial/TutorialTier2CurrencyCloseStepHandler.h"

namespace game {

namespace {

// Names the step and what it lacked, because a step without a handler holds up the chain and this
// line is the trace of why.
void Missing(TutorialSteps step, const char* what) {
    engine::Log::Warning("Tutorial step " + TutorialStepName(step) + " gets no handler: no " + what + ".");
}

}  // namespace

// The object is switched off before Add puts the handler on it; TutorialStepHandler::Activate
// switches it on when the step starts. The handlers' parent must exist by now, as it is used
// without a test.
engine::GameObject* TutorialStepHandlersBuilder::HandlerObject(TutorialCanvas& canvas, TutorialSteps step) {
    engine::GameObject* object =
        canvas.HandlersParent->GetGameObject()->CreateChild<engine::RectTransform>(TutorialStepName(step));
    object->SetActive(false);
    return object;
}

// Runs inside Add, before the caller's Construct, so the manager receives a handler that is not
// wired yet. Without a manager the handler is created but stays unregistered.
void TutorialStepHandlersBuilder::Register(TutorialCanvas& canvas, TutorialStepHandler& handler) {
    if (canvas.Manager) canvas.Manager->AddStepHandler(handler);
}

void TutorialStepHandlersBuilder::Build(TutorialCanvas& canvas, const TutorialStepCollaborators& c) {
    TutorialManager& manager = *canvas.Manager;
    // Lives until the function returns, by the early return too, so it spans the creation and the
    // wiring of every handler below.
    engine::Scene::ActivationBatch batch(*canvas.Root->GetScene());

    // The character's lines are the localization terms named after their steps.
    for (TutorialSteps step :
         {TutorialSteps::TalkingPerson1, TutorialSteps::TalkingPerson2, TutorialSteps::TalkingPerson3}) {
        Add<TutorialTalkingPersonStepHandler>(canvas, step, TutorialStepName(step))
            ->Construct(manager, c.PlayerInfo, c.OnLevelUpWindowClosed);
    }
    // The speed boost's line leads straight into its window, whose crystal
    // button can only be framed from level 3 with ten crystals; said earlier,
    // it left a new player in an open window with nothing to do. Until then
    // the guide keeps quiet and the player merges on.
    auto* speedBoostLine = Add<TutorialTalkingPersonStepHandler>(canvas, TutorialSteps::TalkingPerson6,
                                                                 TutorialStepName(TutorialSteps::TalkingPerson6));
    // Both limits are read from the buy step's constants, so the line and the button wait for the
    // same state: at level 3 with 9 crystals neither shows, with 10 both may. Changing a constant
    // there moves both.
    speedBoostLine->PlayerLevelRequired = TutorialSpeedBoostBuyStepHandler::PlayerLevelRequired;
    speedBoostLine->HardCurrencyRequired = TutorialSpeedBoostBuyStepHandler::HardCurrencyRequired;
    speedBoostLine->Construct(manager, c.PlayerInfo, c.OnLevelUpWindowClosed);
    for (TutorialSteps step : {TutorialSteps::GameItemBuy1, TutorialSteps::GameItemBuy2}) {
        // Both are dereferenced below, so either one absent leaves the step out. The test sits
        // inside the loop to give each of the two steps its own warning.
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
    // The board steps are added last so that this return drops just these five. A step that can do
    // without the board has to be added above this test.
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
        // The purchase event goes in as a pointer and may be null here, unlike for the buy steps
        // above, which are left out without it.
        Add<TutorialGameItemMergeStepHandler>(canvas, step)
            ->Construct(manager, *c.Board, c.GameItemLevelsCount, c.OnNewGameItemBought);
    }
    Add<TutorialFreeLootBoxDropAndTapStepHandler>(canvas, TutorialSteps::FreeLootBoxDropAndTap1)
        ->Construct(manager, *c.Board);
}

// Every step gets its handler even when its window is missing: the handler
// then warns and skips, where a step without a handler would stop the chain.
void TutorialStepHandlersBuilder::BuildGuide(TutorialCanvas& canvas, const TutorialGuideCollaborators& c) {
    TutorialManager& manager = *canvas.Manager;
    engine::Scene::ActivationBatch batch(*canvas.Root->GetScene());
    using Target = TutorialWindowButtonStepHandler::Target;

    // These two lines keep the default requirements of 0, unlike the upgrades' line below, which
    // sets a creature level.
    for (TutorialSteps step : {TutorialSteps::TalkingPersonRankingWindowOpen, TutorialSteps::TalkingPerson8}) {
        Add<TutorialTalkingPersonStepHandler>(canvas, step, TutorialStepName(step))
            ->Construct(manager, c.PlayerInfo, c.OnLevelUpWindowClosed);
    }
    // The upgrades' line starts the exchange and the shop, which end on the
    // shop's upgrades tab; that tab opens at a best creature of level 10. Said
    // at the tournament's level 7, it led a new player into a shop with a tab
    // that could not be chosen and no word for three creature levels.
    auto* upgradesLine = Add<TutorialTalkingPersonStepHandler>(canvas, TutorialSteps::TalkingPerson7,
                                                               TutorialStepName(TutorialSteps::TalkingPerson7));
    // Read from the tab step and not written out as a number, so a change of its level moves this
    // line along with it.
    upgradesLine->GameItemLevelRequired = TutorialOpenShopWindowOthersTabStepHandler::GameItemLevelRequired;
    upgradesLine->Construct(manager, c.PlayerInfo, c.OnLevelUpWindowClosed);
    // The speed boost takes three handlers: one for the button that opens the window, then two
    // that share the window. The buy step waits for 10 crystals and the close step grants 10, so
    // the pair is tied together by those amounts.
    Add<TutorialSpeedBoostOpenStepHandler>(canvas, TutorialSteps::SpeedBoostOpen1)
        ->Construct(manager, c.SpeedBoostButton, c.MainScreen);
    Add<TutorialSpeedBoostBuyStepHandler>(canvas, TutorialSteps::SpeedBoostBuy1)
        ->Construct(manager, c.SpeedBoost, c.MainScreen, c.PlayerInfo);
    Add<TutorialSpeedBoostCloseStepHandler>(canvas, TutorialSteps::SpeedBoostClose1)
        ->Construct(manager, c.SpeedBoost, c.MainScreen, c.PlayerInfo);
    // This step and the next share the flying bonus. The first completes when the bonus's window
    // opens, and the second then aims at that window's action button.
    Add<TutorialTalkingPersonUfoAppearStepHandler>(canvas, TutorialSteps::TalkingPersonUfoAppear1,
                                                   TutorialStepName(TutorialSteps::TalkingPersonUfoAppear1))
        ->Construct(manager, c.FlyingBonus, c.PlayerInfo, c.TalkingPerson, c.MainScreen);
    Add<TutorialFlyingBonusUfoBuyStepHandler>(canvas, TutorialSteps::UfoWindowFreeButtonTap1)
        ->Construct(manager, c.FlyingBonus, c.MainScreen, Target::ActionButton);
    Add<TutorialRankingAppear1StepHandler>(canvas, TutorialSteps::RankingAppear1)
        ->Construct(manager, c.TournamentButton, c.Tournament, c.PlayerInfo, c.MainScreen);
    // The handlers from here on are bound to one step by their class, so Add gets no step and
    // takes it from FixedStep.
    Add<TutorialTier2CurrencyBuyStepHandler>(canvas)->Construct(manager, c.Tier2ExchangeButton, c.MainScreen);
    // One exchange window serves two handlers, told apart by the target: the action button here,
    // the close button in the next.
    Add<TutorialTier2CurrencyBuy2StepHandler>(canvas)->Construct(manager, c.Exchange, c.MainScreen,
                                                                 Target::ActionButton);
    Add<TutorialTier2CurrencyCloseStepHandler>(canvas)->Construct(manager, c.Exchange, c.MainScreen,
                                                                  Target::CloseButton);
    Add<TutorialOpenShopWindowStepHandler>(canvas)->Construct(manager, c.ShopButton, c.MainScreen);
    Add<TutorialOpenShopWindowOthersTabStepHandler>(canvas)->Construct(manager, c.Shop, c.PlayerInfo, c.MainScreen);
    // No target is passed, because this handler looks for its button itself among the shop's rows,
    // again on each search.
    Add<TutorialShopWindowBuyUpgradeStepHandler>(canvas)->Construct(manager, c.Shop, c.MainScreen);
    Add<TutorialShopWindowCloseStepHandler>(canvas)->Construct(manager, c.Shop, c.MainScreen, Target::CloseButton);
}

}  // namespace game
