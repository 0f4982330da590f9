#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/core/TimeSpan.h"
#include "game/core/BigInt.h"
#include "game/core/ConfigsManager.h"
#include "game/core/GameEnvironment.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/PlayerBoosts.h"
#include "game/economy/PlayerCurrencies.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/economy/PlayerInfoEvents.h"
#include "game/economy/PlayerInfoServices.h"
#include "game/economy/PlayerOfflineEarnings.h"
#include "game/economy/PlayerPurchases.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/PlayerInfoSaveEntryDtoV2.h"
#include "game/persistence/PlayerQuestInfo.h"
#include "game/persistence/SaveManager.h"

namespace game {

// The single owner of the player's progress in the loaded world: currencies,
// income and its factors, experience and level, prices and purchases, boosts,
// offline earnings, the daily gift and the lucky-wheel attempts.
//
// One instance per loaded world. Two-phase set-up: the constructor takes the
// services, Construct() the scene components (which are created later and
// refer back to this object). Nothing here throws: bad input is logged and
// skipped or corrected.
//
// This class is the face; the work is done by the parts it owns, one per
// concern: PlayerCurrencies (currencies and levels), PlayerPurchases (prices
// and purchases), PlayerBoosts (income, boosts and timers) and
// PlayerOfflineEarnings (earnings while away). It keeps the load and save
// order and the flags. The events come from PlayerInfoEvents, which the parts
// raise. A value whose change must be announced is read here and changed only
// through a method.
class PlayerInfoController : public PlayerInfoEvents {
public:
    static constexpr int SecondsForStartToShowOfflineEarningsToUser =
        PlayerOfflineEarnings::SecondsForStartToShowOfflineEarningsToUser;

    // onNeedToSave: the save manager's save request; SaveGameData answers it.
    PlayerInfoController(const ConfigsManager& configsManager, engine::Clock& clock, engine::Random& random,
                         GameEnvironment currentGameEnvironment,
                         engine::Event<GameSaveDtoV2&>* onNeedToSave = nullptr);
    // As the game builds it: answers the save manager's save requests, and a
    // world entry it cannot find starts as the save manager's new-world entry.
    PlayerInfoController(const ConfigsManager& configsManager, engine::Clock& clock, engine::Random& random,
                         GameEnvironment currentGameEnvironment, SaveManager& saveManager);
    PlayerInfoController(const PlayerInfoController&) = delete;
    PlayerInfoController& operator=(const PlayerInfoController&) = delete;

    // Any collaborator may be left out (its calls are skipped); each one left out is logged.
    void Construct(const PlayerInfoCollaborators& collaborators);
    // The skins' price list comes with the skins shop, after the core's collaborators.
    void SetSkinsCatalog(ISkinsCatalog* skins) { _services.SetSkinsCatalog(skins); }

    // ---- World ----
    GameEnvironment GetCurrentGameEnvironment() const { return _services.World(); }
    std::string GetEnvironmentPrefix() const { return _services.EnvironmentPrefix(); }

    // ---- Money ----
    const BigInt& GetCurrentMoney() const { return _currencies.Money(); }
    // Earned money: applies the income factors; returns what was credited.
    BigInt AddMoney(const BigInt& input);
    void AddMoneyNoMultipliers(const BigInt& finalMoneyToAdd, bool toEvent) {
        _currencies.AddMoneyNoMultipliers(finalMoneyToAdd, toEvent);
    }
    bool TryRemoveMoney(const BigInt& input) { return _currencies.TryRemoveMoney(input); }

    // ---- Tier-2 currency ----
    const BigInt& GetTier2Currency() const { return _currencies.Tier2Currency(); }
    void AddTier2Currency(const BigInt& input) { _currencies.AddTier2Currency(input); }
    bool TryRemoveTier2Currency(const BigInt& input) { return _currencies.TryRemoveTier2Currency(input); }
    bool HasEnoughTier2CurrencyToBuy(const BigInt& tier2CurrencyPrice) const {
        return _currencies.Tier2Currency() >= tier2CurrencyPrice;
    }

