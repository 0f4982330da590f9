/*
 * Wires the main screen's parts together and passes the player state, views and clock on to them.
 * SetViews and Construct may come in either order, since each applies the money root and the
 * display is refreshed once a player is known. While the screen is enabled, the timers' beat
 * drives the display; OnDisable drops that subscription.
 */
#include "game/ui/MainUiCanvasHandler.h"

#include "engine/core/Time.h"
#include "game/ui/MainScreenTimersHandler.h"

namespace game {

// The registry is built before the coins its callback uses, which works because its constructor
// just stores the callback.
MainUiCanvasHandler::MainUiCanvasHandler()
    : _windows(_views, [this] { _coins.RetargetSoftCurrency(); }),
      _coins(_views, _windows),
      _display(_views, _warnings) {}

void MainUiCanvasHandler::Construct(PlayerInfoController& playerInfo, MainScreenTimersHandler* timers) {
    _playerInfo = &playerInfo;
    _timers = timers;
    _display.Wire(playerInfo);
    _windows.ApplyMoneyRoot();
    // Enabled before it was wired: take up the per-frame listeners now.
    if (IsActiveAndEnabled()) OnEnable();
}

void MainUiCanvasHandler::SetViews(const Views& views) {
    // Copied into the same member, because the registry holds a reference to it.
    _views = views;
    _windows.ApplyMoneyRoot();
    if (_playerInfo) _display.RefreshAll(GameTime());
}

void MainUiCanvasHandler::SetSources(const Sources& sources) {
    SetTutorial(sources.Tutorial);
    SetQuestRewardState(sources.Quests);
    SetTournamentPlace(sources.Tournament);
    SetOfflineEarningsWindow(sources.OfflineEarningsWindow);
    SetSaves(sources.Saves);
    SetClock(sources.Clock);
    SetStartEventTimer(sources.StartEventTimer);
}

void MainUiCanvasHandler::SetClock(engine::Clock* clock) {
    _display.SetClock(clock);
    _firstFrame.SetClock(clock);
}

double MainUiCanvasHandler::GameTime() const { return GetScene() ? GetTime().GameTime() : 0.0; }

void MainUiCanvasHandler::OnEnable() {
    // Cleared first because Construct may call this again on an enabled screen.
    _tick = {};
    if (!_playerInfo) return;
    _display.Enable();
    if (_timers) _tick = _timers->TimersUpdated.Subscribe([this] { _display.TimersTick(GameTime()); });
    _display.RefreshAll(GameTime());
}

void MainUiCanvasHandler::OnDisable() {
    _display.Disable();
    _tick = {};
}

void MainUiCanvasHandler::AnimateHardCurrencyReceivedDefault() {
    // From the middle of the screen, then the splash that names the reward.
    if (GetGameObject()) _coins.AnimateHardCurrencyFromScreenMiddle(*GetGameObject());
    _warnings.ShowSplashForBonusEffect(RewardType::HardCurrency);
}

void MainUiCanvasHandler::Start() { StartRoutine(_firstFrame.Run(_playerInfo)); }

}  // namespace game
