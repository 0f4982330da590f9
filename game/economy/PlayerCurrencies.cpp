#include "game/economy/PlayerCurrencies.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/economy/IEventBots.h"
#include "game/economy/IGameItemWindows.h"

namespace game {

PlayerCurrencies::PlayerCurrencies(const PlayerInfoServices& services, PlayerInfoEvents& events, EarnedTotals totals)
    : _services(services), _events(events), _totals(totals) {}

// ---------------------------------------------------------------- money

void PlayerCurrencies::AddMoneyNoMultipliers(const BigInt& finalMoneyToAdd, bool toEvent) {
    _money.Add(finalMoneyToAdd);
    _events.OnMoneyChanged.Raise(_money);
    _totals.AllTime.Add(finalMoneyToAdd);
    _totals.AllTimeGlobal.Add(finalMoneyToAdd);
    if (_services.World() == GameEnvironment::DragonsEvent && toEvent) {
        _totals.OnEvent.Add(finalMoneyToAdd);
        if (auto* bots = _services.Collaborators().EventBots) bots->AddScoresToBots(finalMoneyToAdd, _scoresTick == 10);
        if (_scoresTick > 9) _scoresTick = 0;
        ++_scoresTick;
    }
}

bool PlayerCurrencies::TryRemoveMoney(const BigInt& input) {
    auto left = _money.TrySubstract(input);
    if (!left) return false;
    _money = std::move(*left);
    _events.OnMoneyChanged.Raise(_money);
    return true;
}

// ---------------------------------------------------------------- tier-2 currency

void PlayerCurrencies::AddTier2Currency(const BigInt& input) {
    _tier2Currency.Add(input);
    _events.OnTier2CurrencyChanged.Raise(_tier2Currency);
}

bool PlayerCurrencies::TryRemoveTier2Currency(const BigInt& input) {
    auto left = _tier2Currency.TrySubstract(input);
    if (!left) return false;
    _tier2Currency = std::move(*left);
    _events.OnTier2CurrencyChanged.Raise(_tier2Currency);
    return true;
}

// ---------------------------------------------------------------- hard currency

void PlayerCurrencies::AddHardCurrency(int input, const std::string& source) {
    // A negative gift would be a hidden payment that skips the balance test.
    if (input < 0) {
        engine::Log::Error(fmt::format("Trying to add a negative amount of hard currency ({0}) from \"{1}\". Ignored.",
                                       input, source));
        return;
    }
    // A damaged or edited save can hold an amount near the top of the range;
    // the next gift must not wrap it round into a debt.
    if (input > std::numeric_limits<int>::max() - _hardCurrency) {
        engine::Log::Error(fmt::format(
            "Adding {0} hard currency from \"{1}\" to {2} passes the largest amount; it is kept at {3}.", input,
            source, _hardCurrency, std::numeric_limits<int>::max()));
        input = std::numeric_limits<int>::max() - _hardCurrency;
    }
    _hardCurrency += input;
    _services.PlaySound(SoundId::HardCurrencyGained);
    if (!source.empty()) _events.OnHardCurrencyRecieved.Raise(input, source);
    _events.OnHardCurrencyChanged.Raise(_hardCurrency);
}

bool PlayerCurrencies::TryRemoveHardCurrency(int input, const std::string& source) {
    // A negative price would pay the player instead of charging.
    if (input < 0) {
        engine::Log::Error(fmt::format(
            "Trying to spend a negative amount of hard currency ({0}) for \"{1}\". Refused.", input, source));
        return false;
    }
    if (_hardCurrency < input) return false;
    _hardCurrency -= input;
    if (!source.empty()) _events.OnHardCurrencySpent.Raise(input, source);
    _events.OnHardCurrencyChanged.Raise(_hardCurrency);
    return true;
}

// ---------------------------------------------------------------- experience and levels

void PlayerCurrencies::SetPlayerExperience(int experience, bool announce) {
    _playerExperience = experience;
    UpdateExperienceAndLevel(announce);
}

void PlayerCurrencies::AddExperience(int exp, bool announce) {
    // Summed wide and clamped to the int range (UpdateExperienceAndLevel caps it
    // further), so that a huge gain cannot wrap round into a loss.
    const auto sum = static_cast<std::int64_t>(_playerExperience) + exp;
    _playerExperience = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()));
    UpdateExperienceAndLevel(announce);
}

float PlayerCurrencies::GetExpProgress() const {
    int required = _services.Configs().GetPlayerExpRequiredForLevelUp(_playerLevel);
    if (required <= 0) return 1.0f;
    return static_cast<float>(_playerExperience) / static_cast<float>(required);
}