    // ---- Hard currency ----
    int HardCurrency() const { return _currencies.HardCurrency(); }
    void AddHardCurrency(int input, const std::string& source) { _currencies.AddHardCurrency(input, source); }
    bool TryRemoveHardCurrency(int input, const std::string& source) {
        return _currencies.TryRemoveHardCurrency(input, source);
    }
    void AnimatehardCurrenccyReceivedDefault();

    // ---- Experience and levels ----
    int PlayerLevel() const { return _currencies.PlayerLevel(); }
    int PlayerExperience() const { return _currencies.PlayerExperience(); }
    void SetPlayerExperience(int experience) { _currencies.SetPlayerExperience(experience, _isInitialized); }
    void AddExperience(int exp) { _currencies.AddExperience(exp, _isInitialized); }
    float GetExpProgress() const { return _currencies.GetExpProgress(); }
    void UpdateExperienceAndLevel() { _currencies.UpdateExperienceAndLevel(_isInitialized); }

    // ---- Highest creature level ----
    int MaxGameItemLevelReached() const { return _currencies.MaxGameItemLevelReached(); }
    // The board reports every merge with the new creature and its level.
    void GameItemMerged(IGameItemInfo& newGameItem, int newGameItemLevel);
    void UpdateMaxGameItemLevelReached(int gameItemLevel) { _currencies.UpdateMaxGameItemLevelReached(gameItemLevel); }

    // ---- Flags ----
    bool RateUsCompleted() const { return _rateUsCompleted; }
    // Rating twice is logged: the store never asks a player who has rated.
    void SetRateUsCompleted();
    bool OpenedAchievementsWindow = false;
    bool OpenedLuckySpinWindow = false;
    bool OpenedTimeWarpsWindow = false;
    bool OpenedSkinsWindow = false;
    bool OpenedMapWindow = false;
    bool OpenedCrossPromoWindow() const { return _openedCrossPromoWindow; }
    void SetOpenedCrossPromoWindow(bool value);
    // True once LoadGameData has run; before that a save would write start values.
    bool IsInitialized() const { return _isInitialized; }

    BigInt MoneyEarnedAllTime;
    BigInt MoneyEarnedAllTimeGlobal;
    BigInt MoneyEarnedOnEvent;
    std::vector<PlayerQuestInfo> QuestsProgress;

    // ---- Prices and creatures ----
    void InitGameItemPrices(const PlayerInfoSaveEntryDtoV2& playerSaveDto) { _purchases.InitGameItemPrices(playerSaveDto); }
    BigInt GetCurrentGameItemPriceForLevel(int gameItemLevel) const {
        return _purchases.GetCurrentGameItemPriceForLevel(gameItemLevel);
    }
    bool HasEnoughMoneyToBuyGameItem(int gameItemLevel) const {
        return _purchases.HasEnoughMoneyToBuyGameItem(gameItemLevel);
    }
    std::optional<BigInt> GetMoneyLeftIfBuyGameItem(int gameItemLevel) const {
        return _purchases.GetMoneyLeftIfBuyGameItem(gameItemLevel);
    }
    bool BuyGameItem(int gameItemLevel) { return _purchases.BuyGameItem(gameItemLevel); }
    bool BuyGameItemForHardCurrency(int gameItemLevel) { return _purchases.BuyGameItemForHardCurrency(gameItemLevel); }
    bool CanGameItemBeUpgraded(int gameItemLevel) const { return _purchases.CanGameItemBeUpgraded(gameItemLevel); }
    void OfferUserUpgradedGameItem(int gameItemLevel) { _purchases.OfferUserUpgradedGameItem(gameItemLevel); }
    void GameItemUpgradeSuccessCallbackHandler(int gameItemLevel, int countToGive) {
        _purchases.GameItemUpgradeSuccessCallbackHandler(gameItemLevel, countToGive);
    }
    void GameItemUpgradeFailCallbackHandler(int gameItemLevel) {
        _purchases.GameItemUpgradeFailCallbackHandler(gameItemLevel);
    }
    bool IsGameItemUpgradeAvailable() const { return _purchases.IsGameItemUpgradeAvailable(); }
    bool IsFreeGameItemForAdsAvailable() const { return _purchases.IsFreeGameItemForAdsAvailable(); }
    void GivePlayerGameItemForFree(int gameItemLevel) { _purchases.GivePlayerGameItemForFree(gameItemLevel); }
    void SpawnBonusLootBoxes(int count);
    engine::DateTimeOffset TimeWhenGameItemUpgradeAvailable;
    engine::DateTimeOffset TimeWhenGameItemForAdsAvailable;

