#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/core/BigInt.h"
#include "game/economy/PlayerCurrencies.h"
#include "game/economy/PlayerInfoEvents.h"
#include "game/economy/PlayerInfoServices.h"
#include "game/economy/PlayerPurchases.h"

namespace game {

// The income and what scales it over time: the base income of the flying
// creatures, the speed and income boosts with their finish times, and the two
// other clocked grants, the lucky-wheel attempts and the daily gift.
class PlayerBoosts {
public:
    // The daily gift's next time is a plain field of the controller's face.
    PlayerBoosts(const PlayerInfoServices& services, PlayerInfoEvents& events, PlayerCurrencies& currencies,
                 const PlayerPurchases& purchases,
                 std::optional<engine::DateTimeOffset>& nextPremiumDailyRewardAvailableTime);

    // ---- Income and its factors ----
    void AddIncome(const BigInt& input);
    void RemoveIncome(const BigInt& input);
    const BigInt& BaseIncome() const { return _income; }
    BigInt GetCurrentIncome() const;
    float GetIncomeBoostMultiplier() const;
    float GetSpeedBoostMultiplier() const;
    float GetFullSpeedMultiplier() const;
    float GetFullIncomeMultiplier() const;
    float GetFinalIncomeMultiplier() const;
    float GetFinalIncomeMultiplierWithoutBoosts() const;

    // ---- Boosts ----
    bool IsSpeedBoostActive() const;
    bool IsIncomeBoostActive() const;
    void AddSpeedBoostTime(int seconds);
    void AddIncomeBoostTime(float seconds);
    int GetSpeedBoostSecondsLeft() const;
    void SpeedBoostChangeState(bool value);
    void IncomeBoostChangeState(bool value);
    engine::DateTimeOffset SpeedTimedBonusFinishTime() const { return _speedTimedBonusFinishTime; }
    engine::DateTimeOffset IncomeTimedBonusFinishTime() const { return _incomeTimedBonusFinishTime; }

    // ---- Daily gift ----
    void GivePremiumDailyReward();

    // ---- Lucky-wheel attempts ----
    int SpinAttemptsMax() const { return static_cast<int>(_spinAttemptsAvailabilityTimes.size()); }
    int SpinAttemptsAvailable() const { return _spinAttemptsAvailable; }
    void SetSpinAttemptsAvailable(int value);
    void UpdateSpinAttempts(bool forced);
    bool UseSpinAttempt();
    engine::DateTimeOffset GetSpinAttemptMinTimier() const;
    const std::vector<engine::DateTimeOffset>& SpinAttemptsAvailabilityTimes() const {
        return _spinAttemptsAvailabilityTimes;
    }

    // Ends boosts whose time ran out and counts attempts that came due.
    void InternalUpdate();

    void LoadSpinAttempts(const PlayerInfoSaveEntryDtoV2& entry);
    void LoadBoosts(const PlayerInfoSaveEntryDtoV2& entry);
    // A boost still running after a load comes back with its factor and music.
    void ResumeBoosts();
    void Save(PlayerInfoSaveEntryDtoV2& entry) const;

private:
    // A saved boost finish time, cut (logged) to now + maxSeconds when it lies further ahead.
    engine::DateTimeOffset BoostFinishTimeWithinCap(std::string_view boost, engine::DateTimeOffset finish,
                                                    int maxSeconds) const;

    const PlayerInfoServices& _services;
    PlayerInfoEvents& _events;
    PlayerCurrencies& _currencies;
    const PlayerPurchases& _purchases;
    std::optional<engine::DateTimeOffset>& _nextPremiumDailyRewardAvailableTime;

    BigInt _income;
    float _speedTimedBonusMultiplier = 2.0f;
    engine::DateTimeOffset _speedTimedBonusFinishTime;
    bool _speedBoostActiveLast = false;
    float _incomeTimedBonusMultiplier = 5.0f;
    engine::DateTimeOffset _incomeTimedBonusFinishTime;
    bool _incomeBoostActiveLast = false;

    std::vector<engine::DateTimeOffset> _spinAttemptsAvailabilityTimes;
    int _spinAttemptsAvailable = 0;
};

}  // namespace game
