#include "game/ui/MainUiCanvasHandler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSpan.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalConstants.h"
#include "game/economy/ITutorialState.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/GameWindow.h"
#include "game/ui/IOfflineEarningsWindow.h"
#include "game/ui/IQuestRewardState.h"
#include "game/ui/ITournamentPlace.h"
#include "game/ui/MainScreenTimersHandler.h"
#include "game/ui/MovingSpritesEmitter.h"
#include "game/ui/WarningPopupHandler.h"

namespace game {

namespace {

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string WindowText(IGameWindow* window) {
    if (auto* named = dynamic_cast<GameWindow*>(window)) return named->WindowName();
    return "IGameWindow";
}

}  // namespace

void MainUiCanvasHandler::Construct(PlayerInfoController& playerInfo, const Views& views, WarningPopupHandler* warning,
                                    BonusEffectSplashScreenWindowHandler* splash, MainScreenTimersHandler* timers,
                                    MovingSpritesEmitter* softCurrencyEmitter,
                                    MovingSpritesEmitter* hardCurrencyEmitter, Sources sources) {
    _playerInfo = &playerInfo;
    _views = views;
    _warning = warning;
    _splash = splash;
    _timers = timers;
    _softCurrencyEmitter = softCurrencyEmitter;
    _hardCurrencyEmitter = hardCurrencyEmitter;
    _sources = std::move(sources);

    _wired.push_back(playerInfo.OnIncomeUpgradeChanged.Subscribe([this](float) { ShowIncomeMultiplier(); }));
    _wired.push_back(playerInfo.OnTier2CurrencyChanged.Subscribe([this](const BigInt&) { ShowTier2Currency(); }));
    _wired.push_back(playerInfo.OnHardCurrencyChanged.Subscribe([this](int) { ShowHardCurrency(); }));
    _wired.push_back(playerInfo.OnSpeedBoostStatusChanged.Subscribe([this](float, bool active) {
        _isSpeedBoostActive = active;
        ShowSpeedButton();
        if (active) ShowSplashForBonusEffect(RewardType::FlySpeed);
    }));
    _wired.push_back(playerInfo.OnIncomeBoostStatusChanged.Subscribe([this](bool active) {
        SetShown(_views.IncomeBoostParticles, active);
        ShowIncomeMultiplier();
        if (active) ShowSplashForBonusEffect(RewardType::Earnings);
    }));
    _wired.push_back(playerInfo.OnMaxGameItemLevelReachedChanged.Subscribe([this](int level) { MaxLevelChanged(level); }));
    _isSpeedBoostActive = playerInfo.IsSpeedBoostActive();
    ShowSpeedButton();
    SetShown(_views.IncomeBoostParticles, playerInfo.IsIncomeBoostActive());
    if (_sources.Quests) {
        SetShown(_views.QuestBadge, _sources.Quests->IsAnyRewardClaimable());
        _wired.push_back(_sources.Quests->RewardClaimableChanged().Subscribe(
            [this] { SetShown(_views.QuestBadge, _sources.Quests->IsAnyRewardClaimable()); }));
    }
    SetShown(_views.FreeSpinBadge, playerInfo.SpinAttemptsAvailable() > 0);
    ApplyMoneyRoot();
    // Enabled before it was wired: take up the per-frame listeners now.
    if (IsActiveAndEnabled()) OnEnable();
}

void MainUiCanvasHandler::OnEnable() {
    _enabled.clear();
    if (!_playerInfo) return;
    _enabled.push_back(_playerInfo->OnIncomeChanged.Subscribe([this](const BigInt&) { ShowIncome(); }));
    _enabled.push_back(_playerInfo->OnMoneyChanged.Subscribe([this](const BigInt&) { ShowMoney(); }));
    _enabled.push_back(_playerInfo->OnExperienceChanged.Subscribe([this] { ShowExperience(); }));
    // A level-up raises no experience event of its own at the top level: follow it too.
    _enabled.push_back(_playerInfo->OnLevelUp.Subscribe([this](int) { ShowExperience(); }));
    if (_timers) _enabled.push_back(_timers->TimersUpdated.Subscribe([this] { TimersTick(); }));
    RefreshAll();
}

void MainUiCanvasHandler::OnDisable() { _enabled.clear(); }

void MainUiCanvasHandler::RefreshAll() {
    ShowMoney();
    ShowIncome();
    ShowExperience();
    ShowTier2Currency();
    ShowHardCurrency();
    ShowIncomeMultiplier();
    ShowSpeedButton();
    TimersTick();
}

void MainUiCanvasHandler::ShowMoney() {
    const std::string money = _playerInfo->GetCurrentMoney().ToString();
    SetText(_views.MoneyText, money);
    SetText(_views.TopLeftMoneyText, money);
}

void MainUiCanvasHandler::ShowIncome() { SetText(_views.IncomeText, _playerInfo->GetCurrentIncome().ToString() + "/sec"); }

void MainUiCanvasHandler::ShowExperience() {
    SetText(_views.LevelText, std::to_string(_playerInfo->PlayerLevel()));
    if (_views.ExperienceBar) _views.ExperienceBar->SetValueWithoutNotify(std::clamp(_playerInfo->GetExpProgress(), 0.0f, 1.0f));
}

void MainUiCanvasHandler::ShowTier2Currency() { SetText(_views.Tier2CurrencyText, _playerInfo->GetTier2Currency().ToString()); }

void MainUiCanvasHandler::ShowHardCurrency() { SetText(_views.HardCurrencyText, std::to_string(_playerInfo->HardCurrency())); }

void MainUiCanvasHandler::ShowIncomeMultiplier() {
    SetText(_views.IncomeMultiplierText, fmt::format("x{:.2f}", _playerInfo->GetFullIncomeMultiplier()));
}

void MainUiCanvasHandler::ShowSpeedButton() {
    const float multiplier = _playerInfo->GetFullSpeedMultiplier();
    SetText(_views.SpeedMultiplierText, fmt::format("x{:.2f}", multiplier));
    SetShown(_views.SpeedMultiplierContainer, multiplier > 1.01f);
    SetShown(_views.SpeedBoostTimerText ? _views.SpeedBoostTimerText->GetGameObject() : nullptr, _isSpeedBoostActive);
    SetShown(_views.SpeedBoostButtonIcon, !_isSpeedBoostActive);
}

void MainUiCanvasHandler::TimersTick() {
    if (!_playerInfo) return;
    const int secondsLeft = std::max(0, _playerInfo->GetSpeedBoostSecondsLeft());
    if (_playerInfo->IsSpeedBoostActive())
        SetText(_views.SpeedBoostTimerText, engine::TimeSpan::FromSeconds(secondsLeft).Format("mm\\:ss"));
    if (_views.SpeedBoostProgressBar)
        _views.SpeedBoostProgressBar->SetValueWithoutNotify(
            std::clamp(static_cast<float>(secondsLeft) / GlobalConstants::SpeedBoostMaxSeconds, 0.0f, 1.0f));
    SetShown(_views.FreeSpinBadge, _playerInfo->SpinAttemptsAvailable() > 0);
    SetShown(_views.FreeGameItemBadge, _playerInfo->IsFreeGameItemForAdsAvailable());
    if (_views.FreeGameItemBar && _sources.Clock) {
        const double until = (_playerInfo->TimeWhenGameItemForAdsAvailable - _sources.Clock->UtcNow()).TotalSeconds();
        const double whole = until > 0.0 ? std::floor(until) : 0.0;
        _views.FreeGameItemBar->SetValueWithoutNotify(
            std::clamp(1.0f - static_cast<float>(whole) / FreeGameItemSeconds, 0.0f, 1.0f));
    }
    if (_sources.Tournament && _sources.Tournament->IsTournamentInitialized() &&
        GetTime().GameTime() - _lastRankUpdate > RankUpdateInterval) {
        _lastRankUpdate = GetTime().GameTime();
        const int place = _sources.Tournament->GetPlayerPlace();
        SetText(_views.TournamentRankText, place == 0 ? "9999" : std::to_string(place));
    }
}

void MainUiCanvasHandler::MaxLevelChanged(int level) {
    const GameEnvironment world = _playerInfo->GetCurrentGameEnvironment();
    if (level == 30 && (world == GameEnvironment::Dragons || world == GameEnvironment::Monsters))
        SetShown(_views.NewMapBadge, true);
}

// ---------------------------------------------------------------- windows

void MainUiCanvasHandler::SetMoneyVisible(bool moneyVisible, IGameWindow* window) {
    if (moneyVisible) {
        _windowsOpened.insert(window);
    } else if (_windowsOpened.erase(window) == 0) {
        engine::Log::Error("Window is closed, but it was not opened: " + WindowText(window));
    }
    ApplyMoneyRoot();
}

void MainUiCanvasHandler::ApplyMoneyRoot() {
    const bool top = IsMoneyVisibleOnTopLeft();
    SetShown(_views.MoneyRoot, top);
    SetShown(_views.LevelRoot, !top);
    if (_softCurrencyEmitter) {
        bool isWorld = false;
        const engine::Vector3 target = SoftCurrencyTarget(isWorld);
        _softCurrencyEmitter->UpdateEndPosition(target, isWorld);
    }
}

std::vector<IGameWindow*> MainUiCanvasHandler::GetAllActivePopupWindows() const {
    std::vector<IGameWindow*> windows;
    if (!_views.PopupWindowsParent) return windows;
    for (GameWindow* window : _views.PopupWindowsParent->GetComponentsInChildren<GameWindow>(false))
        windows.push_back(window);
    return windows;
}

void MainUiCanvasHandler::CloseAllPopupWindowsIfAnyOpened() { CloseAllPopupWindowsExcept(nullptr); }

void MainUiCanvasHandler::CloseAllPopupWindowsExcept(const IGameWindow* windowToLeftopen) {
    for (IGameWindow* window : GetAllActivePopupWindows()) {
        if (window == windowToLeftopen) continue;
        auto* component = dynamic_cast<engine::Component*>(window);
        if (!component || !component->GetGameObject()) {
            engine::Log::Error("Can't close popup window " + WindowText(window) + ": it is not a scene object.");
            continue;
        }
        // Closing one window may close another (a menu closing its sub-window): skip what is no longer open.
        if (component->GetGameObject()->ActiveInHierarchy()) window->CloseWindow();
    }
}

// ---------------------------------------------------------------- warnings and effects

std::string MainUiCanvasHandler::WarningTerm(WarningMessages warningMessage, const std::string& param,
                                             bool& showPopup) {
    showPopup = true;
    switch (warningMessage) {
        case WarningMessages::NoFlyingSlots: return "No room on the skyway";
        case WarningMessages::NoFreePlatforms: return "Not enough space";
        case WarningMessages::NotEnoughMoney: return "Not enough money";
        case WarningMessages::ComingSoon: return "Coming soon";
        case WarningMessages::NotEnoughHardCurrency: showPopup = false; return "";
        case WarningMessages::Custom: return param;
        case WarningMessages::Unknown:
        default:
            engine::Log::Warning("Trying to show user Unknown warning message.");
            return "";
    }
}

void MainUiCanvasHandler::ShowWarningMessage(WarningMessages warningMessage, const std::string& param) {
    bool showPopup = true;
    const std::string term = WarningTerm(warningMessage, param, showPopup);
    if (showPopup && _warning) _warning->ShowMessage(term);
}

void MainUiCanvasHandler::ShowSplashForBonusEffect(RewardType rewardType) {
    if (_splash) _splash->Show(rewardType);
}

engine::Vector3 MainUiCanvasHandler::ScreenPositionOf(const engine::GameObject* object) const {
    if (!object) return {};
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&object->GetTransform());
    const engine::Canvas* canvas = engine::Canvas::Of(object);
    if (!rect || !canvas) return object->GetTransform().Position();
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const engine::Camera* camera = object->GetScene() ? engine::Camera::FindMain(*object->GetScene()) : nullptr;
    const engine::Vector2 screen = canvas->CanvasToScreen(centre, camera);
    return {screen.x, screen.y, 0.0f};
}

