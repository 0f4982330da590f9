/*
 * Pushes the player's state into the screen's texts, bars and badges. Player events lead to small
 * Show methods, most of which read the value afresh from the player, so the same methods serve
 * events and full refreshes. Wire has to come first, because those methods use the stored player
 * pointer unchecked, while Enable, RefreshAll and TimersTick simply return without it. Values that
 * run down with time have no event here and move only when TimersTick is called.
 */
#include "game/ui/MainScreenDisplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalConstants.h"
#include "game/economy/PlayerInfoController.h"
#include "game/ui/IQuestRewardState.h"
#include "game/ui/ITournamentPlace.h"
#include "game/ui/MainScreenViews.h"
#include "game/ui/MainScreenWarnings.h"

namespace game {

namespace {

// The three helpers skip a null view, so a screen may leave out elements without the callers
// checking for them.
void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Callers may pass a raw ratio: it is clamped to 0..1 here. The value is set without notifying, so
// the slider's own change listeners do not take a display update for input.
void SetBar(engine::Slider* bar, float value) {
    if (bar) bar->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

MainScreenDisplay::MainScreenDisplay(const MainScreenViews& views, const MainScreenWarnings& warnings)
    : _views(views), _warnings(warnings) {}

// The player pointer is stored before anything is shown, since the Show methods read through it.
// Clearing the list first makes a second call replace the handlers instead of doubling them. The
// handlers capture `this`, so the object must stay at its address while they are subscribed.
void MainScreenDisplay::Wire(PlayerInfoController& playerInfo) {
    _playerInfo = &playerInfo;
    _wired.clear();
    _wired.push_back(playerInfo.OnIncomeUpgradeChanged.Subscribe([this](float) { ShowIncomeMultiplier(); }));
    _wired.push_back(playerInfo.OnTier2CurrencyChanged.Subscribe([this](const BigInt&) { ShowTier2Currency(); }));
    _wired.push_back(playerInfo.OnHardCurrencyChanged.Subscribe([this](int) { ShowHardCurrency(); }));
    _wired.push_back(playerInfo.OnSpeedBoostStatusChanged.Subscribe([this](float, bool active) {
        // Stored before ShowSpeedButton, which reads the flag to choose between the icon and the
        // timer.
        _isSpeedBoostActive = active;
        ShowSpeedButton();
        if (active) _warnings.ShowSplashForBonusEffect(RewardType::FlySpeed);
    }));
    _wired.push_back(playerInfo.OnIncomeBoostStatusChanged.Subscribe([this](bool active) {
        SetShown(_views.IncomeBoostParticles, active);
        ShowIncomeMultiplier();
        if (active) _warnings.ShowSplashForBonusEffect(RewardType::Earnings);
    }));
    _wired.push_back(
        playerInfo.OnMaxGameItemLevelReachedChanged.Subscribe([this](int level) { MaxLevelChanged(level); }));
    // Events report changes only, so the states already in force are read here. A boost that is
    // already running gets its look this way but no splash.
    _isSpeedBoostActive = playerInfo.IsSpeedBoostActive();
    ShowSpeedButton();
    SetShown(_views.IncomeBoostParticles, playerInfo.IsIncomeBoostActive());
    ShowQuestBadge();
    SetShown(_views.FreeSpinBadge, playerInfo.SpinAttemptsAvailable() > 0);
}

// Called before Wire, this subscribes nothing, and Wire does not make up for it: Enable has to be
// called again. It shows no values itself, so changes missed while disabled appear with the next
// event or with RefreshAll.
void MainScreenDisplay::Enable() {
    _enabled.clear();
    if (!_playerInfo) return;
    _enabled.push_back(_playerInfo->OnIncomeChanged.Subscribe([this](const BigInt&) { ShowIncome(); }));
    _enabled.push_back(_playerInfo->OnMoneyChanged.Subscribe([this](const BigInt&) { ShowMoney(); }));
    _enabled.push_back(_playerInfo->OnExperienceChanged.Subscribe([this] { ShowExperience(); }));
    // A level-up raises no experience event of its own at the top level: follow it too.
    _enabled.push_back(_playerInfo->OnLevelUp.Subscribe([this](int) { ShowExperience(); }));
}

void MainScreenDisplay::SetQuestRewardState(IQuestRewardState* quests) {
    _quests = quests;
    // Assigning drops the subscription to the previous source. With null the badge keeps its last
    // state, because ShowQuestBadge does nothing without a source.
    _questsChanged =
        quests ? quests->RewardClaimableChanged().Subscribe([this] { ShowQuestBadge(); }) : engine::Subscription{};
    ShowQuestBadge();
}

void MainScreenDisplay::SetTournamentPlace(ITournamentPlace* tournament) {
    _tournament = tournament;
    // A new source shows its place at the next tick, not 15 s later.
    _lastRankUpdate = -10000.0;
}

void MainScreenDisplay::RefreshAll(double gameTime) {
    if (!_playerInfo) return;
    ShowMoney();
    ShowIncome();
    ShowExperience();
    ShowTier2Currency();
    ShowHardCurrency();
    ShowIncomeMultiplier();
    ShowSpeedButton();
    ShowQuestBadge();
    SetShown(_views.IncomeBoostParticles, _playerInfo->IsIncomeBoostActive());
    TimersTick(gameTime);
}

void MainScreenDisplay::ShowMoney() {
    const std::string money = _playerInfo->GetCurrentMoney().ToString();
    SetText(_views.MoneyText, money);
    SetText(_views.TopLeftMoneyText, money);
}

void MainScreenDisplay::ShowIncome() {
    SetText(_views.IncomeText, _playerInfo->GetCurrentIncome().ToString() + "/sec");
}

void MainScreenDisplay::ShowExperience() {
    SetText(_views.LevelText, std::to_string(_playerInfo->PlayerLevel()));
    SetBar(_views.ExperienceBar, _playerInfo->GetExpProgress());
}

void MainScreenDisplay::ShowTier2Currency() {
    SetText(_views.Tier2CurrencyText, _playerInfo->GetTier2Currency().ToString());
}

void MainScreenDisplay::ShowHardCurrency() {
    SetText(_views.HardCurrencyText, std::to_string(_playerInfo->HardCurrency()));
}

void MainScreenDisplay::ShowIncomeMultiplier() {
    SetText(_views.IncomeMultiplierText, fmt::format("x{:.2f}", _playerInfo->GetFullIncomeMultiplier()));
}

void MainScreenDisplay::ShowSpeedButton() {
    // The multiplier's panel shows only a real gain; the boost's button stands apart and stays.
    const float multiplier = _playerInfo->GetFullSpeedMultiplier();
    SetText(_views.SpeedMultiplierText, fmt::format("x{:.2f}", multiplier));
    // The margin above 1 keeps tiny gains from showing: 1.004 would print as "x1.00" and stays
    // hidden, while 1.5 shows "x1.50".
    SetShown(_views.SpeedMultiplierContainer, multiplier > 1.01f);
    // The timer and the icon take opposite states of one flag, so they never show together.
    SetShown(_views.SpeedBoostTimerText ? _views.SpeedBoostTimerText->GetGameObject() : nullptr, _isSpeedBoostActive);
    SetShown(_views.SpeedBoostButtonIcon, !_isSpeedBoostActive);
}

void MainScreenDisplay::ShowQuestBadge() {
    if (_quests) SetShown(_views.QuestBadge, _quests->IsAnyRewardClaimable());
}

void MainScreenDisplay::TimersTick(double gameTime) {
    if (!_playerInfo) return;
    // A negative remainder counts as zero, which leaves the bar empty. The text is written only
    // during a boost, as ShowSpeedButton hides it otherwise.
    const int secondsLeft = std::max(0, _playerInfo->GetSpeedBoostSecondsLeft());
    if (_playerInfo->IsSpeedBoostActive())
        SetText(_views.SpeedBoostTimerText, engine::TimeSpan::FromSeconds(secondsLeft).Format("mm\\:ss"));
    SetBar(_views.SpeedBoostProgressBar, static_cast<float>(secondsLeft) / GlobalConstants::SpeedBoostMaxSeconds);
    SetShown(_views.FreeSpinBadge, _playerInfo->SpinAttemptsAvailable() > 0);
    SetShown(_views.FreeGameItemBadge, _playerInfo->IsFreeGameItemForAdsAvailable());
    if (_views.FreeGameItemBar && _clock) {
        // The bar fills as the wait runs down, in whole-second steps: 75.9 s left becomes 75, and
        // 1 - 75/300 gives 0.75. Once the time has passed the bar is full; with more than 300 s
        // left the result is negative and SetBar holds it at 0.
        const double until = (_playerInfo->TimeWhenGameItemForAdsAvailable - _clock->UtcNow()).TotalSeconds();
        const double whole = until > 0.0 ? std::floor(until) : 0.0;
        SetBar(_views.FreeGameItemBar, 1.0f - static_cast<float>(whole) / FreeGameItemSeconds);
    }
    // The time is noted only when a place is really read, so a tournament that is not yet
    // initialized does not use up the interval and its place appears at the first tick after it is
    // ready.
    if (_tournament && _tournament->IsTournamentInitialized() && gameTime - _lastRankUpdate > RankUpdateInterval) {
        _lastRankUpdate = gameTime;
        const int place = _tournament->GetPlayerPlace();
        SetText(_views.TournamentRankText, place == 0 ? "9999" : std::to_string(place));
    }
}

// The badge is only switched on here; no other method of this class hides it.
void MainScreenDisplay::MaxLevelChanged(int level) {
    const GameEnvironment world = _playerInfo->GetCurrentGameEnvironment();
    if (level == GlobalConstants::WorldUnlockGameItemLevel && (world == GameEnvironment::Dragons || world == GameEnvironment::Monsters))
        SetShown(_views.NewMapBadge, true);
}

}  // namespace game
