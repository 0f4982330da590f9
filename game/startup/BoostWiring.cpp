#include "game/startup/BoostWiring.h"

#include <memory>

#include "engine/core/Subscription.h"
#include "game/core/RewardType.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/FlyingBonusUfoHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/rewards/MainScreenSpeedBoostRewardIndicator.h"
#include "game/rewards/OfflineEarningsWindow.h"
#include "game/rewards/SpeedBoostWindowHandler.h"
#include "game/rewards/TimewarpBoostWindowHandler.h"
#include "game/startup/MainSceneContext.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {

SpeedBoostWindowHandler* WireSpeedBoost(MainSceneContext& context) {
    engine::GameObject& popups = *context.Screen.Popups;
    auto* timeWarps = TimewarpBoostWindowHandler::Build(popups, context.Look);
    timeWarps->ConstructWindow(context.AudioPlayer, context.MainScreen);
    timeWarps->Construct(*context.PlayerInfo, context.TalkingPerson);

    auto* speedBoost = SpeedBoostWindowHandler::Build(popups, context.Look);
    speedBoost->ConstructWindow(context.AudioPlayer, context.MainScreen);
    speedBoost->Construct(*context.PlayerInfo, *context.Services.clock, context.Saves, context.Video,
                          context.Screen.InfoMessage, timeWarps);
    context.Screen.Buttons->Attach(MainScreenButton::SpeedBoost, *speedBoost);

    if (engine::GameObject* badge = context.Screen.Buttons->SpeedBoostRewardIndicator(); badge && context.Saves) {
        badge->AddComponent<MainScreenSpeedBoostRewardIndicator>()->Construct(context.Screen.Timers, *context.Saves,
                                                                              *context.Services.clock);
    }
    return speedBoost;
}

OfflineEarningsWindow* WireOfflineEarnings(MainSceneContext& context) {
    auto* offline = OfflineEarningsWindow::Build(*context.Screen.Popups, context.Look);
    offline->ConstructWindow(context.AudioPlayer, context.MainScreen);
    offline->Construct(*context.PlayerInfo, context.Video, context.Screen.InfoMessage, context.Saves);
    // The first frame offers the time away from the save the game started with.
    context.MainScreen->SetOfflineEarningsWindow(offline);
    return offline;
}

void WireFlyingBonus(MainSceneContext& context) {
    TutorialManager* tutorial = context.Tutorial;
    auto isStepFinished = [tutorial](TutorialSteps step) { return !tutorial || tutorial->IsStepFinished(step); };

    auto* window = FlyingBonusUfoWindow::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*context.PlayerInfo, *context.Services.random, context.Video, context.Screen.InfoMessage,
                      context.Analytics, isStepFinished);

    auto* ufo = FlyingBonusUfoHandler::Build(*context.Screen.FlyingBonusLayer, context.Look);
    ufo->Construct(*context.Services.clock, *window, context.AudioPlayer, isStepFinished);

    // The board drops the bonus boxes; the splash tells the player where they came from.
    MainUiCanvasHandler* mainScreen = context.MainScreen;
    context.BoardParts.ShowLootBoxBonusSplash = [mainScreen] {
        mainScreen->ShowSplashForBonusEffect(RewardType::LootBox);
    };
}

}  // namespace

void WireBoost(MainSceneContext& context) {
    if (!context.PlayerInfo || !context.MainScreen || !context.Screen.Popups) return;
    SpeedBoostWindowHandler* speedBoost = WireSpeedBoost(context);
    OfflineEarningsWindow* offline = WireOfflineEarnings(context);
    WireFlyingBonus(context);

    // The speed boost's share of the save comes after the player's, whose load
    // has already paid or announced the absence before this start. Only from
    // here on does an absence noticed while the game runs (a phone resuming
    // it) open the offline window: the one before the start is the first
    // frame's offer, and a listener during the player's load would have the
    // window pay and save in the middle of reading the save.
    PlayerInfoController* player = context.PlayerInfo;
    auto listening = context.Own(std::make_shared<engine::Subscription>());
    context.Game.load.speedBoost = [speedBoost, offline, player, listening](GameSaveDtoV2& save) {
        speedBoost->LoadGameData(save);
        *listening = player->OnOfflineEarningsWindowShow.Subscribe(
            [offline](const BigInt& amount) { offline->OpenWindowPrecalculated(amount); });
    };
}

}  // namespace game
