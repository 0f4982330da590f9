/*
 * Sells creatures, upgrades and skins, and keeps the creature prices, the upgrade levels and the
 * times of the next offers. A purchase runs through its checks, takes the currency through
 * PlayerCurrencies and only then delivers, so a refusal costs nothing. A bought creature goes
 * either straight to the board or into an upgrade offer, whose callbacks deliver it later and
 * start the wait for the next offer. Prices are stored without the discount, which is applied on
 * reading. InitGameItemPrices has to run before creatures can be bought for money, since an empty
 * price list makes BuyGameItem refuse each level.
 */
#include "game/economy/PlayerPurchases.h"

#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/economy/IBoardService.h"
#include "game/economy/IGameItemWindows.h"
#include "game/economy/ISkinsCatalog.h"

namespace game {

namespace {

// The first level has its own, fixed growth: a stored price of 100 becomes 107 after one purchase.
// The other levels take their growth from the configuration.
constexpr float FirstLevelPriceGrowth = 1.07f;
constexpr int LowestLevelForUpgradeOffer = 5;
// Compared with the highest level the player has reached, not with the level of the creature given
// away.
constexpr int LevelNeededForFreeGameItemForAds = 6;

BigInt AsBigInt(const BigInt& value) { return value; }

}  // namespace

PlayerPurchases::PlayerPurchases(const PlayerInfoServices& services, PlayerInfoEvents& events,
                                 PlayerCurrencies& currencies, OfferTimes offerTimes, CurrentIncome currentIncome)
    : _services(services),
      _events(events),
      _currencies(currencies),
      _offerTimes(offerTimes),
      _currentIncome(std::move(currentIncome)) {}

// ---------------------------------------------------------------- prices and creatures

void PlayerPurchases::InitGameItemPrices(const PlayerInfoSaveEntryDtoV2& playerSaveDto) {
    // Clearing first makes a second load replace the prices instead of appending to them.
    _currentGameItemPricesByLevel.clear();
    for (const auto& price : playerSaveDto.CurrentGameItemsPrices) _currentGameItemPricesByLevel.push_back(price);
    const auto& rows = _services.Configs().GetGameItemsDto().GameItems;
    if (_currentGameItemPricesByLevel.size() < rows.size()) {
        engine::Log::Warning("Config file has more GameItems than SaveFile. Adding new GameItems to current player.");
        // Saved prices keep what earlier purchases added, and only the missing tail comes from the
        // table: with 40 saved prices and 45 rows, levels 41 to 45 start at their config price.
        for (std::size_t i = _currentGameItemPricesByLevel.size(); i < rows.size(); ++i) {
            _currentGameItemPricesByLevel.push_back(AsBigInt(rows[i].Price));
        }
    }
}

BigInt PlayerPurchases::GetCurrentGameItemPriceForLevel(int gameItemLevel) const {
    int count = static_cast<int>(_currentGameItemPricesByLevel.size());
    if (gameItemLevel < 1 || gameItemLevel > count) {
        engine::Log::Error(fmt::format(
            "Trying to get current GameItem price but it is unknown. gameItemLevel: {0}, Count: {1}", gameItemLevel,
            count));
        // An unknown level still gets a price, so callers need no special case, but they must not
        // take 1 for a real price. BuyGameItem therefore tests the range itself before it asks.
        return BigInt(1);
    }
    // The result is a new value and the stored price stays as it was: 200 stored with a multiplier
    // of 0.9 reads as 180.
    return BigInt::MultiplyBigInt(_currentGameItemPricesByLevel[gameItemLevel - 1], _shopDiscountUpgradeMultiplier);
}

bool PlayerPurchases::HasEnoughMoneyToBuyGameItem(int gameItemLevel) const {
    // Having exactly the price is enough.
    return _currencies.Money() >= GetCurrentGameItemPriceForLevel(gameItemLevel);
}

std::optional<BigInt> PlayerPurchases::GetMoneyLeftIfBuyGameItem(int gameItemLevel) const {
    return _currencies.Money().TrySubstract(GetCurrentGameItemPriceForLevel(gameItemLevel));
}

bool PlayerPurchases::BuyGameItem(int gameItemLevel) {
    int count = static_cast<int>(_currentGameItemPricesByLevel.size());
    if (gameItemLevel < 1 || gameItemLevel > count) {
        engine::Log::Error(fmt::format("Trying to buy GameItem but it is unknown. gameItemLevel: {0}, Count: {1}",
                                       gameItemLevel, count));
        return false;
    }
    // The money test comes first: a poor player hears about money, not about space.
    if (!HasEnoughMoneyToBuyGameItem(gameItemLevel)) {
        _services.ShowWarning(WarningMessages::NotEnoughMoney);
        return false;
    }
    if (!_services.BoardHasFreeSpace()) {
        _services.ShowWarning(WarningMessages::NoFreePlatforms);
        return false;
    }
    // The price rises before the money event, so that a screen reading the price
    // on that event already sees the new one; the price event follows.
    const BigInt price = GetCurrentGameItemPriceForLevel(gameItemLevel);
    // The stored price grows undiscounted; the discount applies when it is read.
    float growth = gameItemLevel == 1 ? FirstLevelPriceGrowth
                                      : _services.Configs().GetGameItemPricesMultiplierOnPurchase();
    // The price to charge was read above, before this line: at level 1 with no discount, a stored
    // 100 grows to 107 while this purchase still costs 100.
    _currentGameItemPricesByLevel[gameItemLevel - 1].Multiply(growth);
    // The result is not tested, because the money check above compared the same price and nothing
    // has changed the money since.
    _currencies.TryRemoveMoney(price);
    _events.OnGameItemPriceChanged.Raise(gameItemLevel, GetCurrentGameItemPriceForLevel(gameItemLevel));
    DeliverBoughtGameItem(gameItemLevel, LootBoxTier::Tier2);
    return true;
}

bool PlayerPurchases::BuyGameItemForHardCurrency(int gameItemLevel) {
    // The hard currency price comes from the config row and does not grow, so here the config
    // table sets the valid levels, not the price list.
    const GameItemDto* row = _services.FindGameItemRow(gameItemLevel);
    if (!row) {
        engine::Log::Error(
            fmt::format("Trying to get price for an gameItemLevel({0}) that is not defined.", gameItemLevel));
        return false;
    }
    // Here the space test comes first: hard currency is precious, never take it for nothing.
    if (!_services.BoardHasFreeSpace()) {
        _services.ShowWarning(WarningMessages::NoFreePlatforms);
        return false;
    }
    // This both tests and charges, so it has to stay the last check: a refusal after it would keep
    // the currency.
    if (!_currencies.TryRemoveHardCurrency(row->PriceHardCurrency, "game_item")) {
        _services.ShowWarning(WarningMessages::NotEnoughHardCurrency);
        return false;
    }
    DeliverBoughtGameItem(gameItemLevel, LootBoxTier::Tier3);
    return true;
}

void PlayerPurchases::DeliverBoughtGameItem(int gameItemLevel, LootBoxTier tier) {
    // When an offer is made, tier is not used: the offer's own callbacks choose the tier of what
    // they spawn.
    if (CanGameItemBeUpgraded(gameItemLevel)) {
        OfferUserUpgradedGameItem(gameItemLevel);
    } else {
        // No queueing is needed, because both callers have just made sure of a free place.
        _services.SpawnOnBoard(gameItemLevel, tier, false);
        _services.PlaySound(SoundId::Purchase);
    }
    // Raised on both paths, so with an offer still open the purchase is announced before the
    // creature is on the board.
    _events.OnNewGameItemBought.Raise();
}

bool PlayerPurchases::CanGameItemBeUpgraded(int gameItemLevel) const {
    // The cooldown, the lowest level and the tutorial are ordinary reasons for no offer and stay
    // silent; only a level without a row is logged.
    if (!IsGameItemUpgradeAvailable()) return false;
    if (gameItemLevel < LowestLevelForUpgradeOffer) return false;
    if (!_services.AllTutorialsFinished()) return false;
    const GameItemDto* row = _services.FindGameItemRow(gameItemLevel);
    if (!row) {
        engine::Log::Error(
            fmt::format("Trying to get price for an gameItemLevel({0}) that is not defined.", gameItemLevel));
        return false;
    }
    // The bought creature must lie at least three levels below the best one reached. With a best
    // level of 10, levels 5, 6 and 7 can get an offer and level 8 cannot.
    return row->Level < _currencies.MaxGameItemLevelReached() - 2;
}

void PlayerPurchases::OfferUserUpgradedGameItem(int gameItemLevel) {
    // The further the level lies below the best one, the more creatures are offered. With m = 20,
    // levels up to 10 give 16, levels 11 to 13 give 8, 14 and 15 give 4, 16 and 17 give 2. The
    // order of the tests matters, since a low level meets all of the conditions.
    int m = _currencies.MaxGameItemLevelReached();
    int countToGive = 1;
    if (gameItemLevel < m - 9) countToGive = 16;
    else if (gameItemLevel < m - 6) countToGive = 8;
    else if (gameItemLevel < m - 4) countToGive = 4;
    else if (gameItemLevel < m - 2) countToGive = 2;
    else {
        // The last bound above is the one CanGameItemBeUpgraded uses, so a level landing here
        // means the two have drifted apart. The offer still goes ahead with a count of 1, as the
        // creature is already paid for.
        engine::Log::Error(fmt::format(
            "Trying to offer user GameItem Upgrade but gameItem level is incorrect: {0}, maxLevelReached: {1}.",
            gameItemLevel, m));
    }
    auto* windows = _services.Collaborators().GameItemWindows;
    if (!windows) {
        // Without the window the bought creature must still arrive.
        GameItemUpgradeFailCallbackHandler(gameItemLevel);
        return;
    }
    // The bought creature is paid for already: whatever the window reports, and
    // however often, the offer settles exactly once.
    auto settled = std::make_shared<bool>(false);
    // Both callbacks hold a copy of this lambda, and the shared pointer makes the copies look at
    // one flag. With a plain bool captured by value each copy would have its own, and a success
    // followed by a fail would deliver twice.
    auto once = [settled](const char* what, int level) {
        if (*settled) {
            engine::Log::Warning(fmt::format(
                "The GameItem upgrade offer for level {0} was already settled; ignoring the {1} callback.", level, what));
            return false;
        }
        *settled = true;
        return true;
    };
    // Paid, yet no creature until the window settles: the board notes it, so that an app ended
    // during the offer's video still delivers the creature at the next start.
    _services.RecordPendingPurchase(gameItemLevel);
    // The record above has to come before this call: a window that answers at once would otherwise
    // settle first and leave the record standing. The callbacks capture this, so this object must
    // outlive the open window.
    windows->OpenFreeGameItemUpgradeWindow(
        gameItemLevel, countToGive,
        [this, once](int level, int count) {
            // The level handed back by the window is the one spawned and settled, so the window
            // has to return the level it was opened with.
            if (once("success", level)) GameItemUpgradeSuccessCallbackHandler(level, count);
        },
        [this, once](int level) {
            if (once("fail", level)) GameItemUpgradeFailCallbackHandler(level);
        });
}

void PlayerPurchases::GameItemUpgradeSuccessCallbackHandler(int gameItemLevel, int countToGive) {
    // Up to 16 creatures arrive although only one free place was checked, so those that do not fit
    // are queued.
    for (int i = 0; i < countToGive; ++i) _services.SpawnOnBoard(gameItemLevel, LootBoxTier::Tier3, true);
    // Settled only after the spawns, so the purchase stays on record until the board has been
    // given its creatures.
    _services.SettlePendingPurchase(gameItemLevel);
    _services.PlaySound(SoundId::Purchase);
    // The wait starts when the offer is settled, not when it was shown, and a success and a fail
    // start it alike.
    _offerTimes.GameItemUpgradeAvailable = _services.NextOfferTime();
}

void PlayerPurchases::GameItemUpgradeFailCallbackHandler(int gameItemLevel) {
    // The player gets the one creature paid for. It may be queued, because the board can have
    // filled up while the window was open.
    _services.SpawnOnBoard(gameItemLevel, LootBoxTier::Tier2, true);
    _services.SettlePendingPurchase(gameItemLevel);
    _services.PlaySound(SoundId::Purchase);
    _offerTimes.GameItemUpgradeAvailable = _services.NextOfferTime();
}

bool PlayerPurchases::IsGameItemUpgradeAvailable() const {
    return _services.Clock().UtcNow() >= _offerTimes.GameItemUpgradeAvailable;
}

bool PlayerPurchases::IsFreeGameItemForAdsAvailable() const {
    return _currencies.MaxGameItemLevelReached() >= LevelNeededForFreeGameItemForAds &&
           _services.Clock().UtcNow() >= _offerTimes.GameItemForAdsAvailable;
}

void PlayerPurchases::GivePlayerGameItemForFree(int gameItemLevel) {
    // Availability is not tested here, so the caller has to ask IsFreeGameItemForAdsAvailable
    // first. Free space is not required either, as the creature can wait in the queue.
    _services.SpawnOnBoard(gameItemLevel, LootBoxTier::Tier3, true);
    _services.PlaySound(SoundId::Purchase);
    // Only the wait for the free creature restarts; the upgrade offer keeps its own time.
    _offerTimes.GameItemForAdsAvailable = _services.NextOfferTime();
}

// ---------------------------------------------------------------- upgrades

bool PlayerPurchases::BuyUpgrade(bool income, int level) {
    // One routine serves both upgrade tables, with income choosing the table, the level field and
    // the events. The level is a direct index into the table, so with 10 rows the highest one for
    // sale is 9. It need not be the next level, and the price is that of the row asked for.
    const auto& configs = _services.Configs();
    const auto& balance = configs.GetBalanceConfigDto();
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
    // Only the chosen side of the condition is evaluated, so the index is used just on the table
    // it was checked against.
    BigInt price = income ? AsBigInt(balance.IncomeUpgradeMultipliersByLevel[level].Price)
                          : AsBigInt(balance.ShopDiscountUpgradeMultipliersByLevel[level].Price);
    if (!_currencies.TryRemoveTier2Currency(price)) {
        engine::Log::Error(fmt::format("Trying to buy upgrade(lvl{0}, price{1} with not enough t2 money {2}.", level,
                                       price.ToString(), _currencies.Tier2Currency().ToString()));
        _services.ShowWarning(WarningMessages::NotEnoughMoney);
        return false;
    }
    // The level and the multiplier are set before the events, so a listener that reads them back
    // sees the new state. Income is announced second because _currentIncome is asked only once the
    // new multiplier is in place.
    if (income) {
        _incomeUpgradeLevel = level;
        _incomeUpgradeMultiplier = configs.GetIncomeMultiplierFromUpgradeLevel(level);
        _events.OnIncomeUpgradeChanged.Raise(_incomeUpgradeMultiplier);
        _events.OnIncomeChanged.Raise(_currentIncome());
    } else {
        _shopDiscountUpgradeLevel = level;
        // Stored creature prices are not touched and no price event is raised for them; the next
        // GetCurrentGameItemPriceForLevel simply uses the new multiplier.
        _shopDiscountUpgradeMultiplier = configs.GetShopDiscountMultiplierFromUpgradeLevel(level);
        _events.OnShopDiscountUpgradeChanged.Raise(_shopDiscountUpgradeMultiplier);
    }
    _services.PlaySound(SoundId::Purchase);
    return true;
}

// ---------------------------------------------------------------- skins

bool PlayerPurchases::BuySkin(bool background, int skinId) {
    std::optional<int> price;
    const auto world = _services.World();
    if (const auto* skins = _services.Collaborators().Skins) {
        price = background ? skins->FindBackgroundSkinPrice(world, skinId) : skins->FindPlatformSkinPrice(world, skinId);
    }
    // A missing catalog and an unknown skin both leave the price empty, and both are refused
    // before any currency is taken.
    if (!price) {
        engine::Log::Error(background
                               ? fmt::format("Trying to buy background skin with ID({0}) that is not defined.", skinId)
                               : fmt::format("Trying to buy platform skin with ID({0}) that is not defined.", skinId));
        return false;
    }
    // For background skin 7 in the Dragons world the source reads "md_backgroundSkin_7", and for
    // platform skin 7 "md_platformskin_7".
    std::string source = _services.EnvironmentPrefix() + (background ? "backgroundSkin_" : "platformskin_") +
                         std::to_string(skinId);
    if (!_currencies.TryRemoveHardCurrency(*price, source)) {
        _services.ShowWarning(WarningMessages::NotEnoughHardCurrency);
        return false;
    }
    if (auto* board = _services.Collaborators().Board) {
        if (background) board->AddBackgroundSkinToBoughtList(skinId);
        else board->AddPlatformSkinToBoughtList(skinId);
    }
    return true;
}

// ---------------------------------------------------------------- persistence

void PlayerPurchases::LoadUpgrades(const PlayerInfoSaveEntryDtoV2& entry) {
    // A level past its table becomes the table's last level: the player keeps
    // the best upgrade there is, rather than the neutral multiplier of no row.
    const auto& configs = _services.Configs();
    const auto& balance = configs.GetBalanceConfigDto();
    // The checks work from the inside out: a negative saved level is dealt with first, then the
    // upper limit. With 10 rows a saved 14 becomes 9.
    _incomeUpgradeLevel = PlayerCurrencies::AtMostLoadedValue(
        "income upgrade level", "the last level of its table",
        PlayerCurrencies::NotNegativeLoadedValue("income upgrade level", entry.IncomeUpgradeLevel),
        static_cast<int>(balance.IncomeUpgradeMultipliersByLevel.size()) - 1);
    // The multiplier is not saved but looked up from the level, so a changed balance table takes
    // effect at the next load.
    _incomeUpgradeMultiplier = configs.GetIncomeMultiplierFromUpgradeLevel(_incomeUpgradeLevel);
    _shopDiscountUpgradeLevel = PlayerCurrencies::AtMostLoadedValue(
        "discount upgrade level", "the last level of its table",
        PlayerCurrencies::NotNegativeLoadedValue("discount upgrade level", entry.ShopDiscountUpgradeLevel),
        static_cast<int>(balance.ShopDiscountUpgradeMultipliersByLevel.size()) - 1);
    _shopDiscountUpgradeMultiplier = configs.GetShopDiscountMultiplierFromUpgradeLevel(_shopDiscountUpgradeLevel);
}

void PlayerPurchases::LoadOfferTimes(const PlayerInfoSaveEntryDtoV2& entry) {
    _offerTimes.GameItemForAdsAvailable = entry.TimeWhenGameItemForAdsAvailable;
    _offerTimes.GameItemUpgradeAvailable = entry.TimeWhenGameItemUpgradeAvailable;
}

void PlayerPurchases::AnnounceUpgrades() {
    // Loading raises no events, so listeners learn the loaded multipliers through this call, which
    // must come after LoadUpgrades.
    _events.OnIncomeUpgradeChanged.Raise(_incomeUpgradeMultiplier);
    _events.OnShopDiscountUpgradeChanged.Raise(_shopDiscountUpgradeMultiplier);
}

void PlayerPurchases::Save(PlayerInfoSaveEntryDtoV2& entry) const {
    entry.IncomeUpgradeLevel = _incomeUpgradeLevel;
    entry.ShopDiscountUpgradeLevel = _shopDiscountUpgradeLevel;
    entry.TimeWhenGameItemForAdsAvailable = _offerTimes.GameItemForAdsAvailable;
    entry.TimeWhenGameItemUpgradeAvailable = _offerTimes.GameItemUpgradeAvailable;
    entry.CurrentGameItemsPrices.clear();
    // The stored prices are written, not the discounted ones. Saving what
    // GetCurrentGameItemPriceForLevel returns would apply the discount again after each load.
    for (const auto& price : _currentGameItemPricesByLevel) entry.CurrentGameItemsPrices.push_back(price);
}

}  // namespace game