engine::Vector3 MainUiCanvasHandler::SoftCurrencyTarget(bool& isWorld) const {
    isWorld = false;
    return ScreenPositionOf(IsMoneyVisibleOnTopLeft() ? _views.SoftCurrencyIconTopLeft : _views.SoftCurrencyIconBoard);
}

void MainUiCanvasHandler::AnimateFlyingSoftCurrency(engine::Vector3 from, bool isWorldCoords) {
    if (!_softCurrencyEmitter) return;
    bool isWorld = false;
    const engine::Vector3 target = SoftCurrencyTarget(isWorld);
    _softCurrencyEmitter->StartAnimationFromWorldPosition(from, isWorldCoords, target, isWorld, nullptr);
}

void MainUiCanvasHandler::AnimateFlyingHardCurrency(engine::Vector3 from, bool isWorldCoords) {
    if (!_hardCurrencyEmitter) return;
    _hardCurrencyEmitter->StartAnimationFromWorldPosition(from, isWorldCoords,
                                                          ScreenPositionOf(_views.HardCurrencyIcon), false, nullptr);
}

void MainUiCanvasHandler::AnimateHardCurrencyReceivedDefault() {
    // From the middle of the screen, then the splash that names the reward.
    const engine::Canvas* canvas = engine::Canvas::Of(GetGameObject());
    const engine::PixelSize screen = canvas ? canvas->ScreenSize() : engine::PixelSize{1080, 1920};
    AnimateFlyingHardCurrency({screen.width * 0.5f, screen.height * 0.5f, 0.0f}, false);
    ShowSplashForBonusEffect(RewardType::HardCurrency);
}