    // ---- Upgrades ----
    bool BuyIncomeUpgrade(int level) { return _purchases.BuyIncomeUpgrade(level); }
    bool BuyShopDiscountUpgrade(int level) { return _purchases.BuyShopDiscountUpgrade(level); }
    int GetCurrentIncomeUpgradeLevel() const { return _purchases.IncomeUpgradeLevel(); }
    int GetCurrenShopDiscountUpgradeLevel() const { return _purchases.ShopDiscountUpgradeLevel(); }
    float IncomeUpgradeMultiplier() const { return _purchases.IncomeUpgradeMultiplier(); }
    float ShopDiscountUpgradeMultiplier() const { return _purchases.ShopDiscountUpgradeMultiplier(); }

    // ---- Skins ----
    bool BuyBackgroundSkinForHardCurrency(int backgroundSkinId) { return _purchases.BuySkin(true, backgroundSkinId); }
    bool BuyPlatformSkinForHardCurrency(int platformSkinId) { return _purchases.BuySkin(false, platformSkinId); }

    // ---- Income and its factors ----
    void AddIncome(const BigInt& input) { _boosts.AddIncome(input); }
    void RemoveIncome(const BigInt& input) { _boosts.RemoveIncome(input); }
    BigInt GetCurrentIncome() const { return _boosts.GetCurrentIncome(); }
    float GetIncomeBoostMultiplier() const { return _boosts.GetIncomeBoostMultiplier(); }
    float GetSpeedBoostMultiplier() const { return _boosts.GetSpeedBoostMultiplier(); }
    float GetFullSpeedMultiplier() const { return _boosts.GetFullSpeedMultiplier(); }
    float GetFullIncomeMultiplier() const { return _boosts.GetFullIncomeMultiplier(); }
    float GetFinalIncomeMultiplier() const { return _boosts.GetFinalIncomeMultiplier(); }
    float GetFinalIncomeMultiplierWithoutBoosts() const { return _boosts.GetFinalIncomeMultiplierWithoutBoosts(); }

    // ---- Boosts ----
    bool IsSpeedBoostActive() const { return _boosts.IsSpeedBoostActive(); }
    bool IsIncomeBoostActive() const { return _boosts.IsIncomeBoostActive(); }
    void AddSpeedBoostTime(int seconds) { _boosts.AddSpeedBoostTime(seconds); }
    void AddIncomeBoostTime(float seconds) { _boosts.AddIncomeBoostTime(seconds); }
    int GetSpeedBoostSecondsLeft() const { return _boosts.GetSpeedBoostSecondsLeft(); }
    void SpeedBoostChangeState(bool value) { _boosts.SpeedBoostChangeState(value); }
    void IncomeBoostChangeState(bool value) { _boosts.IncomeBoostChangeState(value); }

    // ---- Time warps ----
    BigInt GetTimeWarpRewardForHours(float hours) const { return _offlineEarnings.GetTimeWarpRewardForHours(hours); }
    void GiveTimeWarpRewardForHours(float hours) { _offlineEarnings.GiveTimeWarpRewardForHours(hours); }

