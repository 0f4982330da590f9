#include "game/economy/PlayerInfoController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/GlobalConstants.h"
#include "game/economy/IAudioPlayer.h"
#include "game/economy/IBoardService.h"
#include "game/economy/IEventBots.h"
#include "game/economy/IGameItemWindows.h"
#include "game/economy/IMainScreen.h"
#include "game/economy/ISkinsCatalog.h"
#include "game/economy/ITutorialState.h"

namespace game {

namespace {

BigInt AsBigInt(const BigInt& value) { return value; }

constexpr float FirstLevelPriceGrowth = 1.07f;
constexpr float ConstantFlightSpeedBonus = 0.5f;
constexpr float OfflineEarningsBonus = 1.2f;
constexpr int DailyGiftHardCurrency = 30;
constexpr int DailyGiftMaxDays = 7;
constexpr int SpinAttemptCooldownHours = 8;
constexpr int OfflineEarningsMaxWholeHours = 49;
constexpr int LowestLevelForUpgradeOffer = 5;
constexpr int LevelNeededForFreeGameItemForAds = 6;
constexpr int OfferCooldownMinSeconds = 180;
constexpr int OfferCooldownMaxSecondsExclusive = 300;

engine::DateTimeOffset UnixEpoch() { return engine::DateTimeOffset(1970, 1, 1, 0, 0, 0, engine::TimeSpan::Zero()); }

}  // namespace

PlayerInfoController::PlayerInfoController(const ConfigsManager& configsManager, engine::Clock& clock,
                                           engine::Random& random, GameEnvironment currentGameEnvironment,
                                           engine::Event<GameSaveDtoV2&>* onNeedToSave)
    : _configsManager(configsManager),
      _clock(clock),
      _random(random),
      _currentGameEnvironment(currentGameEnvironment),
      _speedTimedBonusFinishTime(UnixEpoch()),
      _incomeTimedBonusFinishTime(UnixEpoch()) {
    if (onNeedToSave) {
        _saveSubscription = onNeedToSave->Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); });
    }
}

void PlayerInfoController::Construct(const PlayerInfoCollaborators& collaborators) { _collaborators = collaborators; }

std::string PlayerInfoController::GetEnvironmentPrefix() const {
    switch (_currentGameEnvironment) {
        case GameEnvironment::Dragons: return "md_";
        case GameEnvironment::Monsters: return "mm_";
        case GameEnvironment::BabyDragons: return "bd_";
        default: return "na_";
    }
}

// ---------------------------------------------------------------- money

BigInt PlayerInfoController::AddMoney(const BigInt& input) {
    BigInt result = input.Clone();
    result.Multiply(GetFullIncomeMultiplier());
    AddMoneyNoMultipliers(result, true);
    return result;
}

void PlayerInfoController::AddMoneyNoMultipliers(const BigInt& finalMoneyToAdd, bool toEvent) {
    _money.Add(finalMoneyToAdd);
    OnMoneyChanged.Raise(_money);
    MoneyEarnedAllTime.Add(finalMoneyToAdd);
    MoneyEarnedAllTimeGlobal.Add(finalMoneyToAdd);
    if (_currentGameEnvironment == GameEnvironment::DragonsEvent && toEvent) {
        MoneyEarnedOnEvent.Add(finalMoneyToAdd);
        if (_collaborators.EventBots) _collaborators.EventBots->AddScoresToBots(finalMoneyToAdd, _scoresTick == 10);
        if (_scoresTick > 9) _scoresTick = 0;
        ++_scoresTick;
    }
}

bool PlayerInfoController::TryRemoveMoney(const BigInt& input) {
    auto left = _money.TrySubstract(input);
    if (!left) return false;
    _money = std::move(*left);
    OnMoneyChanged.Raise(_money);
    return true;
}

// ---------------------------------------------------------------- tier-2 currency

void PlayerInfoController::AddTier2Currency(const BigInt& input) {
    _tier2Currency.Add(input);
    OnTier2CurrencyChanged.Raise(_tier2Currency);
}

bool PlayerInfoController::TryRemoveTier2Currency(const BigInt& input) {
    auto left = _tier2Currency.TrySubstract(input);
    if (!left) return false;
    _tier2Currency = std::move(*left);
    OnTier2CurrencyChanged.Raise(_tier2Currency);
    return true;
}

bool PlayerInfoController::HasEnoughTier2CurrencyToBuy(const BigInt& tier2CurrencyPrice) const {
    return _tier2Currency >= tier2CurrencyPrice;
}

// ---------------------------------------------------------------- hard currency

void PlayerInfoController::AddHardCurrency(int input, const std::string& source) {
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
    PlaySound(SoundId::HardCurrencyGained);
    if (!source.empty()) OnHardCurrencyRecieved.Raise(input, source);
    OnHardCurrencyChanged.Raise(_hardCurrency);
}

bool PlayerInfoController::TryRemoveHardCurrency(int input, const std::string& source) {
    // A negative price would pay the player instead of charging.
    if (input < 0) {
        engine::Log::Error(fmt::format(
            "Trying to spend a negative amount of hard currency ({0}) for \"{1}\". Refused.", input, source));
        return false;
    }
    if (_hardCurrency < input) return false;
    _hardCurrency -= input;
    if (!source.empty()) OnHardCurrencySpent.Raise(input, source);
    OnHardCurrencyChanged.Raise(_hardCurrency);
    return true;
}

void PlayerInfoController::AnimatehardCurrenccyReceivedDefault() {
    if (_collaborators.MainScreen) _collaborators.MainScreen->AnimateHardCurrencyReceivedDefault();
}

// ---------------------------------------------------------------- experience and levels

