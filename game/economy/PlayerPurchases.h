#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/core/BigInt.h"
#include "game/economy/PlayerCurrencies.h"
#include "game/economy/PlayerInfoEvents.h"
#include "game/economy/PlayerInfoServices.h"

namespace game {

// What the player buys: creatures and their rising prices, the free-upgrade
// and ad offers with their cooldowns, the income and discount upgrades, and
// skins. It pays through the currencies.
class PlayerPurchases {
public:
    // The offer cooldowns are plain fields of the controller's face.
    struct OfferTimes {
        engine::DateTimeOffset& GameItemUpgradeAvailable;
        engine::DateTimeOffset& GameItemForAdsAvailable;
    };
    // The income with every factor; the factors live with the boosts, which read
    // the upgrade multiplier from here, so it is asked for through the owner.
    using CurrentIncome = std::function<BigInt()>;

    PlayerPurchases(const PlayerInfoServices& services, PlayerInfoEvents& events, PlayerCurrencies& currencies,
                    OfferTimes offerTimes, CurrentIncome currentIncome);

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
    const std::vector<BigInt>& CurrentGameItemPricesByLevel() const { return _currentGameItemPricesByLevel; }

    bool BuyIncomeUpgrade(int level) { return BuyUpgrade(true, level); }
    bool BuyShopDiscountUpgrade(int level) { return BuyUpgrade(false, level); }
    int IncomeUpgradeLevel() const { return _incomeUpgradeLevel; }
    int ShopDiscountUpgradeLevel() const { return _shopDiscountUpgradeLevel; }
    float IncomeUpgradeMultiplier() const { return _incomeUpgradeMultiplier; }
    float ShopDiscountUpgradeMultiplier() const { return _shopDiscountUpgradeMultiplier; }

    bool BuySkin(bool background, int skinId);

    void LoadUpgrades(const PlayerInfoSaveEntryDtoV2& entry);
    void LoadOfferTimes(const PlayerInfoSaveEntryDtoV2& entry);
    void AnnounceUpgrades();
    void Save(PlayerInfoSaveEntryDtoV2& entry) const;

private:
    bool BuyUpgrade(bool income, int level);
    // After a paid purchase: the offer to turn the creature into several, or the creature itself.
    void DeliverBoughtGameItem(int gameItemLevel, LootBoxTier tier);

    const PlayerInfoServices& _services;
    PlayerInfoEvents& _events;
    PlayerCurrencies& _currencies;
    OfferTimes _offerTimes;
    CurrentIncome _currentIncome;

    std::vector<BigInt> _currentGameItemPricesByLevel;
    int _incomeUpgradeLevel = 0;
    float _incomeUpgradeMultiplier = 1.0f;
    int _shopDiscountUpgradeLevel = 0;
    float _shopDiscountUpgradeMultiplier = 1.0f;
};

}  // namespace game
