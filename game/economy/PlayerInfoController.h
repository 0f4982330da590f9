#pragma once
#include <optional>
#include <string>
#include <string_view>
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
#include "game/core/LootBoxTier.h"
#include "game/core/SoundId.h"
#include "game/core/WarningMessages.h"
#include "game/economy/IGameItemInfo.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/PlayerInfoSaveEntryDtoV2.h"
#include "game/persistence/PlayerQuestInfo.h"

namespace game {

// The single owner of the player's progress in the loaded world: currencies,
// income and its factors, experience and level, prices and purchases, boosts,
// offline earnings, the daily gift and the lucky-wheel attempts.
//
// One instance per loaded world. Two-phase set-up: the constructor takes the
// services, Construct() the scene components (which are created later and
// refer back to this object). Nothing here throws: bad input is logged and
// skipped or corrected.
class PlayerInfoController {
public:
    static constexpr int SecondsForStartToShowOfflineEarningsToUser = 150;

    // onNeedToSave: the save manager's save request; SaveGameData answers it.
    PlayerInfoController(const ConfigsManager& configsManager, engine::Clock& clock, engine::Random& random,
                         GameEnvironment currentGameEnvironment,
                         engine::Event<GameSaveDtoV2&>* onNeedToSave = nullptr);
    PlayerInfoController(const PlayerInfoController&) = delete;
    PlayerInfoController& operator=(const PlayerInfoController&) = delete;

    void Construct(const PlayerInfoCollaborators& collaborators);

    // ---- World ----
    GameEnvironment GetCurrentGameEnvironment() const { return _currentGameEnvironment; }
    std::string GetEnvironmentPrefix() const;

    // ---- Money ----
    const BigInt& GetCurrentMoney() const { return _money; }
    // Earned money: applies the income factors; returns what was credited.
    BigInt AddMoney(const BigInt& input);
    void AddMoneyNoMultipliers(const BigInt& finalMoneyToAdd, bool toEvent);
    bool TryRemoveMoney(const BigInt& input);

    // ---- Tier-2 currency ----
    const BigInt& GetTier2Currency() const { return _tier2Currency; }
    void AddTier2Currency(const BigInt& input);
    bool TryRemoveTier2Currency(const BigInt& input);
    bool HasEnoughTier2CurrencyToBuy(const BigInt& tier2CurrencyPrice) const;

    // ---- Hard currency ----
    int HardCurrency() const { return _hardCurrency; }
    void AddHardCurrency(int input, const std::string& source);
    bool TryRemoveHardCurrency(int input, const std::string& source);
    void AnimatehardCurrenccyReceivedDefault();

    // ---- Experience and levels ----
    int PlayerLevel = 1;
    int PlayerExperience() const { return _playerExperience; }
    void SetPlayerExperience(int experience);
    void AddExperience(int exp);
    float GetExpProgress() const;
    void UpdateExperienceAndLevel();

    // ---- Highest creature level ----
    int MaxGameItemLevelReached = 0;
    // The board reports every merge with the new creature and its level.
    void GameItemMerged(IGameItemInfo& newGameItem, int newGameItemLevel);
    void UpdateMaxGameItemLevelReached(int gameItemLevel);

    // ---- Flags ----
    bool RateUsCompleted = false;
    void SetRateUsCompleted();
    bool OpenedAchievementsWindow = false;
    bool OpenedLuckySpinWindow = false;
    bool OpenedTimeWarpsWindow = false;
    bool OpenedSkinsWindow = false;
    bool OpenedMapWindow = false;
    bool OpenedCrossPromoWindow() const { return _openedCrossPromoWindow; }
    void SetOpenedCrossPromoWindow(bool value);
    bool IsInitialized = false;

    BigInt MoneyEarnedAllTime;
    BigInt MoneyEarnedAllTimeGlobal;
    BigInt MoneyEarnedOnEvent;
    std::vector<PlayerQuestInfo> QuestsProgress;