void PlayerInfoController::SetPlayerExperience(int experience) {
    _playerExperience = experience;
    UpdateExperienceAndLevel();
}

void PlayerInfoController::AddExperience(int exp) {
    // Summed wide and clamped to the int range (UpdateExperienceAndLevel caps it
    // further), so that a huge gain cannot wrap round into a loss.
    const auto sum = static_cast<std::int64_t>(_playerExperience) + exp;
    _playerExperience = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()));
    UpdateExperienceAndLevel();
}

float PlayerInfoController::GetExpProgress() const {
    int required = _configsManager.GetPlayerExpRequiredForLevelUp(PlayerLevel);
    if (required <= 0) return 1.0f;
    return static_cast<float>(_playerExperience) / static_cast<float>(required);
}

void PlayerInfoController::UpdateExperienceAndLevel() {
    _playerExperience = std::clamp(_playerExperience, 0, std::max(0, _configsManager.GetMaxPlayerExperience()));
    // At (or, with a shrunk table, above) the top level there is nothing left to rise to.
    if (PlayerLevel >= _configsManager.GetPlayerMaxLevel()) return;
    int required = _configsManager.GetPlayerExpRequiredForLevelUp(PlayerLevel);
    if (_playerExperience >= required) {
        // One level per call, even if the rest would cover more: each level-up has its own window.
        _playerExperience -= required;
        ++PlayerLevel;
        if (IsInitialized) {
            PlaySound(SoundId::LevelUp);
            OnLevelUp.Raise(PlayerLevel);
        }
    }
    OnExperienceChanged.Raise();
}

// ---------------------------------------------------------------- highest creature level

void PlayerInfoController::GameItemMerged(IGameItemInfo& newGameItem, int newGameItemLevel) {
    UpdateMaxGameItemLevelReached(newGameItemLevel);
    if (_collaborators.Tutorial) _collaborators.Tutorial->GameItemMerged(newGameItem);
    OnGameItemMerged.Raise(newGameItem);
}

void PlayerInfoController::UpdateMaxGameItemLevelReached(int gameItemLevel) {
    if (gameItemLevel <= MaxGameItemLevelReached) return;
    MaxGameItemLevelReached = gameItemLevel;
    PlaySound(SoundId::NewGameItemMaxLevelReached);
    OnMaxGameItemLevelReachedChanged.Raise(gameItemLevel);
    if (_collaborators.GameItemWindows) _collaborators.GameItemWindows->OpenNewMaxLevelGameItemWindow(gameItemLevel);
}

// ---------------------------------------------------------------- flags

void PlayerInfoController::SetRateUsCompleted() {
    if (RateUsCompleted) {
        engine::Log::Error(
            "Got a signal that user has rated our app on the market store. But user already did that.");
    }
    RateUsCompleted = true;
}

void PlayerInfoController::SetOpenedCrossPromoWindow(bool value) {
    if (_openedCrossPromoWindow == value) return;
    _openedCrossPromoWindow = value;
    OnOpenedCrossPromoWindowChanged.Raise();
}

// ---------------------------------------------------------------- prices and creatures

void PlayerInfoController::InitGameItemPrices(const PlayerInfoSaveEntryDtoV2& playerSaveDto) {
    _currentGameItemPricesByLevel.clear();
    for (const auto& price : playerSaveDto.CurrentGameItemsPrices) _currentGameItemPricesByLevel.push_back(price);
    const auto& rows = _configsManager.GetGameItemsDto().GameItems;
    if (_currentGameItemPricesByLevel.size() < rows.size()) {
        engine::Log::Warning("Config file has more GameItems than SaveFile. Adding new GameItems to current player.");
        for (std::size_t i = _currentGameItemPricesByLevel.size(); i < rows.size(); ++i) {
            _currentGameItemPricesByLevel.push_back(AsBigInt(rows[i].Price));
        }
    }
}

BigInt PlayerInfoController::GetCurrentGameItemPriceForLevel(int gameItemLevel) const {
    int count = static_cast<int>(_currentGameItemPricesByLevel.size());
    if (gameItemLevel < 1 || gameItemLevel > count) {
        engine::Log::Error(fmt::format(
            "Trying to get current GameItem price but it is unknown. gameItemLevel: {0}, Count: {1}", gameItemLevel,
            count));
        return BigInt(1);
    }
    return BigInt::MultiplyBigInt(_currentGameItemPricesByLevel[gameItemLevel - 1], _shopDiscountUpgradeMultiplier);
}

bool PlayerInfoController::HasEnoughMoneyToBuyGameItem(int gameItemLevel) const {
    return _money >= GetCurrentGameItemPriceForLevel(gameItemLevel);
}

std::optional<BigInt> PlayerInfoController::GetMoneyLeftIfBuyGameItem(int gameItemLevel) const {
    return _money.TrySubstract(GetCurrentGameItemPriceForLevel(gameItemLevel));
}

