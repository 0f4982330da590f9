/*
 * Builds the windows for daily rewards, free gold, the lucky wheel, currency exchange and hard
 * currency for videos. Each takes the same path: Build under the popups layer, ConstructWindow for
 * the shared parts, Construct for its own needs, then Attach to its main-screen button. Daily
 * rewards and free gold also leave a load step in context.Game.load, through which the save
 * reaches them later. PlayerInfo, Popups and Buttons have to be set in the context beforehand, as
 * they are dereferenced directly.
 */
#include "game/startup/DailyWiring.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/rewards/CurrencyExchangeWindowHandler.h"
#include "game/rewards/DailyRewardsAttentionHandler.h"
#include "game/rewards/DailyRewardsWindow.h"
#include "game/rewards/FreeGoldTimedAttentionHandler.h"
#include "game/rewards/FreeGoldTimedWindow.h"
#include "game/rewards/HardCurrencyForAdsWindowHandler.h"
#include "game/rewards/LuckySpinWindow.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/SideMenuWindowHandler.h"

namespace game {

namespace {

using Entry = SideMenuWindowHandler::Entry;

// The badges wait for the loaded save before their first look.
std::function<bool()> GameLoaded(const MainSceneContext& context) {
    // The test is evaluated at each call, not at wiring time. An empty Ref answers false, so
    // without a game loop the badges go on seeing an unloaded game.
    return [gameLoop = engine::Ref<GameManager>(context.GameLoop)] { return gameLoop && gameLoop->IsGameLoaded(); };
}

void WireDailyRewards(MainSceneContext& context) {
    auto* window = DailyRewardsWindow::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*context.PlayerInfo, *context.Services.clock, context.Saves, context.Video,
                      context.Screen.InfoMessage);
    MainScreenButtons& buttons = *context.Screen.Buttons;
    buttons.Attach(MainScreenButton::DailyRewards, *window);
    // The side menu is optional. Its entry gets the same window object as the button, so both ways
    // in share one state.
    if (context.Screen.SideMenu) context.Screen.SideMenu->SetEntryWindow(Entry::DailyRewards, window);
    auto* badge = buttons.Object(MainScreenButton::DailyRewards)->AddComponent<DailyRewardsAttentionHandler>();
    // The badge handler reads the very window that the load step below fills, and so needs the
    // loaded test to avoid judging it before the save has arrived.
    badge->Construct(*window, buttons.Badge(MainScreenButton::DailyRewards), GameLoaded(context));
    // The step holds a plain pointer, so it may run just as long as the window exists.
    context.Game.load.dailyRewards = [window](GameSaveDtoV2& save) { window->LoadGameData(save); };
}

void WireFreeGold(MainSceneContext& context) {
    auto* window = FreeGoldTimedWindow::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*context.PlayerInfo, *context.Services.clock, context.Saves);
    MainScreenButtons& buttons = *context.Screen.Buttons;
    buttons.Attach(MainScreenButton::FreeGold, *window);
    auto* badge = FreeGoldTimedAttentionHandler::Build(*buttons.Object(MainScreenButton::FreeGold), context.Look);
    // Takes the screen's timers as well, which the daily rewards badge does without.
    badge->Construct(*window, buttons.Badge(MainScreenButton::FreeGold), context.Screen.Timers, GameLoaded(context));
    context.Game.load.freeGold = [window](GameSaveDtoV2& save) { window->LoadGameData(save); };
}

// Unlike the two windows above, this one registers no step in context.Game.load.
void WireLuckyWheel(MainSceneContext& context) {
    const ProjectScope::Services& services = context.Services;
    auto* window = LuckySpinWindow::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*context.PlayerInfo, *services.clock, *services.random, context.Saves, context.Video,
                      context.Screen.InfoMessage, context.TalkingPerson);
    // Its badge (a video spin waiting) is the main screen's, on the timer tick.
    context.Screen.Buttons->Attach(MainScreenButton::LuckyWheel, *window);
}

// Needs nothing but the player state: it gets no clock, save or video, and has no badge or load
// step here.
void WireExchange(MainSceneContext& context) {
    auto* window = CurrencyExchangeWindowHandler::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    window->Construct(*context.PlayerInfo);
    context.Screen.Buttons->Attach(MainScreenButton::Tier2Exchange, *window);
}

// Without an advertising SDK there is nothing to watch: the button and its entry stay hidden.
void WireHardCurrencyForAds(MainSceneContext& context) {
    if (!context.Video) return;
    auto* window = HardCurrencyForAdsWindowHandler::Build(*context.Screen.Popups, context.Look);
    window->ConstructWindow(context.AudioPlayer, context.MainScreen);
    // Video is passed as a reference here, while daily rewards and the lucky wheel take the
    // pointer, which may be null; the early return above makes the dereference valid.
    window->Construct(*context.PlayerInfo, *context.Services.clock, *context.Video, context.Screen.InfoMessage);
    context.Screen.Buttons->Attach(MainScreenButton::HardCurrencyForAds, *window);
    if (context.Screen.SideMenu) context.Screen.SideMenu->SetEntryWindow(Entry::HardCurrencyForVideo, window);
}

}  // namespace

// The first four windows are built on every call, the last one just when the context has a video
// service.
void WireDaily(MainSceneContext& context) {
    WireDailyRewards(context);
    WireFreeGold(context);
    WireLuckyWheel(context);
    WireExchange(context);
    WireHardCurrencyForAds(context);
}

}  // namespace game