    // ---- Offline earnings ----
    bool CanCalculateOfflineEarnings(const GameSaveDtoV2* gameSaveDto) const {
        return _offlineEarnings.CanCalculateOfflineEarnings(gameSaveDto);
    }
    BigInt CalculateOfflineIncomePerSecondBasedOnSaveDto(const GameSaveDtoV2& gameSaveDto) const {
        return _offlineEarnings.CalculateOfflineIncomePerSecondBasedOnSaveDto(gameSaveDto);
    }
    BigInt CalculateTotalOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                         std::optional<engine::TimeSpan> timeAppWasOutOfFocus,
                                         double& totalSecondsToGiveRewardFor) const {
        return _offlineEarnings.CalculateTotalOfflineEarnings(gameSaveDto, timeAppWasOutOfFocus,
                                                              totalSecondsToGiveRewardFor);
    }
    BigInt GetOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                              std::optional<engine::TimeSpan> timeAppWasOutOfFocus) const {
        return _offlineEarnings.GetOfflineEarnings(gameSaveDto, timeAppWasOutOfFocus);
    }
    void GiveOfflineReward(const GameSaveDtoV2* gameSaveDto, std::optional<engine::TimeSpan> timeAppWasOutOfFocus) {
        _offlineEarnings.GiveOfflineReward(gameSaveDto, timeAppWasOutOfFocus);
    }
    BigInt GetOfflineEarningsNotYetPaid(const GameSaveDtoV2& gameSaveDto, engine::TimeSpan away) const {
        return _offlineEarnings.GetOfflineEarningsNotYetPaid(gameSaveDto, away);
    }

    // ---- Daily gift ----
    std::optional<engine::DateTimeOffset> NextPremiumDailyRewardAvailableTime;
    // Run once while loading.
    void GivePremiumDailyReward() { _boosts.GivePremiumDailyReward(); }

    // ---- Lucky-wheel attempts ----
    engine::DateTimeOffset FreeLuckySpinAvailabilityTime;
    int SpinAttemptsMax() const { return _boosts.SpinAttemptsMax(); }
    int SpinAttemptsAvailable() const { return _boosts.SpinAttemptsAvailable(); }
    void SetSpinAttemptsAvailable(int value) { _boosts.SetSpinAttemptsAvailable(value); }
    void UpdateSpinAttempts(bool forced) { _boosts.UpdateSpinAttempts(forced); }
    // False (and nothing changes) when no attempt is usable now.
    bool UseSpinAttempt() { return _boosts.UseSpinAttempt(); }
    // The earliest entry; the minimum time when there is none.
    engine::DateTimeOffset GetSpinAttemptMinTimier() const { return _boosts.GetSpinAttemptMinTimier(); }
    const std::vector<engine::DateTimeOffset>& SpinAttemptsAvailabilityTimes() const {
        return _boosts.SpinAttemptsAvailabilityTimes();
    }

    // ---- Per frame and persistence ----
    void InternalUpdate() { _boosts.InternalUpdate(); }
    void LoadGameData(GameSaveDtoV2& gameSaveDto);
    void SaveGameData(GameSaveDtoV2& gameSaveDto);

    // Read-only views for the windows and tests.
    const BigInt& GetBaseIncome() const { return _boosts.BaseIncome(); }
    const std::vector<BigInt>& CurrentGameItemPricesByLevel() const { return _purchases.CurrentGameItemPricesByLevel(); }
    engine::DateTimeOffset SpeedTimedBonusFinishTime() const { return _boosts.SpeedTimedBonusFinishTime(); }
    engine::DateTimeOffset IncomeTimedBonusFinishTime() const { return _boosts.IncomeTimedBonusFinishTime(); }

private:
    // The parts refer to the public fields above, so they are declared after them.
    PlayerInfoServices _services;
    PlayerCurrencies _currencies;
    PlayerPurchases _purchases;
    PlayerBoosts _boosts;
    PlayerOfflineEarnings _offlineEarnings;
    engine::Subscription _saveSubscription;
    // Builds the entry of a world the save lacks; null when built without one.
    const SaveManager* _saveManager = nullptr;

    bool _rateUsCompleted = false;
    bool _openedCrossPromoWindow = false;
    bool _isInitialized = false;

    PlayerInfoSaveEntryDtoV2& AddMissingWorldEntry(GameSaveDtoV2& gameSaveDto);
};

}  // namespace game