bool PlayerInfoController::BuyGameItem(int gameItemLevel) {
    int count = static_cast<int>(_currentGameItemPricesByLevel.size());
    if (gameItemLevel < 1 || gameItemLevel > count) {
        engine::Log::Error(fmt::format("Trying to buy GameItem but it is unknown. gameItemLevel: {0}, Count: {1}",
                                       gameItemLevel, count));
        return false;
    }
    // The money test comes first: a poor player hears about money, not about space.
    auto left = GetMoneyLeftIfBuyGameItem(gameItemLevel);
    if (!left) {
        ShowWarning(WarningMessages::NotEnoughMoney);
        return false;
    }
    if (!_collaborators.Board || !_collaborators.Board->HasFreeSpace()) {
        ShowWarning(WarningMessages::NoFreePlatforms);
        return false;
    }
    _money = std::move(*left);
    // The stored price grows undiscounted; the discount applies when it is read.
    float growth = gameItemLevel == 1 ? FirstLevelPriceGrowth : _configsManager.GetGameItemPricesMultiplierOnPurchase();
    _currentGameItemPricesByLevel[gameItemLevel - 1].Multiply(growth);
    OnMoneyChanged.Raise(_money);
    OnGameItemPriceChanged.Raise(gameItemLevel, GetCurrentGameItemPriceForLevel(gameItemLevel));
    if (CanGameItemBeUpgraded(gameItemLevel)) {
        OfferUserUpgradedGameItem(gameItemLevel);
    } else {
        SpawnOnBoard(gameItemLevel, LootBoxTier::Tier2, false);
        PlaySound(SoundId::Purchase);
    }
    OnNewGameItemBought.Raise();
    return true;
}

bool PlayerInfoController::BuyGameItemForHardCurrency(int gameItemLevel) {
    const GameItemDto* row = FindGameItemRow(gameItemLevel);
    if (!row) {
        engine::Log::Error(
            fmt::format("Trying to get price for an gameItemLevel({0}) that is not defined.", gameItemLevel));
        return false;
    }
    // Here the space test comes first: hard currency is precious, never take it for nothing.
    if (!_collaborators.Board || !_collaborators.Board->HasFreeSpace()) {
        ShowWarning(WarningMessages::NoFreePlatforms);
        return false;
    }
    if (!TryRemoveHardCurrency(row->PriceHardCurrency, "game_item")) {
        ShowWarning(WarningMessages::NotEnoughHardCurrency);
        return false;
    }
    if (CanGameItemBeUpgraded(gameItemLevel)) {
        OfferUserUpgradedGameItem(gameItemLevel);
    } else {
        SpawnOnBoard(gameItemLevel, LootBoxTier::Tier3, false);
        PlaySound(SoundId::Purchase);
    }
    OnNewGameItemBought.Raise();
    return true;
}

bool PlayerInfoController::CanGameItemBeUpgraded(int gameItemLevel) const {
    if (!IsGameItemUpgradeAvailable()) return false;
    if (gameItemLevel < LowestLevelForUpgradeOffer) return false;
    if (!_collaborators.Tutorial || !_collaborators.Tutorial->AllTutorialsFinished()) return false;
    const GameItemDto* row = FindGameItemRow(gameItemLevel);
    if (!row) {
        engine::Log::Error(
            fmt::format("Trying to get price for an gameItemLevel({0}) that is not defined.", gameItemLevel));
        return false;
    }
    return row->Level < MaxGameItemLevelReached - 2;
}

void PlayerInfoController::OfferUserUpgradedGameItem(int gameItemLevel) {
    int m = MaxGameItemLevelReached;
    int countToGive = 1;
    if (gameItemLevel < m - 9) countToGive = 16;
    else if (gameItemLevel < m - 6) countToGive = 8;
    else if (gameItemLevel < m - 4) countToGive = 4;
    else if (gameItemLevel < m - 2) countToGive = 2;
    else {
        engine::Log::Error(fmt::format(
            "Trying to offer user GameItem Upgrade but gameItem level is incorrect: {0}, maxLevelReached: {1}.",
            gameItemLevel, m));
    }
    if (!_collaborators.GameItemWindows) {
        // Without the window the bought creature must still arrive.
        GameItemUpgradeFailCallbackHandler(gameItemLevel);
        return;
    }
    // The bought creature is paid for already: whatever the window reports, and
    // however often, the offer settles exactly once.
    auto settled = std::make_shared<bool>(false);
    auto once = [settled](const char* what, int level) {
        if (*settled) {
            engine::Log::Warning(fmt::format(
                "The GameItem upgrade offer for level {0} was already settled; ignoring the {1} callback.", level, what));
            return false;
        }
        *settled = true;
        return true;
    };
    _collaborators.GameItemWindows->OpenFreeGameItemUpgradeWindow(
        gameItemLevel, countToGive,
        [this, once](int level, int count) {
            if (once("success", level)) GameItemUpgradeSuccessCallbackHandler(level, count);
        },
        [this, once](int level) {
            if (once("fail", level)) GameItemUpgradeFailCallbackHandler(level);
        });
}

void PlayerInfoController::GameItemUpgradeSuccessCallbackHandler(int gameItemLevel, int countToGive) {
    for (int i = 0; i < countToGive; ++i) SpawnOnBoard(gameItemLevel, LootBoxTier::Tier3, true);
    PlaySound(SoundId::Purchase);
    TimeWhenGameItemUpgradeAvailable = NextOfferTime();
}

void PlayerInfoController::GameItemUpgradeFailCallbackHandler(int gameItemLevel) {
    SpawnOnBoard(gameItemLevel, LootBoxTier::Tier2, true);
    PlaySound(SoundId::Purchase);
    TimeWhenGameItemUpgradeAvailable = NextOfferTime();
}

bool PlayerInfoController::IsGameItemUpgradeAvailable() const {
    return _clock.UtcNow() >= TimeWhenGameItemUpgradeAvailable;
}

bool PlayerInfoController::IsFreeGameItemForAdsAvailable() const {
    return MaxGameItemLevelReached >= LevelNeededForFreeGameItemForAds &&
           _clock.UtcNow() >= TimeWhenGameItemForAdsAvailable;
}

void PlayerInfoController::GivePlayerGameItemForFree(int gameItemLevel) {
    SpawnOnBoard(gameItemLevel, LootBoxTier::Tier3, true);
    PlaySound(SoundId::Purchase);
    TimeWhenGameItemForAdsAvailable = NextOfferTime();
}