    // ---- Prices and creatures ----
    void InitGameItemPrices(const PlayerInfoSaveEntryDtoV2& playerSaveDto);
    BigInt GetCurrentGameItemPriceForLevel(int gameItemLevel) const;
    bool HasEnoughMoneyToBuyGameItem(int gameItemLevel) const;
    std::optional<BigInt> GetMoneyLeftIfBuyGameItem(int gameItemLevel) const;
    bool BuyGameItem(int gameItemLevel);
    bool BuyGameItemForHardCurrency(int gameItemLevel);
    bool CanGameItemBeUpgraded(int gameItemLevel) const;
    void OfferUserUpgradedGameItem(int gameItemLevel);
    void GameItemUpgradeSuccessCallbackHandler(int gameItemLevel, int countToGive);
    void GameItemUpgradeFailCallbackHandler(int gameItemLevel);
    bool IsGameItemUpgradeAvailable() const;
    bool IsFreeGameItemForAdsAvailable() const;
    void GivePlayerGameItemForFree(int gameItemLevel);
    void SpawnBonusLootBoxes(int count);
    engine::DateTimeOffset TimeWhenGameItemUpgradeAvailable;
    engine::DateTimeOffset TimeWhenGameItemForAdsAvailable;

    // ---- Upgrades ----
    bool BuyIncomeUpgrade(int level);
    bool BuyShopDiscountUpgrade(int level);
    int GetCurrentIncomeUpgradeLevel() const { return _incomeUpgradeLevel; }
    int GetCurrenShopDiscountUpgradeLevel() const { return _shopDiscountUpgradeLevel; }
    float IncomeUpgradeMultiplier() const { return _incomeUpgradeMultiplier; }
    float ShopDiscountUpgradeMultiplier() const { return _shopDiscountUpgradeMultiplier; }

    // ---- Skins ----
    bool BuyBackgroundSkinForHardCurrency(int backgroundSkinId);
    bool BuyPlatformSkinForHardCurrency(int platformSkinId);

    // ---- Income and its factors ----
    void AddIncome(const BigInt& input);
    void RemoveIncome(const BigInt& input);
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

    // ---- Time warps ----
    BigInt GetTimeWarpRewardForHours(float hours) const;
    void GiveTimeWarpRewardForHours(float hours);

    // ---- Offline earnings ----
    bool CanCalculateOfflineEarnings(const GameSaveDtoV2* gameSaveDto) const;
    BigInt CalculateOfflineIncomePerSecondBasedOnSaveDto(const GameSaveDtoV2& gameSaveDto) const;
    BigInt CalculateTotalOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                                         std::optional<engine::TimeSpan> timeAppWasOutOfFocus,
                                         double& totalSecondsToGiveRewardFor) const;
    BigInt GetOfflineEarnings(const GameSaveDtoV2& gameSaveDto,
                              std::optional<engine::TimeSpan> timeAppWasOutOfFocus) const;
    void GiveOfflineReward(const GameSaveDtoV2* gameSaveDto, std::optional<engine::TimeSpan> timeAppWasOutOfFocus);

    // ---- Daily gift ----
    std::optional<engine::DateTimeOffset> NextPremiumDailyRewardAvailableTime;
    // Run once while loading.
    void GivePremiumDailyReward();

    // ---- Lucky-wheel attempts ----
    engine::DateTimeOffset FreeLuckySpinAvailabilityTime;
    int SpinAttemptsMax() const { return static_cast<int>(_spinAttemptsAvailabilityTimes.size()); }
    int SpinAttemptsAvailable() const { return _spinAttemptsAvailable; }
    void SetSpinAttemptsAvailable(int value);
    void UpdateSpinAttempts(bool forced);
    // False (and nothing changes) when no attempt is usable now.
    bool UseSpinAttempt();
    // The earliest entry; the minimum time when there is none.
    engine::DateTimeOffset GetSpinAttemptMinTimier() const;
    const std::vector<engine::DateTimeOffset>& SpinAttemptsAvailabilityTimes() const {
        return _spinAttemptsAvailabilityTimes;
    }

    // ---- Per frame and persistence ----
    void InternalUpdate();
    void LoadGameData(GameSaveDtoV2& gameSaveDto);
    void SaveGameData(GameSaveDtoV2& gameSaveDto);

