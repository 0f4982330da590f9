#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector3.h"
#include "game/core/RewardType.h"
#include "game/economy/IMainScreen.h"
#include "game/ui/MainScreenDisplay.h"
#include "game/ui/MainScreenFirstFrameOffer.h"
#include "game/ui/MainScreenFlyingCoins.h"
#include "game/ui/MainScreenViews.h"
#include "game/ui/MainScreenWarnings.h"
#include "game/ui/MainScreenWindowRegistry.h"

namespace engine {
class Clock;
}  // namespace engine

namespace game {

class BonusEffectSplashScreenWindowHandler;
class IGameWindow;
class IOfflineEarningsWindow;
class IQuestRewardState;
class ITournamentPlace;
class ITutorialState;
class MainScreenTimersHandler;
class MovingSpritesEmitter;
class PlayerInfoController;
class SaveManager;
class WarningPopupHandler;

// The main screen's root: the head-up display (money, income, level and
// experience, both other currencies, multipliers, the speed-boost timer,
// badges), the parent of every popup window, the one entry for short warnings
// and the flying coins towards the counters. Windows that cover the board ask
// it to show the money at the top left while they are open; the level display
// comes back when the last of them closes.
//
// It is made of parts it owns, one per concern, the way the player state is:
// the display (MainScreenDisplay), the window registry (MainScreenWindowRegistry),
// the warnings and splash (MainScreenWarnings), the flying coins
// (MainScreenFlyingCoins) and the first frame's offer (MainScreenFirstFrameOffer).
// Everything but the player state is handed in after it is built, through the
// setters below, so a later feature attaches its source (the tournament place,
// the offline-earnings window) without touching how the screen is built.
class MainUiCanvasHandler : public engine::Component, public IMainScreen {
public:
    static constexpr float RankUpdateInterval = MainScreenDisplay::RankUpdateInterval;
    static constexpr float FreeGameItemSeconds = MainScreenDisplay::FreeGameItemSeconds;

    using Views = MainScreenViews;

    // Collaborators of later features, all at once (each also has its own setter); each may be absent.
    struct Sources {
        ITutorialState* Tutorial = nullptr;
        IQuestRewardState* Quests = nullptr;
        ITournamentPlace* Tournament = nullptr;
        // The first-frame offline-earnings offer runs only with both of these.
        IOfflineEarningsWindow* OfflineEarningsWindow = nullptr;
        SaveManager* Saves = nullptr;
        // For the free-creature countdown bar and the time away.
        engine::Clock* Clock = nullptr;
        // Started on the first frame (the event rating's timer).
        std::function<void()> StartEventTimer;
    };

    MainUiCanvasHandler();

    // The player state and the once-a-second beat; the screen then follows the player.
    void Construct(PlayerInfoController& playerInfo, MainScreenTimersHandler* timers);

    // ---- Attach steps: any order, any time before the part is needed ----
    void SetViews(const Views& views);
    void SetWarningPopup(WarningPopupHandler* warning) { _warnings.SetWarningPopup(warning); }
    void SetSplash(BonusEffectSplashScreenWindowHandler* splash) { _warnings.SetSplash(splash); }
    void SetCurrencyEmitters(MovingSpritesEmitter* softCurrency, MovingSpritesEmitter* hardCurrency) {
        _coins.SetEmitters(softCurrency, hardCurrency);
    }
    void SetSources(const Sources& sources);
    void SetTutorial(ITutorialState* tutorial) { _firstFrame.SetTutorial(tutorial); }
    void SetQuestRewardState(IQuestRewardState* quests) { _display.SetQuestRewardState(quests); }
    void SetTournamentPlace(ITournamentPlace* tournament) { _display.SetTournamentPlace(tournament); }
    void SetOfflineEarningsWindow(IOfflineEarningsWindow* window) { _firstFrame.SetOfflineEarningsWindow(window); }
    void SetSaves(SaveManager* saves) { _firstFrame.SetSaves(saves); }
    void SetClock(engine::Clock* clock);
    void SetStartEventTimer(std::function<void()> startEventTimer) {
        _firstFrame.SetStartEventTimer(std::move(startEventTimer));
    }

    // ---- Money display claimed by windows ----
    void SetMoneyVisible(bool moneyVisible, IGameWindow* window) { _windows.SetMoneyVisible(moneyVisible, window); }
    bool IsMoneyVisibleOnTopLeft() const { return _windows.IsMoneyVisibleOnTopLeft(); }

    // ---- Popup windows ----
    std::vector<IGameWindow*> GetAllActivePopupWindows() const { return _windows.GetAllActivePopupWindows(); }
    bool IsAnyPopupWindowsActive() const { return !GetAllActivePopupWindows().empty(); }
    void CloseAllPopupWindowsIfAnyOpened() { _windows.CloseAllPopupWindowsExcept(nullptr); }
    void CloseAllPopupWindowsExcept(const IGameWindow* windowToLeftopen) {
        _windows.CloseAllPopupWindowsExcept(windowToLeftopen);
    }

    // ---- Warnings, splashes, flying currency ----
    void ShowWarningMessage(WarningMessages warningMessage, const std::string& param) override {
        _warnings.ShowWarningMessage(warningMessage, param);
    }
    void AnimateHardCurrencyReceivedDefault() override;
    void ShowSplashForBonusEffect(RewardType rewardType) { _warnings.ShowSplashForBonusEffect(rewardType); }
    void AnimateFlyingSoftCurrency(engine::Vector3 from, bool isWorldCoords) {
        _coins.AnimateFlyingSoftCurrency(from, isWorldCoords);
    }
    void AnimateFlyingHardCurrency(engine::Vector3 from, bool isWorldCoords) {
        _coins.AnimateFlyingHardCurrency(from, isWorldCoords);
    }
    void GoldPositionInUiChanged(engine::Vector3 goldPosition, bool isWorldCoords) {
        _coins.GoldPositionInUiChanged(goldPosition, isWorldCoords);
    }

    // The localization term a warning shows; empty for Unknown and the values without a popup.
    static std::string WarningTerm(WarningMessages warningMessage, const std::string& param, bool& showPopup) {
        return MainScreenWarnings::WarningTerm(warningMessage, param, showPopup);
    }
    const Views& GetViews() const { return _views; }
    // Ties a subscription of the screen's buttons to the screen's life.
    void KeepSubscription(engine::Subscription subscription) { _kept.push_back(std::move(subscription)); }

    // ---- The parts ----
    MainScreenDisplay& Display() { return _display; }
    MainScreenWindowRegistry& Windows() { return _windows; }
    MainScreenWarnings& Warnings() { return _warnings; }
    MainScreenFlyingCoins& FlyingCoins() { return _coins; }
    MainScreenFirstFrameOffer& FirstFrameOffer() { return _firstFrame; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    double GameTime() const;

    PlayerInfoController* _playerInfo = nullptr;
    MainScreenTimersHandler* _timers = nullptr;
    Views _views;  // before the parts, which read it
    MainScreenWarnings _warnings;
    MainScreenWindowRegistry _windows;
    MainScreenFlyingCoins _coins;
    MainScreenDisplay _display;
    MainScreenFirstFrameOffer _firstFrame;

    engine::Subscription _tick;  // while enabled
    std::vector<engine::Subscription> _kept;
};

}  // namespace game