void PlayerInfoController::SpawnBonusLootBoxes(int count) {
    if (_collaborators.Board) _collaborators.Board->SpawnBonusLootBoxes(count);
}

// ---------------------------------------------------------------- upgrades

bool PlayerInfoController::BuyIncomeUpgrade(int level) { return BuyUpgrade(true, level); }

bool PlayerInfoController::BuyShopDiscountUpgrade(int level) { return BuyUpgrade(false, level); }

bool PlayerInfoController::BuyUpgrade(bool income, int level) {
    const auto& balance = _configsManager.GetBalanceConfigDto();
    int rows = static_cast<int>(income ? balance.IncomeUpgradeMultipliersByLevel.size()
                                       : balance.ShopDiscountUpgradeMultipliersByLevel.size());
    int current = income ? _incomeUpgradeLevel : _shopDiscountUpgradeLevel;
    // Only a level above the one owned and inside the table can be sold: anything
    // else would take the currency for nothing, or for a downgrade.
    if (level <= current || level >= rows) {
        engine::Log::Error(fmt::format("Trying to buy {0} upgrade level {1}, but the current level is {2} and the "
                                       "table has {3} rows. Refused.",
                                       income ? "income" : "discount", level, current, rows));
        return false;
    }
    BigInt price = income ? AsBigInt(balance.IncomeUpgradeMultipliersByLevel[level].Price)
                          : AsBigInt(balance.ShopDiscountUpgradeMultipliersByLevel[level].Price);
    if (!TryRemoveTier2Currency(price)) {
        engine::Log::Error(fmt::format("Trying to buy upgrade(lvl{0}, price{1} with not enough t2 money {2}.", level,
                                       price.ToString(), _tier2Currency.ToString()));
        ShowWarning(WarningMessages::NotEnoughMoney);
        return false;
    }
    if (income) {
        _incomeUpgradeLevel = level;
        _incomeUpgradeMultiplier = _configsManager.GetIncomeMultiplierFromUpgradeLevel(level);
        OnIncomeUpgradeChanged.Raise(_incomeUpgradeMultiplier);
        OnIncomeChanged.Raise(GetCurrentIncome());
    } else {
        _shopDiscountUpgradeLevel = level;
        _shopDiscountUpgradeMultiplier = _configsManager.GetShopDiscountMultiplierFromUpgradeLevel(level);
        OnShopDiscountUpgradeChanged.Raise(_shopDiscountUpgradeMultiplier);
    }
    PlaySound(SoundId::Purchase);
    return true;
}

// ---------------------------------------------------------------- skins

bool PlayerInfoController::BuyBackgroundSkinForHardCurrency(int backgroundSkinId) {
    return BuySkin(true, backgroundSkinId);
}

bool PlayerInfoController::BuyPlatformSkinForHardCurrency(int platformSkinId) { return BuySkin(false, platformSkinId); }

bool PlayerInfoController::BuySkin(bool background, int skinId) {
    std::optional<int> price;
    if (_collaborators.Skins) {
        price = background ? _collaborators.Skins->FindBackgroundSkinPrice(_currentGameEnvironment, skinId)
                           : _collaborators.Skins->FindPlatformSkinPrice(_currentGameEnvironment, skinId);
    }
    if (!price) {
        engine::Log::Error(background
                               ? fmt::format("Trying to buy background skin with ID({0}) that is not defined.", skinId)
                               : fmt::format("Trying to buy platform skin with ID({0}) that is not defined.", skinId));
        return false;
    }
    std::string source = GetEnvironmentPrefix() + (background ? "backgroundSkin_" : "platformskin_") +
                         std::to_string(skinId);
    if (!TryRemoveHardCurrency(*price, source)) {
        ShowWarning(WarningMessages::NotEnoughHardCurrency);
        return false;
    }
    if (_collaborators.Board) {
        if (background) _collaborators.Board->AddBackgroundSkinToBoughtList(skinId);
        else _collaborators.Board->AddPlatformSkinToBoughtList(skinId);
    }
    return true;
}

// ---------------------------------------------------------------- income and factors

void PlayerInfoController::AddIncome(const BigInt& input) {
    _income.Add(input);
    OnIncomeChanged.Raise(GetCurrentIncome());
}

void PlayerInfoController::RemoveIncome(const BigInt& input) {
    auto left = _income.TrySubstract(input);
    if (left) {
        _income = std::move(*left);
    } else {
        engine::Log::Error("Failed to remove income (" + input.ToString() + ") from value (" + _income.ToString() +
                           ").");
        _income = BigInt();
    }
    OnIncomeChanged.Raise(GetCurrentIncome());
}

BigInt PlayerInfoController::GetCurrentIncome() const {
    return BigInt::MultiplyBigInt(_income, GetFinalIncomeMultiplier());
}

float PlayerInfoController::GetIncomeBoostMultiplier() const {
    return _incomeBoostActiveLast ? std::max(_incomeTimedBonusMultiplier - 1.0f, 0.0f) : 0.0f;
}

float PlayerInfoController::GetSpeedBoostMultiplier() const {
    return _speedBoostActiveLast ? _speedTimedBonusMultiplier : 1.0f;
}

float PlayerInfoController::GetFullSpeedMultiplier() const {
    return GetSpeedBoostMultiplier() + ConstantFlightSpeedBonus;
}

float PlayerInfoController::GetFullIncomeMultiplier() const {
    return (_incomeUpgradeMultiplier + GetIncomeBoostMultiplier()) * balanceScaler;
}

float PlayerInfoController::GetFinalIncomeMultiplier() const {
    return (_incomeUpgradeMultiplier + GetIncomeBoostMultiplier()) * balanceScaler * GetFullSpeedMultiplier();
}