void PlayerCurrencies::UpdateExperienceAndLevel(bool announce) {
    const auto& configs = _services.Configs();
    _playerExperience = std::clamp(_playerExperience, 0, std::max(0, configs.GetMaxPlayerExperience()));
    // At (or, with a shrunk table, above) the top level there is nothing left to rise to.
    if (_playerLevel >= configs.GetPlayerMaxLevel()) return;
    int required = configs.GetPlayerExpRequiredForLevelUp(_playerLevel);
    if (_playerExperience >= required) {
        // One level per call, even if the rest would cover more: each level-up has its own window.
        _playerExperience -= required;
        ++_playerLevel;
        if (announce) {
            _services.PlaySound(SoundId::LevelUp);
            _events.OnLevelUp.Raise(_playerLevel);
        }
    }
    _events.OnExperienceChanged.Raise();
}

// ---------------------------------------------------------------- highest creature level

void PlayerCurrencies::UpdateMaxGameItemLevelReached(int gameItemLevel) {
    if (gameItemLevel <= _maxGameItemLevelReached) return;
    _maxGameItemLevelReached = gameItemLevel;
    _services.PlaySound(SoundId::NewGameItemMaxLevelReached);
    _events.OnMaxGameItemLevelReachedChanged.Raise(gameItemLevel);
    if (auto* windows = _services.Collaborators().GameItemWindows) windows->OpenNewMaxLevelGameItemWindow(gameItemLevel);
}

// ---------------------------------------------------------------- persistence

void PlayerCurrencies::LoadCurrencies(const GlobalPlayerInfoSaveEntryDto& global, const PlayerInfoSaveEntryDtoV2& entry) {
    _money = entry.Money.value_or(BigInt());
    _totals.AllTime = entry.MoneyEarnedAllTime;
    _totals.AllTimeGlobal = global.MoneyEarnedAllTimeGlobal;
    _totals.OnEvent = global.MoneyEarnedOnEvent;
    _tier2Currency = entry.Tier2Currency.value_or(BigInt());
    _hardCurrency = NotNegativeLoadedValue("hard currency", global.HardCurrency);
}

void PlayerCurrencies::LoadLevel(const PlayerInfoSaveEntryDtoV2& entry) {
    _playerLevel = entry.Level;
    int maxLevel = std::max(1, _services.Configs().GetPlayerMaxLevel());
    if (_playerLevel < 1 || _playerLevel > maxLevel) {
        engine::Log::Error(fmt::format("Loaded player level ({0}) is outside 1..{1}. Should never happen. Set default vaule.",
                                       _playerLevel, maxLevel));
        _playerLevel = std::clamp(_playerLevel, 1, maxLevel);
    }
    _playerExperience = entry.Experience;
    // The saved level stays as it was, even when the saved experience would cover the next one: a
    // level raised here could not announce itself (nothing listens yet), so its window and rewards
    // would never come. The next experience change raises it, with its event.
    const auto& configs = _services.Configs();
    _playerExperience = std::clamp(_playerExperience, 0, std::max(0, configs.GetMaxPlayerExperience()));
    if (_playerLevel < configs.GetPlayerMaxLevel()) _events.OnExperienceChanged.Raise();
}

void PlayerCurrencies::LoadMaxGameItemLevel(const PlayerInfoSaveEntryDtoV2& entry) {
    // Above the configured levels nothing could be bought or offered for it;
    // the highest level there is keeps the most the file can mean.
    const int levels = static_cast<int>(_services.Configs().GetGameItemsDto().GameItems.size());
    _maxGameItemLevelReached = AtMostLoadedValue("best creature level", "the highest configured creature level",
                                                 NotNegativeLoadedValue("best creature level",
                                                                        entry.MaxGameItemLevelReached),
                                                 levels);
}

void PlayerCurrencies::AnnounceCurrencies() {
    _events.OnMoneyChanged.Raise(_money);
    _events.OnTier2CurrencyChanged.Raise(_tier2Currency);
    _events.OnHardCurrencyChanged.Raise(_hardCurrency);
}

void PlayerCurrencies::Save(GlobalPlayerInfoSaveEntryDto& global, PlayerInfoSaveEntryDtoV2& entry) const {
    entry.Money = _money;
    entry.MoneyEarnedAllTime = _totals.AllTime;
    entry.Tier2Currency = _tier2Currency;
    entry.Level = _playerLevel;
    entry.Experience = _playerExperience;
    entry.MaxGameItemLevelReached = _maxGameItemLevelReached;
    global.MoneyEarnedAllTimeGlobal = _totals.AllTimeGlobal;
    global.MoneyEarnedOnEvent = _totals.OnEvent;
    global.HardCurrency = _hardCurrency;
}

int PlayerCurrencies::AtMostLoadedValue(std::string_view what, std::string_view limitName, int value, int limit) {
    if (limit < 0 || value <= limit) return value;
    engine::Log::Error(fmt::format("Loaded {0} ({1}) is above {2} ({3}). Should never happen. Set default vaule.", what,
                                   value, limitName, limit));
    return limit;
}

int PlayerCurrencies::NotNegativeLoadedValue(std::string_view what, int value) {
    if (value >= 0) return value;
    engine::Log::Error(fmt::format("Loaded {0} ({1}) is negative. Should never happen. Set default vaule.", what, value));
    return 0;
}

}  // namespace game
