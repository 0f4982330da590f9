#pragma once
#include <string>
#include <string_view>

#include "game/core/BigInt.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/PlayerInfoEvents.h"
#include "game/economy/PlayerInfoServices.h"
#include "game/persistence/GameSaveDtoV2.h"

namespace game {

// The player's currencies and levels: money (with its all-time and event
// totals), tier-2 currency, hard currency, experience and player level, and the
// highest creature level reached. Every change raises its event.
class PlayerCurrencies {
public:
    // The earned totals are plain fields of the controller's face; they are
    // counted here, where money is earned.
    struct EarnedTotals {
        BigInt& AllTime;
        BigInt& AllTimeGlobal;
        BigInt& OnEvent;
    };

    PlayerCurrencies(const PlayerInfoServices& services, PlayerInfoEvents& events, EarnedTotals totals);

    const BigInt& Money() const { return _money; }
    void AddMoneyNoMultipliers(const BigInt& finalMoneyToAdd, bool toEvent);
    bool TryRemoveMoney(const BigInt& input);

    const BigInt& Tier2Currency() const { return _tier2Currency; }
    void AddTier2Currency(const BigInt& input);
    bool TryRemoveTier2Currency(const BigInt& input);

    int HardCurrency() const { return _hardCurrency; }
    void AddHardCurrency(int input, const std::string& source);
    bool TryRemoveHardCurrency(int input, const std::string& source);

    int PlayerLevel() const { return _playerLevel; }
    int PlayerExperience() const { return _playerExperience; }
    void SetPlayerExperience(int experience, bool announce);
    void AddExperience(int exp, bool announce);
    float GetExpProgress() const;
    // A level-up is announced (sound and event) only once the player is loaded.
    void UpdateExperienceAndLevel(bool announce);

    int MaxGameItemLevelReached() const { return _maxGameItemLevelReached; }
    void UpdateMaxGameItemLevelReached(int gameItemLevel);

    // Load steps, in the order the controller's load runs them.
    void LoadCurrencies(const GlobalPlayerInfoSaveEntryDto& global, const PlayerInfoSaveEntryDtoV2& entry);
    void LoadLevel(const PlayerInfoSaveEntryDtoV2& entry);
    void LoadMaxGameItemLevel(const PlayerInfoSaveEntryDtoV2& entry);
    // Tells the screens the loaded amounts.
    void AnnounceCurrencies();
    void Save(GlobalPlayerInfoSaveEntryDto& global, PlayerInfoSaveEntryDtoV2& entry) const;

    // A saved count or level below 0 becomes 0, with the error of a corrected loaded value.
    static int NotNegativeLoadedValue(std::string_view what, int value);
    // `value`, or `limit` with the error when it is above it (a negative limit: no limit).
    static int AtMostLoadedValue(std::string_view what, std::string_view limitName, int value, int limit);

private:
    const PlayerInfoServices& _services;
    PlayerInfoEvents& _events;
    EarnedTotals _totals;

    BigInt _money;
    BigInt _tier2Currency;
    int _hardCurrency = 0;
    int _playerLevel = 1;
    int _playerExperience = 0;
    int _maxGameItemLevelReached = 0;

    // The event table saves on the first counted earning and on every tenth after it.
    int _scoresTick = 10;
};

}  // namespace game