float PlayerInfoController::GetFinalIncomeMultiplierWithoutBoosts() const { return _incomeUpgradeMultiplier * 1.5f; }

// ---------------------------------------------------------------- boosts

bool PlayerInfoController::IsSpeedBoostActive() const { return _speedTimedBonusFinishTime > _clock.UtcNow(); }

bool PlayerInfoController::IsIncomeBoostActive() const { return _incomeTimedBonusFinishTime > _clock.UtcNow(); }

void PlayerInfoController::AddSpeedBoostTime(int seconds) {
    auto now = _clock.UtcNow();
    auto finish = (IsSpeedBoostActive() ? _speedTimedBonusFinishTime : now).AddSeconds(seconds);
    auto cap = now.AddSeconds(GlobalConstants::SpeedBoostMaxSeconds);
    _speedTimedBonusFinishTime = finish > cap ? cap : finish;
    OnSpeedBoostTimeAdded.Raise();
    SpeedBoostChangeState(true);
}

void PlayerInfoController::AddIncomeBoostTime(float seconds) {
    auto now = _clock.UtcNow();
    auto finish = (IsIncomeBoostActive() ? _incomeTimedBonusFinishTime : now).AddSeconds(seconds);
    auto cap = now.AddSeconds(GlobalConstants::IncomeBoostMaxSeconds);
    _incomeTimedBonusFinishTime = finish > cap ? cap : finish;
    IncomeBoostChangeState(true);
}

int PlayerInfoController::GetSpeedBoostSecondsLeft() const {
    double left = (_speedTimedBonusFinishTime - _clock.UtcNow()).TotalSeconds();
    if (left <= 0) return 0;
    // Loading cuts boosts to the cap, but the clock may still jump; never convert past the int range.
    return left >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(left);
}

void PlayerInfoController::SpeedBoostChangeState(bool value) {
    if (value == _speedBoostActiveLast) return;
    _speedBoostActiveLast = value;
    if (_collaborators.Audio) _collaborators.Audio->SpeedBoostStatusChanged(value);
    OnSpeedBoostStatusChanged.Raise(GetFullSpeedMultiplier(), value);
    OnIncomeChanged.Raise(GetCurrentIncome());
}

void PlayerInfoController::IncomeBoostChangeState(bool value) {
    if (value == _incomeBoostActiveLast) return;
    _incomeBoostActiveLast = value;
    if (_collaborators.Audio) _collaborators.Audio->IncomeBoostStatusChanged(value);
    OnIncomeBoostStatusChanged.Raise(value);
    OnIncomeChanged.Raise(GetCurrentIncome());
}

// ---------------------------------------------------------------- time warps

BigInt PlayerInfoController::GetTimeWarpRewardForHours(float hours) const {
    BigInt reward = _income.Clone();
    reward.Multiply(_incomeUpgradeMultiplier);
    reward.Multiply(3600);
    reward.Multiply(hours);
    return reward;
}

void PlayerInfoController::GiveTimeWarpRewardForHours(float hours) {
    AddMoneyNoMultipliers(GetTimeWarpRewardForHours(hours), false);
}

// ---------------------------------------------------------------- offline earnings

bool PlayerInfoController::CanCalculateOfflineEarnings(const GameSaveDtoV2* gameSaveDto) const {
    if (!gameSaveDto) {
        engine::Log::Error("SaveFile is null.");
        return false;
    }
    const PlayerInfoSaveEntryDtoV2* entry = FindWorldEntry(*gameSaveDto);
    if (!entry) return false;
    return std::any_of(entry->PlatformInfoDtos.begin(), entry->PlatformInfoDtos.end(),
                       [](const auto& cell) { return cell.ParkedItem && cell.ParkedItem->IsFlying; });
}

BigInt PlayerInfoController::CalculateOfflineIncomePerSecondBasedOnSaveDto(const GameSaveDtoV2& gameSaveDto) const {
    BigInt perSecond;
    const PlayerInfoSaveEntryDtoV2* entry = FindWorldEntry(gameSaveDto);
    if (!entry) return perSecond;
    for (const auto& cell : entry->PlatformInfoDtos) {
        if (!cell.ParkedItem) continue;
        const GameItemDto* row = FindGameItemRow(cell.ParkedItem->Level);
        if (!row) {
            engine::Log::Error(fmt::format(
                "There is a GameItem in a save file with level that is not exist in config file ({0}).",
                cell.ParkedItem->Level));
            continue;
        }
        perSecond.Add(BigInt::MultiplyBigInt(AsBigInt(row->Earnings), row->Speed));
    }
    return perSecond;
}

BigInt PlayerInfoController::CalculateTotalOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                                           std::optional<engine::TimeSpan> timeAppWasOutOfFocus,
                                                           double& totalSecondsToGiveRewardFor) const {
    engine::TimeSpan span;
    if (timeAppWasOutOfFocus) {
        span = *timeAppWasOutOfFocus;
    } else {
        const PlayerInfoSaveEntryDtoV2* entry = FindWorldEntry(gameSaveDto);
        span = entry ? _clock.UtcNow() - entry->SaveTime : engine::TimeSpan::Zero();
    }
    BigInt perSecond = CalculateOfflineIncomePerSecondBasedOnSaveDto(gameSaveDto);
    perSecond.Multiply(GetFinalIncomeMultiplier());
    BigInt perHour = perSecond.Clone();
    perHour.Multiply(3600);
    totalSecondsToGiveRewardFor = span.TotalSeconds();

    // Every whole hour pays its own bracket's share of one hour's income.
    const engine::TimeSpan oneHour = engine::TimeSpan::FromHours(1);
    int hour = 0;
    float share = 0.0f;
    while (span > oneHour) {
        span = span - oneHour;
        share += _configsManager.GetOfflineRewardPercentForHour(hour);
        ++hour;
        if (hour >= OfflineEarningsMaxWholeHours) break;
    }
    auto restSeconds = static_cast<long long>(span.TotalSeconds());
    restSeconds = std::clamp<long long>(restSeconds, 0, 3600);
    BigInt rest = perSecond.Clone();
    rest.Multiply(static_cast<float>(restSeconds) * _configsManager.GetOfflineRewardPercentForHour(hour));

    BigInt total = perHour.Clone();
    total.Multiply(share);
    total.Add(rest);
    total.Multiply(OfflineEarningsBonus);
    return total;
}

