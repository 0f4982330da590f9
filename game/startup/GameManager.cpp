/*
 * Runs the world behind one flag: until the start routine sets _isGameLoaded, Update only moves
 * the frame time on and clears the input mark, and pause, focus loss, quit and Back do nothing.
 * Construct has to come before Start, because it fills the collaborators that the later steps
 * read. Autosaves, lifecycle saves and requested saves all pass through Save, where the schedule
 * decides whether one is written. Input events merely set _inputThisFrame, which Update evaluates
 * for the tips.
 */
#include "game/startup/GameManager.h"

#include "engine/core/Clock.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/render/DisplaySettings.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/startup/ApplicationEvents.h"
#include "game/startup/LoadingScreenSplashHandler.h"

namespace game {

namespace {

void Run(const GameManager::Step& step) {
    if (step) step();
}

void Run(const GameManager::SaveStep& step, GameSaveDtoV2& save) {
    if (step) step(save);
}

}  // namespace

GameManager::GameManager() : _schedule(engine::DateTimeOffset()) {}

// Without a clock every call returns the same default time, so the frame gap stays zero and no
// offline reward is paid.
engine::DateTimeOffset GameManager::Now() const { return _c.clock ? _c.clock->UtcNow() : engine::DateTimeOffset(); }

void GameManager::Construct(Collaborators collaborators) {
    _c = std::move(collaborators);
    _lastFrameTime = Now();
    _schedule.Restart(_lastFrameTime);
    // Game time comes from the scene, so an object not yet in one starts counting from zero.
    _lastActionGameTime = GetScene() ? GetTime().GameTime() : 0.0;
    Run(_c.notWorldReady);
    if (_c.events) {
        _pointerSubscription = _c.events->OnPointerInput.Subscribe([this](const engine::PointerInput& input) {
            // Only the press is marked here; a pointer that stays down is picked up by
            // AnyPointerPressed in UpdateTips.
            if (input.phase == engine::PointerPhase::Down) _inputThisFrame = true;
        });
    }
    if (_c.application) {
        _pauseSubscription = _c.application->OnApplicationPause.Subscribe([this](bool pause) { OnApplicationPause(pause); });
        _focusSubscription = _c.application->OnApplicationFocus.Subscribe([this](bool focus) { OnApplicationFocus(focus); });
        _quitSubscription = _c.application->OnApplicationQuit.Subscribe([this] { OnApplicationQuit(); });
        _keySubscription = _c.application->OnKeyDown.Subscribe([this] { _inputThisFrame = true; });
        _backSubscription = _c.application->OnBackPressed.Subscribe([this] { OnBackPressed(); });
    }
}

void GameManager::Start() {
    _lastFrameTime = Now();
    Run(_c.beforeFirstFrame);
    StartRoutine(StartSequence());
}

engine::Routine GameManager::StartSequence() {
    Run(_c.initAtlases);
    if (_c.display) {
        _c.display->SetKeepScreenOn(true);
        _c.display->SetTargetFrameRate(_c.targetFrameRate);
    }
    while (!_c.configs || !_c.configs->IsConfigsLoaded()) {
        // The hook is looked at only while the configuration is not loaded. Ending here leaves
        // _isGameLoaded false, so no later lifecycle event saves over the player's file.
        if (_c.reportContentFailure) {
            // Nothing of the save is read or written for a world that cannot be shown.
            _c.reportContentFailure();
            co_return;
        }
        co_await engine::NextFrame();
    }
    if (_c.saveManager) _c.saveManager->LoadNow([this](GameSaveDtoV2& save) { LoadGameData(save); });
    // The time spent reading the save must not count towards the gap that Update pays for.
    _lastFrameTime = Now();
    // Both hooks are needed, as the wait below could not end without the second one. The extra
    // frame after closing passes before the loading screen is hidden.
    if (_c.openShopWindow && _c.shopWindowOpenedBefore) {
        Run(_c.openShopWindow);
        while (!_c.shopWindowOpenedBefore()) co_await engine::NextFrame();
        Run(_c.closeShopWindow);
        co_await engine::NextFrame();
    }
    // The autosave interval counts from the moment the game can be played, not from the
    // frames the shop took to build its rows behind the loading screen.
    _schedule.Restart(Now());
    _isGameLoaded = true;
    if (_c.loadingScreen) _c.loadingScreen->HideLoadingScreen();
    Run(_c.scheduleNotifications);
}

void GameManager::LoadGameData(GameSaveDtoV2& gameSaveDto) {
    Run(_c.load.tutorial, gameSaveDto);
    // The hook replaces the direct call, so the player's data is loaded once, not twice. Update
    // makes the same choice for the frame step.
    if (_c.load.playerInfo) _c.load.playerInfo(gameSaveDto);
    else if (_c.playerInfo) _c.playerInfo->LoadGameData(gameSaveDto);
    Run(_c.load.board, gameSaveDto);
    Run(_c.load.audio, gameSaveDto);
    Run(_c.load.tournament);
    Run(_c.load.dailyRewards, gameSaveDto);
    Run(_c.load.freeGold, gameSaveDto);
    Run(_c.load.speedBoost, gameSaveDto);
    Run(_c.load.notificationsReady);
}

void GameManager::Update() {
    const engine::DateTimeOffset now = Now();
    if (_isGameLoaded) {
        Run(_c.frame.quests);
        if (_c.frame.playerInfo) _c.frame.playerInfo();
        else if (_c.playerInfo) _c.playerInfo->InternalUpdate();
        Run(_c.frame.board);
        // A clock set back gives a negative gap: nothing to pay, the frame time moves on below.
        const engine::TimeSpan gap = now - _lastFrameTime;
        // This comes before the autosave so that the reward is worked out from the save made
        // before the gap. A gap of exactly 10 s pays nothing; one of 10.5 s is passed on whole.
        if (gap.TotalSeconds() > SuspensionGapSeconds && _c.playerInfo && _c.saveManager) {
            _c.playerInfo->GiveOfflineReward(_c.saveManager->GetLatestSaveFile(), gap);
        }
        if (_schedule.IsAutosaveDue(now)) Save(SaveSchedule::Reason::Autosave);
        UpdateTips();
    }
    // Cleared after the tips have read it, so a press and release between two frames still counts
    // as input.
    _inputThisFrame = false;
    _lastFrameTime = now;
}

void GameManager::UpdateTips() {
    const bool input = _inputThisFrame || (_c.events && _c.events->AnyPointerPressed());
    const double gameTime = GetTime().GameTime();
    if (input) {
        _lastActionGameTime = gameTime;
        if (_showTips) SetShowTips(false);
        return;
    }
    // With the last input at 12.0 s, tips are still off at 17.0 s and start on the first later
    // frame. An open popup holds them back without moving the last input time, so they can start
    // as soon as it is gone.
    if (_showTips || gameTime - _lastActionGameTime <= InactiveTimeToShowTips) return;
    if (_c.isAnyPopupOpen && _c.isAnyPopupOpen()) return;
    SetShowTips(true);
}

void GameManager::SetShowTips(bool value) {
    if (_showTips == value) return;
    // The flag changes before the event is raised, so a listener that asks ShowTips gets the new
    // value.
    _showTips = value;
    if (value) OnShowTipsStart.Raise();
    else OnShowTipsStop.Raise();
}

void GameManager::Save(SaveSchedule::Reason reason) {
    const engine::DateTimeOffset now = Now();
    if (!_schedule.ShouldSave(reason, now) || !_c.saveManager) return;
    _c.saveManager->SaveNow();
    // Recorded only after a save was made; a refused save or a missing save manager leaves the
    // schedule as it was.
    _schedule.Saved(reason, now);
}

void GameManager::SaveNow() { Save(SaveSchedule::Reason::Request); }

void GameManager::OnApplicationPause(bool pause) {
    if (pause && _isGameLoaded) Save(SaveSchedule::Reason::Lifecycle);
}

void GameManager::OnApplicationFocus(bool focus) {
    if (!focus && _isGameLoaded) Save(SaveSchedule::Reason::Lifecycle);
}

void GameManager::OnApplicationQuit() {
    if (_isGameLoaded) Save(SaveSchedule::Reason::Lifecycle);
}

void GameManager::OnBackPressed() {
    // While the world is still loading there is no screen to go back from.
    if (!_isGameLoaded) return;
    // The callback's result matters: true means a window was closed and this press is used up.
    if (_c.closeTopmostWindow && _c.closeTopmostWindow()) return;
    // The app ends as when its window is closed: OnApplicationQuit, and the save with it.
    if (_c.application) _c.application->OnQuitRequested.Raise();
}

}  // namespace game
