/*
 * Turns the player's base income into the shown income, runs the timed speed and income boosts,
 * and hands out daily gifts and lucky-wheel attempts. A boost lives in two places: a UTC finish
 * time, and a last-known active flag that the multipliers read. The per-frame update compares the
 * two and raises the change events once a boost runs out. Wheel attempts work alike: a list of
 * times is the source, and the available count is derived from it. On loading, LoadBoosts must run
 * before ResumeBoosts, which announces boosts still running using the times and multipliers just
 * loaded.
 */
#include "game/economy/PlayerBoosts.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/GlobalConstants.h"
#include "game/economy/IAudioPlayer.h"

namespace game {

namespace {

constexpr float ConstantFlightSpeedBonus = 0.5f;
constexpr float BalanceScaler = 0.85f;
constexpr int DailyGiftHardCurrency = 30;
constexpr int DailyGiftMaxDays = 7;
constexpr int SpinAttemptCooldownHours = 8;

// A finish time long past, so both boosts count as inactive until time is added or a save is
// loaded.
engine::DateTimeOffset UnixEpoch() { return engine::DateTimeOffset(1970, 1, 1, 0, 0, 0, engine::TimeSpan::Zero()); }

}  // namespace

PlayerBoosts::PlayerBoosts(const PlayerInfoServices& services, PlayerInfoEvents& events, PlayerCurrencies& currencies,
                           const PlayerPurchases& purchases,
                           std::optional<engine::DateTimeOffset>& nextPremiumDailyRewardAvailableTime)
    : _services(services),
      _events(events),
      _currencies(currencies),
      _purchases(purchases),
      _nextPremiumDailyRewardAvailableTime(nextPremiumDailyRewardAvailableTime),
      _speedTimedBonusFinishTime(UnixEpoch()),
      _incomeTimedBonusFinishTime(UnixEpoch()) {}

// ---------------------------------------------------------------- income and factors

void PlayerBoosts::AddIncome(const BigInt& input) {
    // The stored income is the plain sum without multipliers; listeners receive the multiplied
    // value.
    _income.Add(input);
    _events.OnIncomeChanged.Raise(GetCurrentIncome());
}

// Removing more than is stored leaves zero rather than a negative income, and the event is raised
// either way.
void PlayerBoosts::RemoveIncome(const BigInt& input) {
    auto left = _income.TrySubstract(input);
    if (left) {
        _income = std::move(*left);
    } else {
        engine::Log::Error("Failed to remove income (" + input.ToString() + ") from value (" + _income.ToString() +
                           ").");
        _income = BigInt();
    }
    _events.OnIncomeChanged.Raise(GetCurrentIncome());
}

// Example: base 1000, upgrade 2, both boosts active with multiplier 2: (2 + 1) * 0.85 * (2 + 0.5)
// = 6.375, so about 6375.
BigInt PlayerBoosts::GetCurrentIncome() const { return BigInt::MultiplyBigInt(_income, GetFinalIncomeMultiplier()); }

float PlayerBoosts::GetIncomeBoostMultiplier() const {
    // The boost is added to the upgrade multiplier, so only the part above 1 counts: 2 adds 1, and
    // a configured value below 1 adds nothing instead of lowering income.
    return _incomeBoostActiveLast ? std::max(_incomeTimedBonusMultiplier - 1.0f, 0.0f) : 0.0f;
}

// Reads the flag, not the clock, so the factor changes together with the events that announce it.
// Without a boost it is the neutral 1.
float PlayerBoosts::GetSpeedBoostMultiplier() const { return _speedBoostActiveLast ? _speedTimedBonusMultiplier : 1.0f; }

float PlayerBoosts::GetFullSpeedMultiplier() const { return GetSpeedBoostMultiplier() + ConstantFlightSpeedBonus; }

float PlayerBoosts::GetFullIncomeMultiplier() const {
    return (_purchases.IncomeUpgradeMultiplier() + GetIncomeBoostMultiplier()) * BalanceScaler;
}

// Speed counts towards income too, which is why a change of the speed boost also raises
// OnIncomeChanged.
float PlayerBoosts::GetFinalIncomeMultiplier() const {
    return (_purchases.IncomeUpgradeMultiplier() + GetIncomeBoostMultiplier()) * BalanceScaler *
           GetFullSpeedMultiplier();
}

float PlayerBoosts::GetFinalIncomeMultiplierWithoutBoosts() const { return _purchases.IncomeUpgradeMultiplier() * 1.5f; }

// ---------------------------------------------------------------- boosts

bool PlayerBoosts::IsSpeedBoostActive() const { return _speedTimedBonusFinishTime > _services.Clock().UtcNow(); }

bool PlayerBoosts::IsIncomeBoostActive() const { return _incomeTimedBonusFinishTime > _services.Clock().UtcNow(); }

void PlayerBoosts::AddSpeedBoostTime(int seconds) {
    auto now = _services.Clock().UtcNow();
    // A running boost is extended from its finish, an expired one starts from now. With 600
    // seconds left, adding 400 would give 1000, and the cap cuts it to 900.
    auto finish = (IsSpeedBoostActive() ? _speedTimedBonusFinishTime : now).AddSeconds(seconds);
    auto cap = now.AddSeconds(GlobalConstants::SpeedBoostMaxSeconds);
    _speedTimedBonusFinishTime = finish > cap ? cap : finish;
    _events.OnSpeedBoostTimeAdded.Raise();
    // Does nothing when the boost was already active; extending it is then announced only by the
    // event above.
    SpeedBoostChangeState(true);
}

void PlayerBoosts::AddIncomeBoostTime(float seconds) {
    auto now = _services.Clock().UtcNow();
    auto finish = (IsIncomeBoostActive() ? _incomeTimedBonusFinishTime : now).AddSeconds(seconds);
    auto cap = now.AddSeconds(GlobalConstants::IncomeBoostMaxSeconds);
    _incomeTimedBonusFinishTime = finish > cap ? cap : finish;
    // Extending a running income boost raises no event at all, since the state does not change.
    IncomeBoostChangeState(true);
}

int PlayerBoosts::GetSpeedBoostSecondsLeft() const {
    double left = (_speedTimedBonusFinishTime - _services.Clock().UtcNow()).TotalSeconds();
    if (left <= 0) return 0;
    // Loading cuts boosts to the cap, but the clock may still jump; never convert past the int range.
    return left >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(left);
}

void PlayerBoosts::SpeedBoostChangeState(bool value) {
    if (value == _speedBoostActiveLast) return;
    // Set before the events are raised, because the multipliers sent with them read this flag.
    _speedBoostActiveLast = value;
    if (auto* audio = _services.Collaborators().Audio) audio->SpeedBoostStatusChanged(value);
    _events.OnSpeedBoostStatusChanged.Raise(GetFullSpeedMultiplier(), value);
    _events.OnIncomeChanged.Raise(GetCurrentIncome());
}

void PlayerBoosts::IncomeBoostChangeState(bool value) {
    if (value == _incomeBoostActiveLast) return;
    _incomeBoostActiveLast = value;
    if (auto* audio = _services.Collaborators().Audio) audio->IncomeBoostStatusChanged(value);
    _events.OnIncomeBoostStatusChanged.Raise(value);
    _events.OnIncomeChanged.Raise(GetCurrentIncome());
}

// ---------------------------------------------------------------- daily gift

void PlayerBoosts::GivePremiumDailyReward() {
    auto now = _services.Clock().LocalNow();
    // A clock once set ahead (or a damaged "9999-12-31") would hold the gift
    // back for as long: the next one is never more than a day away.
    if (_nextPremiumDailyRewardAvailableTime && *_nextPremiumDailyRewardAvailableTime > now.AddDays(1)) {
        engine::Log::Error("Next daily reward is further away then 1 day. Should never happen. Set default vaule.");
        // After this cut the gift still lies ahead, so the check below returns without paying.
        _nextPremiumDailyRewardAvailableTime = now.AddDays(1);
    }
    int days = 1;
    if (_nextPremiumDailyRewardAvailableTime) {
        if (now < *_nextPremiumDailyRewardAvailableTime) return;
        // Whole days overdue, fraction dropped: 1.5 days late pays one gift (30), 2.9 days pays
        // two (60), and 10 days pays the limit of seven (210). With no stored time one gift is
        // paid.
        auto d = static_cast<long long>((now - *_nextPremiumDailyRewardAvailableTime).TotalDays());
        if (d >= 2 && d <= DailyGiftMaxDays) days = static_cast<int>(d);
        else if (d > DailyGiftMaxDays) days = DailyGiftMaxDays;
    }
    for (int i = 0; i < days; ++i) _currencies.AddHardCurrency(DailyGiftHardCurrency, "subscription_daily");
    // The next gift opens at the coming local midnight, whatever the hour of this one, so further
    // calls on the same day pay nothing.
    engine::DateTimeOffset midnight(now.Year(), now.Month(), now.Day(), 0, 0, 0, now.Offset());
    _nextPremiumDailyRewardAvailableTime = midnight.AddDays(1);
}

// ---------------------------------------------------------------- lucky-wheel attempts

void PlayerBoosts::SetSpinAttemptsAvailable(int value) {
    value = std::clamp(value, 0, SpinAttemptsMax());
    if (value == _spinAttemptsAvailable) return;
    _spinAttemptsAvailable = value;
    _events.OnSpinAttemptsChanged.Raise(value);
}

void PlayerBoosts::UpdateSpinAttempts(bool forced) {
    // A full count needs no scan each frame. Loading forces one, because the list was replaced and
    // the old count says nothing about it.
    if (!forced && _spinAttemptsAvailable >= SpinAttemptsMax()) return;
    auto now = _services.Clock().UtcNow();
    auto usable = std::count_if(_spinAttemptsAvailabilityTimes.begin(), _spinAttemptsAvailabilityTimes.end(),
                                [&](const engine::DateTimeOffset& t) { return t <= now; });
    SetSpinAttemptsAvailable(static_cast<int>(usable));
}

bool PlayerBoosts::UseSpinAttempt() {
    // Without a usable attempt the earliest entry lies ahead; pushing it further
    // would take an attempt the player never had.
    if (_spinAttemptsAvailable <= 0 || _spinAttemptsAvailabilityTimes.empty()) {
        engine::Log::Warning("Trying to use a lucky spin attempt but none is available.");
        return false;
    }
    SetSpinAttemptsAvailable(_spinAttemptsAvailable - 1);
    // The earliest entry is a usable one, and its wait starts now, not at its old time. With
    // entries 06:00 and 09:00 at 10:00, the first becomes 18:00 and one attempt is left, matching
    // the lowered count.
    auto earliest = std::min_element(_spinAttemptsAvailabilityTimes.begin(), _spinAttemptsAvailabilityTimes.end());
    *earliest = _services.Clock().UtcNow().AddHours(SpinAttemptCooldownHours);
    return true;
}

// May lie in the past when an attempt is already usable; an empty list gives the minimum date.
engine::DateTimeOffset PlayerBoosts::GetSpinAttemptMinTimier() const {
    if (_spinAttemptsAvailabilityTimes.empty()) return engine::DateTimeOffset::MinValue();
    return *std::min_element(_spinAttemptsAvailabilityTimes.begin(), _spinAttemptsAvailabilityTimes.end());
}

// ---------------------------------------------------------------- per frame and persistence

void PlayerBoosts::InternalUpdate() {
    // A finish time passes without any signal, so expiry is noticed here, and the bonus keeps
    // counting until this call.
    if (_speedBoostActiveLast && !IsSpeedBoostActive()) SpeedBoostChangeState(false);
    if (_incomeBoostActiveLast && !IsIncomeBoostActive()) IncomeBoostChangeState(false);
    UpdateSpinAttempts(false);
}

void PlayerBoosts::LoadSpinAttempts(const PlayerInfoSaveEntryDtoV2& entry) {
    _spinAttemptsAvailabilityTimes = entry.SpinAttemptsAvailabilityTimes;
    UpdateSpinAttempts(true);
}

// Raises no events and leaves the active flags alone.
void PlayerBoosts::LoadBoosts(const PlayerInfoSaveEntryDtoV2& entry) {
    _incomeTimedBonusFinishTime =
        BoostFinishTimeWithinCap("income", entry.IncomeTimedBonusFinishTime, GlobalConstants::IncomeBoostMaxSeconds);
    _speedTimedBonusFinishTime =
        BoostFinishTimeWithinCap("speed", entry.SpeedTimedBonusFinishTime, GlobalConstants::SpeedBoostMaxSeconds);
    _incomeTimedBonusMultiplier = _services.Configs().GetIncomeTimedBonusMultiplier();
    _speedTimedBonusMultiplier = _services.Configs().GetSpeedTimedBonusMultiplier();
}

void PlayerBoosts::ResumeBoosts() {
    if (IsSpeedBoostActive()) SpeedBoostChangeState(true);
    if (IsIncomeBoostActive()) IncomeBoostChangeState(true);
}

void PlayerBoosts::Save(PlayerInfoSaveEntryDtoV2& entry) const {
    entry.Income = _income;
    entry.SpinAttemptsAvailabilityTimes = _spinAttemptsAvailabilityTimes;
    entry.IncomeTimedBonusFinishTime = _incomeTimedBonusFinishTime;
    entry.SpeedTimedBonusFinishTime = _speedTimedBonusFinishTime;
}

engine::DateTimeOffset PlayerBoosts::BoostFinishTimeWithinCap(std::string_view boost, engine::DateTimeOffset finish,
                                                              int maxSeconds) const {
    // No boost ever holds more than the cap. A finish time further ahead comes
    // from a damaged save or a device clock set back since the boost was bought,
    // and would otherwise run for as long as the clock was moved.
    const auto cap = _services.Clock().UtcNow().AddSeconds(maxSeconds);
    // Times already past are kept as they are and simply mean no boost. With a cap of 900 seconds,
    // a finish two hours ahead becomes 15 minutes from now.
    if (finish <= cap) return finish;
    engine::Log::Error(fmt::format("Loaded {0} boost finish time ({1}) lies more than {2} seconds ahead; it is cut to {3}.",
                                   boost, finish.ToIsoString(), maxSeconds, cap.ToIsoString()));
    return cap;
}

}  // namespace game