BigInt PlayerInfoController::GetOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                                std::optional<engine::TimeSpan> timeAppWasOutOfFocus) const {
    double seconds = 0;
    return CalculateTotalOfflineEarnings(gameSaveDto, timeAppWasOutOfFocus, seconds);
}

void PlayerInfoController::GiveOfflineReward(const GameSaveDtoV2* gameSaveDto,
                                             std::optional<engine::TimeSpan> timeAppWasOutOfFocus) {
    if (!CanCalculateOfflineEarnings(gameSaveDto)) return;
    double seconds = 0;
    BigInt amount = CalculateTotalOfflineEarnings(*gameSaveDto, timeAppWasOutOfFocus, seconds);
    bool tutorialFinished = _collaborators.Tutorial && _collaborators.Tutorial->AllTutorialsFinished();
    if (seconds > SecondsForStartToShowOfflineEarningsToUser && tutorialFinished) {
        OnOfflineEarningsWindowShow.Raise(amount);
        return;
    }
    AddMoneyNoMultipliers(amount, false);
}

// ---------------------------------------------------------------- daily gift

void PlayerInfoController::GivePremiumDailyReward() {
    auto now = _clock.LocalNow();
    int days = 1;
    if (NextPremiumDailyRewardAvailableTime) {
        if (now < *NextPremiumDailyRewardAvailableTime) return;
        auto d = static_cast<long long>((now - *NextPremiumDailyRewardAvailableTime).TotalDays());
        if (d >= 2 && d <= DailyGiftMaxDays) days = static_cast<int>(d);
        else if (d > DailyGiftMaxDays) days = DailyGiftMaxDays;
    }
    for (int i = 0; i < days; ++i) AddHardCurrency(DailyGiftHardCurrency, "subscription_daily");
    engine::DateTimeOffset midnight(now.Year(), now.Month(), now.Day(), 0, 0, 0, now.Offset());
    NextPremiumDailyRewardAvailableTime = midnight.AddDays(1);
}

// ---------------------------------------------------------------- lucky-wheel attempts

void PlayerInfoController::SetSpinAttemptsAvailable(int value) {
    value = std::clamp(value, 0, SpinAttemptsMax());
    if (value == _spinAttemptsAvailable) return;
    _spinAttemptsAvailable = value;
    OnSpinAttemptsChanged.Raise(value);
}

void PlayerInfoController::UpdateSpinAttempts(bool forced) {
    if (!forced && _spinAttemptsAvailable >= SpinAttemptsMax()) return;
    auto now = _clock.UtcNow();
    auto usable = std::count_if(_spinAttemptsAvailabilityTimes.begin(), _spinAttemptsAvailabilityTimes.end(),
                                [&](const engine::DateTimeOffset& t) { return t <= now; });
    SetSpinAttemptsAvailable(static_cast<int>(usable));
}

bool PlayerInfoController::UseSpinAttempt() {
    // Without a usable attempt the earliest entry lies ahead; pushing it further
    // would take an attempt the player never had.
    if (_spinAttemptsAvailable <= 0 || _spinAttemptsAvailabilityTimes.empty()) {
        engine::Log::Warning("Trying to use a lucky spin attempt but none is available.");
        return false;
    }
    SetSpinAttemptsAvailable(_spinAttemptsAvailable - 1);
    auto earliest = std::min_element(_spinAttemptsAvailabilityTimes.begin(), _spinAttemptsAvailabilityTimes.end());
    *earliest = _clock.UtcNow().AddHours(SpinAttemptCooldownHours);
    return true;
}

engine::DateTimeOffset PlayerInfoController::GetSpinAttemptMinTimier() const {
    if (_spinAttemptsAvailabilityTimes.empty()) return engine::DateTimeOffset::MinValue();
    return *std::min_element(_spinAttemptsAvailabilityTimes.begin(), _spinAttemptsAvailabilityTimes.end());
}

// ---------------------------------------------------------------- per frame

void PlayerInfoController::InternalUpdate() {
    if (_speedBoostActiveLast && !IsSpeedBoostActive()) SpeedBoostChangeState(false);
    if (_incomeBoostActiveLast && !IsIncomeBoostActive()) IncomeBoostChangeState(false);
    UpdateSpinAttempts(false);
}

// ---------------------------------------------------------------- persistence

PlayerInfoSaveEntryDtoV2* PlayerInfoController::FindWorldEntry(GameSaveDtoV2& gameSaveDto) const {
    for (auto& entry : gameSaveDto.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        if (entry.GameEnvironment == _currentGameEnvironment) return &entry;
    }
    return nullptr;
}

const PlayerInfoSaveEntryDtoV2* PlayerInfoController::FindWorldEntry(const GameSaveDtoV2& gameSaveDto) const {
    return FindWorldEntry(const_cast<GameSaveDtoV2&>(gameSaveDto));
}

