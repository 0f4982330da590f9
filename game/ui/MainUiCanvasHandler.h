#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector3.h"
#include "game/core/RewardType.h"
#include "game/economy/IMainScreen.h"

namespace engine {
class Clock;
class GameObject;
class Image;
class Slider;
class Text;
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
class MainUiCanvasHandler : public engine::Component, public IMainScreen {
public:
    static constexpr float RankUpdateInterval = 15.0f;
    static constexpr float FreeGameItemSeconds = 300.0f;

    // What the head-up display is made of; the builder fills it, tests may leave parts out.
    struct Views {
        engine::Text* MoneyText = nullptr;         // the big counter over the board
        engine::Text* TopLeftMoneyText = nullptr;  // the counter shown over windows
        engine::Text* IncomeText = nullptr;
        engine::Text* LevelText = nullptr;
        engine::Slider* ExperienceBar = nullptr;
        engine::Text* Tier2CurrencyText = nullptr;
        engine::Text* HardCurrencyText = nullptr;
        engine::Text* IncomeMultiplierText = nullptr;
        engine::Text* SpeedMultiplierText = nullptr;
        engine::GameObject* SpeedMultiplierContainer = nullptr;
        engine::Text* SpeedBoostTimerText = nullptr;
        engine::GameObject* SpeedBoostButtonIcon = nullptr;
        engine::Slider* SpeedBoostProgressBar = nullptr;
        engine::GameObject* IncomeBoostParticles = nullptr;
        engine::GameObject* LevelRoot = nullptr;
        engine::GameObject* MoneyRoot = nullptr;
        engine::GameObject* SoftCurrencyIconTopLeft = nullptr;
        engine::GameObject* SoftCurrencyIconBoard = nullptr;
        engine::GameObject* HardCurrencyIcon = nullptr;
        engine::GameObject* QuestBadge = nullptr;
        engine::GameObject* FreeSpinBadge = nullptr;
        engine::GameObject* FreeGameItemBadge = nullptr;
        engine::GameObject* NewMapBadge = nullptr;
        engine::Slider* FreeGameItemBar = nullptr;
        engine::Text* TournamentRankText = nullptr;
        engine::GameObject* PopupWindowsParent = nullptr;
    };

    // Collaborators of later features; each may be absent, its display then stays as built.
    struct Sources {
        ITutorialState* Tutorial = nullptr;
        IQuestRewardState* Quests = nullptr;
        ITournamentPlace* Tournament = nullptr;
        // The first-frame offline-earnings offer runs only with both of these.
        IOfflineEarningsWindow* OfflineEarningsWindow = nullptr;
        SaveManager* Saves = nullptr;
        // For the free-creature countdown bar.
        engine::Clock* Clock = nullptr;
        // Started on the first frame (the event rating's timer).
        std::function<void()> StartEventTimer;
    };

    void Construct(PlayerInfoController& playerInfo, const Views& views, WarningPopupHandler* warning,
                   BonusEffectSplashScreenWindowHandler* splash, MainScreenTimersHandler* timers,
                   MovingSpritesEmitter* softCurrencyEmitter, MovingSpritesEmitter* hardCurrencyEmitter,
                   Sources sources);

    // ---- Money display claimed by windows ----
    void SetMoneyVisible(bool moneyVisible, IGameWindow* window);
    bool IsMoneyVisibleOnTopLeft() const { return !_windowsOpened.empty(); }

    // ---- Popup windows ----
    std::vector<IGameWindow*> GetAllActivePopupWindows() const;
    bool IsAnyPopupWindowsActive() const { return !GetAllActivePopupWindows().empty(); }
    void CloseAllPopupWindowsIfAnyOpened();
    void CloseAllPopupWindowsExcept(const IGameWindow* windowToLeftopen);

    // ---- Warnings, splashes, flying currency ----
    void ShowWarningMessage(WarningMessages warningMessage, const std::string& param) override;
    void AnimateHardCurrencyReceivedDefault() override;
    void ShowSplashForBonusEffect(RewardType rewardType);
    void AnimateFlyingSoftCurrency(engine::Vector3 from, bool isWorldCoords);
    void AnimateFlyingHardCurrency(engine::Vector3 from, bool isWorldCoords);
    void GoldPositionInUiChanged(engine::Vector3 goldPosition, bool isWorldCoords);

    // The localization term a warning shows; empty for Unknown and the values without a popup.
    static std::string WarningTerm(WarningMessages warningMessage, const std::string& param, bool& showPopup);
    const Views& GetViews() const { return _views; }
    // Ties a subscription of the screen's buttons to the screen's life.
    void KeepSubscription(engine::Subscription subscription) { _wired.push_back(std::move(subscription)); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine FirstFrame();
    void RefreshAll();
    void ShowMoney();
    void ShowIncome();
    void ShowExperience();
    void ShowTier2Currency();
    void ShowHardCurrency();
    void ShowIncomeMultiplier();
    void ShowSpeedButton();
    void TimersTick();
    void MaxLevelChanged(int level);
    void ApplyMoneyRoot();
    engine::Vector3 SoftCurrencyTarget(bool& isWorld) const;
    engine::Vector3 ScreenPositionOf(const engine::GameObject* object) const;

    PlayerInfoController* _playerInfo = nullptr;
    Views _views;
    WarningPopupHandler* _warning = nullptr;
    BonusEffectSplashScreenWindowHandler* _splash = nullptr;
    MainScreenTimersHandler* _timers = nullptr;
    MovingSpritesEmitter* _softCurrencyEmitter = nullptr;
    MovingSpritesEmitter* _hardCurrencyEmitter = nullptr;
    Sources _sources;

    std::set<IGameWindow*> _windowsOpened;
    bool _isSpeedBoostActive = false;
    double _lastRankUpdate = -10000.0;

    std::vector<engine::Subscription> _wired;    // for the component's life
    std::vector<engine::Subscription> _enabled;  // while enabled
};

}  // namespace game