    // ---- Events ----
    engine::Event<const BigInt&> OnMoneyChanged;
    engine::Event<const BigInt&> OnTier2CurrencyChanged;
    engine::Event<int> OnHardCurrencyChanged;
    engine::Event<int, const std::string&> OnHardCurrencyRecieved;
    engine::Event<int, const std::string&> OnHardCurrencySpent;
    engine::Event<> OnExperienceChanged;
    engine::Event<int> OnLevelUp;
    engine::Event<int> OnMaxGameItemLevelReachedChanged;
    engine::Event<IGameItemInfo&> OnGameItemMerged;
    engine::Event<> OnOpenedCrossPromoWindowChanged;
    engine::Event<> OnPlayerInfoInitialized;
    engine::Event<float> OnIncomeUpgradeChanged;
    engine::Event<float> OnShopDiscountUpgradeChanged;
    engine::Event<int, const BigInt&> OnGameItemPriceChanged;
    engine::Event<> OnNewGameItemBought;
    engine::Event<const BigInt&> OnIncomeChanged;
    engine::Event<float, bool> OnSpeedBoostStatusChanged;
    engine::Event<> OnSpeedBoostTimeAdded;
    engine::Event<bool> OnIncomeBoostStatusChanged;
    engine::Event<int> OnSpinAttemptsChanged;
    engine::Event<const BigInt&> OnOfflineEarningsWindowShow;

    // Read-only views for the windows and tests.
    const BigInt& GetBaseIncome() const { return _income; }
    const std::vector<BigInt>& CurrentGameItemPricesByLevel() const { return _currentGameItemPricesByLevel; }
    engine::DateTimeOffset SpeedTimedBonusFinishTime() const { return _speedTimedBonusFinishTime; }
    engine::DateTimeOffset IncomeTimedBonusFinishTime() const { return _incomeTimedBonusFinishTime; }

private:
    PlayerInfoSaveEntryDtoV2* FindWorldEntry(GameSaveDtoV2& gameSaveDto) const;
    const PlayerInfoSaveEntryDtoV2* FindWorldEntry(const GameSaveDtoV2& gameSaveDto) const;
    const GameItemDto* FindGameItemRow(int gameItemLevel) const;
    // A saved count or level below 0 becomes 0, with the error of a corrected loaded value.
    static int NotNegativeLoadedValue(std::string_view what, int value);
    // A saved boost finish time, cut (logged) to now + maxSeconds when it lies further ahead.
    engine::DateTimeOffset BoostFinishTimeWithinCap(std::string_view boost, engine::DateTimeOffset finish,
                                                    int maxSeconds) const;
    void ShowWarning(WarningMessages warning) const;
    void PlaySound(SoundId soundId) const;
    void SpawnOnBoard(int level, LootBoxTier tier, bool addToQueueIfNoFreeSpace) const;
    engine::DateTimeOffset NextOfferTime() const;
    bool BuyUpgrade(bool income, int level);
    bool BuySkin(bool background, int skinId);

    const ConfigsManager& _configsManager;
    engine::Clock& _clock;
    engine::Random& _random;
    GameEnvironment _currentGameEnvironment;
    PlayerInfoCollaborators _collaborators;
    engine::Subscription _saveSubscription;

    BigInt _money;
    BigInt _tier2Currency;
    int _hardCurrency = 0;
    BigInt _income;
    int _playerExperience = 0;
    int _incomeUpgradeLevel = 0;
    float _incomeUpgradeMultiplier = 1.0f;
    int _shopDiscountUpgradeLevel = 0;
    float _shopDiscountUpgradeMultiplier = 1.0f;
    std::vector<BigInt> _currentGameItemPricesByLevel;
    bool _openedCrossPromoWindow = false;

    float _speedTimedBonusMultiplier = 2.0f;
    engine::DateTimeOffset _speedTimedBonusFinishTime;
    bool _speedBoostActiveLast = false;
    float _incomeTimedBonusMultiplier = 5.0f;
    engine::DateTimeOffset _incomeTimedBonusFinishTime;
    bool _incomeBoostActiveLast = false;
    static constexpr float balanceScaler = 0.85f;

    std::vector<engine::DateTimeOffset> _spinAttemptsAvailabilityTimes;
    int _spinAttemptsAvailable = 0;

    // The event table saves on the first counted earning and on every tenth after it.
    int _scoresTick = 10;
};

}  // namespace game