void PlayerInfoController::LoadGameData(GameSaveDtoV2& gameSaveDto) {
    auto& global = gameSaveDto.GlobalPlayerInfoSaveEntryDto;
    PlayerInfoSaveEntryDtoV2* entry = FindWorldEntry(gameSaveDto);
    if (!entry) {
        // The save manager adds every world's entry; should one be missing, start
        // the world afresh in a new entry rather than touch another world's.
        engine::Log::Error(fmt::format("There is no save entry for the world {0}. Starting it with a new entry.",
                                       EnumName(_currentGameEnvironment)));
        PlayerInfoSaveEntryDtoV2 fresh;
        fresh.GameEnvironment = _currentGameEnvironment;
        fresh.SaveTime = _clock.UtcNow();
        global.PlayerInfoSaveEntrysList.push_back(std::move(fresh));
        entry = &global.PlayerInfoSaveEntrysList.back();
    }

    // 1. Currencies.
    _money = entry->Money.value_or(BigInt());
    MoneyEarnedAllTime = entry->MoneyEarnedAllTime;
    MoneyEarnedAllTimeGlobal = global.MoneyEarnedAllTimeGlobal;
    MoneyEarnedOnEvent = global.MoneyEarnedOnEvent;
    _tier2Currency = entry->Tier2Currency.value_or(BigInt());
    _hardCurrency = NotNegativeLoadedValue("hard currency", global.HardCurrency);

    // 2. Level and experience (not yet initialized: a level-up here is silent).
    PlayerLevel = entry->Level;
    int maxLevel = std::max(1, _configsManager.GetPlayerMaxLevel());
    if (PlayerLevel < 1 || PlayerLevel > maxLevel) {
        engine::Log::Error(fmt::format("Loaded player level ({0}) is outside 1..{1}. Should never happen. Set default vaule.",
                                       PlayerLevel, maxLevel));
        PlayerLevel = std::clamp(PlayerLevel, 1, maxLevel);
    }
    _playerExperience = entry->Experience;
    UpdateExperienceAndLevel();

    // 3.-5.
    MaxGameItemLevelReached = NotNegativeLoadedValue("best creature level", entry->MaxGameItemLevelReached);
    RateUsCompleted = global.RateUsCompleted;
    _spinAttemptsAvailabilityTimes = entry->SpinAttemptsAvailabilityTimes;
    UpdateSpinAttempts(true);
    FreeLuckySpinAvailabilityTime = entry->FreeLuckySpinAvailabilityTime;
    QuestsProgress = entry->QuestsProgress;

    // 6. Upgrades, boosts, cooldowns, the daily-gift time.
    // A level past the table keeps its place (a later table may hold it again);
    // the lookups below log it and fall back to the neutral multiplier.
    _incomeUpgradeLevel = NotNegativeLoadedValue("income upgrade level", entry->IncomeUpgradeLevel);
    _incomeUpgradeMultiplier = _configsManager.GetIncomeMultiplierFromUpgradeLevel(_incomeUpgradeLevel);
    _shopDiscountUpgradeLevel = NotNegativeLoadedValue("discount upgrade level", entry->ShopDiscountUpgradeLevel);
    _shopDiscountUpgradeMultiplier = _configsManager.GetShopDiscountMultiplierFromUpgradeLevel(_shopDiscountUpgradeLevel);
    _incomeTimedBonusFinishTime =
        BoostFinishTimeWithinCap("income", entry->IncomeTimedBonusFinishTime, GlobalConstants::IncomeBoostMaxSeconds);
    _speedTimedBonusFinishTime =
        BoostFinishTimeWithinCap("speed", entry->SpeedTimedBonusFinishTime, GlobalConstants::SpeedBoostMaxSeconds);
    _incomeTimedBonusMultiplier = _configsManager.GetIncomeTimedBonusMultiplier();
    _speedTimedBonusMultiplier = _configsManager.GetSpeedTimedBonusMultiplier();
    TimeWhenGameItemForAdsAvailable = entry->TimeWhenGameItemForAdsAvailable;
    TimeWhenGameItemUpgradeAvailable = entry->TimeWhenGameItemUpgradeAvailable;
    NextPremiumDailyRewardAvailableTime = global.NextPremiumDailyRewardAvailableTime;

    // 7. Prices, the earnings of the absence, the daily gift.
    InitGameItemPrices(*entry);
    GiveOfflineReward(&gameSaveDto, std::nullopt);
    GivePremiumDailyReward();

    // 8. Tell the screens; a boost still running comes back with its factor and music.
    OnMoneyChanged.Raise(_money);
    OnTier2CurrencyChanged.Raise(_tier2Currency);
    OnHardCurrencyChanged.Raise(_hardCurrency);
    if (IsSpeedBoostActive()) SpeedBoostChangeState(true);
    if (IsIncomeBoostActive()) IncomeBoostChangeState(true);
    OnIncomeUpgradeChanged.Raise(_incomeUpgradeMultiplier);
    OnShopDiscountUpgradeChanged.Raise(_shopDiscountUpgradeMultiplier);

    // 9. A window once opened stays opened, in every world.
    const auto& flags = global.NotificationsStatuses;
    OpenedAchievementsWindow = OpenedAchievementsWindow || flags.OpenedAchievementsWindow;
    OpenedLuckySpinWindow = OpenedLuckySpinWindow || flags.OpenedLuckySpinWindow;
    OpenedTimeWarpsWindow = OpenedTimeWarpsWindow || flags.OpenedTimeWarpsWindow;
    OpenedSkinsWindow = OpenedSkinsWindow || flags.OpenedSkinsWindow;
    OpenedMapWindow = OpenedMapWindow || flags.OpenedMapWindow;
    SetOpenedCrossPromoWindow(_openedCrossPromoWindow || flags.OpenedCrossPromoWindow);

    // 10.
    IsInitialized = true;
    OnPlayerInfoInitialized.Raise();
}