void MainUiCanvasHandler::GoldPositionInUiChanged(engine::Vector3 goldPosition, bool isWorldCoords) {
    if (_softCurrencyEmitter) _softCurrencyEmitter->UpdateEndPosition(goldPosition, isWorldCoords);
}

// ---------------------------------------------------------------- first frame

void MainUiCanvasHandler::Start() { StartRoutine(FirstFrame()); }

engine::Routine MainUiCanvasHandler::FirstFrame() {
    if (_playerInfo && !_playerInfo->IsInitialized()) co_await engine::NextFrame();
    if (_sources.StartEventTimer) _sources.StartEventTimer();
    // The offer needs the offline-earnings window; without it there is nothing to offer.
    if (!_playerInfo || !_sources.OfflineEarningsWindow || !_sources.Saves) co_return;
    if (!_sources.Tutorial || !_sources.Tutorial->AllTutorialsFinished()) {
        engine::Log::Info("tut not completed");
        co_return;
    }
    engine::Log::Info("tutorial completed");
    co_await engine::WaitForSeconds(0.2f);
    GameSaveDtoV2* save = _sources.Saves->GetLatestSaveFile();
    if (!save || !_sources.Clock) co_return;
    const engine::TimeSpan away = _sources.Clock->UtcNow() - save->SaveTime;
    // Only what the load has not paid already (an absence of up to 150 s is paid there).
    const BigInt earnings = _playerInfo->GetOfflineEarningsNotYetPaid(*save, away);
    engine::Log::Info("offline earnings:" + earnings.ToString());
    if (earnings > BigInt()) _sources.OfflineEarningsWindow->OpenWindowPrecalculated(earnings);
}

}  // namespace game