void PlayerInfoController::SaveGameData(GameSaveDtoV2& gameSaveDto) {
    // Before loading, this object holds start values only: writing them would
    // wipe the player's progress in this world.
    if (!IsInitialized) {
        engine::Log::Warning("Player info is not loaded yet; its part of the save is left as it was.");
        return;
    }
    auto& global = gameSaveDto.GlobalPlayerInfoSaveEntryDto;
    PlayerInfoSaveEntryDtoV2* entry = FindWorldEntry(gameSaveDto);
    if (!entry) {
        PlayerInfoSaveEntryDtoV2 fresh;
        fresh.GameEnvironment = _currentGameEnvironment;
        global.PlayerInfoSaveEntrysList.push_back(std::move(fresh));
        entry = &global.PlayerInfoSaveEntrysList.back();
    }
    entry->Money = _money;
    entry->MoneyEarnedAllTime = MoneyEarnedAllTime;
    entry->Tier2Currency = _tier2Currency;
    entry->Income = _income;
    entry->Level = PlayerLevel;
    entry->Experience = _playerExperience;
    entry->MaxGameItemLevelReached = MaxGameItemLevelReached;
    entry->SpinAttemptsAvailabilityTimes = _spinAttemptsAvailabilityTimes;
    entry->FreeLuckySpinAvailabilityTime = FreeLuckySpinAvailabilityTime;
    entry->IncomeUpgradeLevel = _incomeUpgradeLevel;
    entry->ShopDiscountUpgradeLevel = _shopDiscountUpgradeLevel;
    entry->IncomeTimedBonusFinishTime = _incomeTimedBonusFinishTime;
    entry->SpeedTimedBonusFinishTime = _speedTimedBonusFinishTime;
    entry->TimeWhenGameItemForAdsAvailable = TimeWhenGameItemForAdsAvailable;
    entry->TimeWhenGameItemUpgradeAvailable = TimeWhenGameItemUpgradeAvailable;
    entry->CurrentGameItemsPrices.clear();
    for (const auto& price : _currentGameItemPricesByLevel) entry->CurrentGameItemsPrices.push_back(price);
    entry->QuestsProgress = QuestsProgress;

    global.MoneyEarnedAllTimeGlobal = MoneyEarnedAllTimeGlobal;
    global.MoneyEarnedOnEvent = MoneyEarnedOnEvent;
    global.HardCurrency = _hardCurrency;
    global.RateUsCompleted = RateUsCompleted;
    global.NextPremiumDailyRewardAvailableTime = NextPremiumDailyRewardAvailableTime;

    auto& flags = global.NotificationsStatuses;
    flags.OpenedAchievementsWindow = flags.OpenedAchievementsWindow || OpenedAchievementsWindow;
    flags.OpenedLuckySpinWindow = flags.OpenedLuckySpinWindow || OpenedLuckySpinWindow;
    flags.OpenedTimeWarpsWindow = flags.OpenedTimeWarpsWindow || OpenedTimeWarpsWindow;
    flags.OpenedCrossPromoWindow = flags.OpenedCrossPromoWindow || _openedCrossPromoWindow;
    flags.OpenedSkinsWindow = flags.OpenedSkinsWindow || OpenedSkinsWindow;
    flags.OpenedMapWindow = flags.OpenedMapWindow || OpenedMapWindow;
}

// ---------------------------------------------------------------- helpers

engine::DateTimeOffset PlayerInfoController::BoostFinishTimeWithinCap(std::string_view boost,
                                                                       engine::DateTimeOffset finish,
                                                                       int maxSeconds) const {
    // No boost ever holds more than the cap. A finish time further ahead comes
    // from a damaged save or a device clock set back since the boost was bought,
    // and would otherwise run for as long as the clock was moved.
    const auto cap = _clock.UtcNow().AddSeconds(maxSeconds);
    if (finish <= cap) return finish;
    engine::Log::Error(fmt::format("Loaded {0} boost finish time ({1}) lies more than {2} seconds ahead; it is cut to {3}.",
                                   boost, finish.ToIsoString(), maxSeconds, cap.ToIsoString()));
    return cap;
}

int PlayerInfoController::NotNegativeLoadedValue(std::string_view what, int value) {
    if (value >= 0) return value;
    engine::Log::Error(fmt::format("Loaded {0} ({1}) is negative. Should never happen. Set default vaule.", what, value));
    return 0;
}

const GameItemDto* PlayerInfoController::FindGameItemRow(int gameItemLevel) const {
    const auto& rows = _configsManager.GetGameItemsDto().GameItems;
    if (gameItemLevel < 1 || gameItemLevel > static_cast<int>(rows.size())) return nullptr;
    return &rows[gameItemLevel - 1];
}

void PlayerInfoController::ShowWarning(WarningMessages warning) const {
    if (_collaborators.MainScreen) _collaborators.MainScreen->ShowWarningMessage(warning, "");
}

void PlayerInfoController::PlaySound(SoundId soundId) const {
    if (_collaborators.Audio) _collaborators.Audio->PlaySound(soundId);
}

void PlayerInfoController::SpawnOnBoard(int level, LootBoxTier tier, bool addToQueueIfNoFreeSpace) const {
    if (_collaborators.Board) _collaborators.Board->SpawnNewGameItemByLevel(level, tier, addToQueueIfNoFreeSpace);
}

engine::DateTimeOffset PlayerInfoController::NextOfferTime() const {
    return _clock.UtcNow().AddSeconds(_random.Range(OfferCooldownMinSeconds, OfferCooldownMaxSecondsExclusive));
}

}  // namespace game
