/*
 * Tests what a player can buy and what a purchase leaves behind: creatures for money or hard
 * currency, upgrades for tier-2 currency, and skins. A typical test builds a save with QuietSave,
 * adjusts its entry where needed, calls Load and then acts on the player. Results are read from
 * the player's balances and from the fixture's board, windows, mainScreen, logs and journal, where
 * the order of the lines matters too. Buying a creature can also end in an offer, whose Success or
 * Failed callback places the creatures later.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class PurchaseTest : public EconomyTest {
protected:
    // Copies the stored prices as text, index 0 holding level 1. The copy stays as it is while the
    // player buys, so it can serve as the "before" side of a comparison.
    std::vector<std::string> StoredPrices() {
        std::vector<std::string> texts;
        for (const auto& p : player.CurrentGameItemPricesByLevel()) texts.push_back(p.ToString());
        return texts;
    }
};

struct PriceGrowthCase {
    int level;
    std::vector<std::string> pricesAfterEachPurchase;
};

// A new price comes from the previous price with its fraction already dropped, not from the
// starting price. Level 1 goes from 100 to 107, 114 (114.49), 121 (121.98), 129 (129.47) and 138
// (138.03). Carrying the fractions along would give 122 at the third step.
TEST_F(PurchaseTest, EachPurchaseGrowsTheStoredPriceOfItsLevel) {
    const std::vector<PriceGrowthCase> cases = {
        {1, {"107", "114", "121", "129", "138"}},  // level 1 grows by 1.07
        {2, {"11,750", "13,806", "16,222"}},       // the others by 1.175
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto save = QuietSave("1,000M");
        Load(save);
        for (const auto& expected : c.pricesAfterEachPurchase) {
            ASSERT_TRUE(player.BuyGameItem(c.level));
            EXPECT_EQ(player.CurrentGameItemPricesByLevel()[c.level - 1].ToString(), expected);
        }
    }
}

// 10,000 less the level 1 price of 100 leaves 9,900. The payment and the new price come before the
// creature, and "bought" comes last, when the rest is done.
TEST_F(PurchaseTest, APurchasePaysPlacesTheCreatureAndAnnouncesInOrder) {
    auto save = QuietSave("10,000");
    Load(save);
    ASSERT_TRUE(player.BuyGameItem(1));
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(9900));
    EXPECT_THAT(journal, ElementsAre("money 9,900", "price 1 107", "spawn 1 tier2 now", "sound Purchase", "bought"));
}

// The stored price grows, while the shown price is the stored one times the discount and is what
// the player pays. Here 10,000 x 0.9 = 9,000 is paid, the stored price becomes 10,000 x 1.175 =
// 11,750, and the next shown price is 11,750 x 0.9 = 10,575. Growing the discounted price instead
// would apply the discount twice.
TEST_F(PurchaseTest, TheDiscountLowersTheShownPriceButTheStoredPriceGrowsUndiscounted) {
    auto save = QuietSave("10,000", 0, "1");
    Load(save);
    ASSERT_TRUE(player.BuyShopDiscountUpgrade(1));  // 0.9
    EXPECT_EQ(player.GetCurrentGameItemPriceForLevel(2), BigInt(9000));
    ASSERT_TRUE(player.BuyGameItem(2));
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(1000));
    EXPECT_EQ(player.CurrentGameItemPricesByLevel()[1], BigInt(11750));
    EXPECT_EQ(player.GetCurrentGameItemPriceForLevel(2), BigInt(10575));
}

// Levels run from 1 to 20, so 0 and 21 lie just outside at either end. The lookup answers 1
// instead of failing, and the log is what tells this apart from a real price.
TEST_F(PurchaseTest, PricesOfUnknownLevelsAreOneWithAnError) {
    auto save = QuietSave();
    Load(save);
    EXPECT_EQ(player.GetCurrentGameItemPriceForLevel(0), BigInt(1));
    EXPECT_EQ(player.GetCurrentGameItemPriceForLevel(21), BigInt(1));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Trying to get current GameItem price but it is unknown. gameItemLevel: 21, Count: 20"));
}

// 150 covers level 1 at 100 but not level 2 at 10,000. The empty optional keeps "too little"
// distinct from a purchase that would leave exactly zero.
TEST_F(PurchaseTest, MoneyLeftAfterAPurchaseIsAbsentWhenShort) {
    auto save = QuietSave("150");
    Load(save);
    EXPECT_EQ(player.GetMoneyLeftIfBuyGameItem(1), BigInt(50));
    EXPECT_FALSE(player.GetMoneyLeftIfBuyGameItem(2).has_value());
    EXPECT_TRUE(player.HasEnoughMoneyToBuyGameItem(1));
    EXPECT_FALSE(player.HasEnoughMoneyToBuyGameItem(2));
}

// A refused purchase changes neither the balances, nor the prices, nor the board.
struct RefusalCase {
    const char* name;
    bool forHardCurrency;
    int level;
    const char* money;
    int hard;
    bool freeSpace;
    std::vector<WarningMessages> warnings;
    const char* error;  // empty: none expected
};

// The rows that are short on a full board fix the order of the checks: a money purchase looks at
// the money before the space, a hard-currency purchase at the space before the balance. Amounts
// sit right at the edge, 9,999 against 10,000 and 19 against 20. An unknown level goes to the log
// and shows the player no warning.
TEST_F(PurchaseTest, RefusalsChangeNothingAndShowTheRightWarning) {
    const std::vector<RefusalCase> cases = {
        {"money: unknown level", false, 21, "1,000M", 0, true, {},
         "Trying to buy GameItem but it is unknown. gameItemLevel: 21, Count: 20"},
        {"money: level 0", false, 0, "1,000M", 0, true, {},
         "Trying to buy GameItem but it is unknown. gameItemLevel: 0, Count: 20"},
        {"money: short and a full board warns about money", false, 2, "9,999", 0, false,
         {WarningMessages::NotEnoughMoney}, ""},
        {"money: short with room", false, 2, "9,999", 0, true, {WarningMessages::NotEnoughMoney}, ""},
        {"money: enough but a full board", false, 2, "10,000", 0, false, {WarningMessages::NoFreePlatforms}, ""},
        {"hard: unknown level", true, 21, "0", 1000, true, {},
         "Trying to get price for an gameItemLevel(21) that is not defined."},
        {"hard: short and a full board warns about space", true, 2, "0", 19, false,
         {WarningMessages::NoFreePlatforms}, ""},
        {"hard: short with room", true, 2, "0", 19, true, {WarningMessages::NotEnoughHardCurrency}, ""},
        {"hard: enough but a full board", true, 2, "0", 20, false, {WarningMessages::NoFreePlatforms}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave(c.money, c.hard);
        Load(save);
        // Cleared after the load, so that an error found below comes from the purchase.
        logs.Clear();
        board.FreeSpace = c.freeSpace;
        auto pricesBefore = StoredPrices();
        bool bought = c.forHardCurrency ? player.BuyGameItemForHardCurrency(c.level) : player.BuyGameItem(c.level);
        EXPECT_FALSE(bought);
        EXPECT_EQ(player.GetCurrentMoney(), BigInt(std::string_view(c.money)));
        EXPECT_EQ(player.HardCurrency(), c.hard);
        EXPECT_EQ(StoredPrices(), pricesBefore);
        EXPECT_THAT(board.Spawns, IsEmpty());
        EXPECT_THAT(mainScreen.Warnings, ElementsAreArray(c.warnings));
        // An empty text skips the log check; it does not assert that the log is empty.
        if (*c.error) {
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.error));
        }
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "bought"), 0);
    }
}

// Level 2 costs 20 here, so 25 leaves 5. The stored money price stays at 10,000 and no price line
// is written: buying this way does not make the level dearer for money. The creature arrives as
// tier3, where a money purchase gives tier2.
TEST_F(PurchaseTest, BuyingForHardCurrencyPaysTheRowsPriceAndKeepsTheMoneyPrice) {
    auto save = QuietSave("0", 25);
    Load(save);
    ASSERT_TRUE(player.BuyGameItemForHardCurrency(2));
    EXPECT_EQ(player.HardCurrency(), 5);
    EXPECT_EQ(player.CurrentGameItemPricesByLevel()[1], BigInt(10000));
    EXPECT_THAT(journal, ElementsAre("hard spent 20 game_item", "hard 5", "spawn 2 tier3 now", "sound Purchase",
                                     "bought"));
}

// The two saved prices survive the load, and the missing levels are appended until there are 20.
TEST_F(PurchaseTest, ASaveWithFewerPricesGetsTheTablesStartingPrices) {
    auto save = QuietSave();
    Entry(save).CurrentGameItemsPrices = {BigInt(555), BigInt(66666)};
    Load(save);
    auto prices = StoredPrices();
    ASSERT_EQ(prices.size(), 20u);
    EXPECT_EQ(prices[0], "555");
    EXPECT_EQ(prices[1], "66,666");
    EXPECT_EQ(prices[2], "9,000");  // level 3 of the table
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "Config file has more GameItems than SaveFile. Adding new GameItems to current player."));
}

// With 22 saved prices against 20 in the table, the surplus is kept rather than cut off.
TEST_F(PurchaseTest, ASaveWithMorePricesKeepsThem) {
    auto save = QuietSave();
    Entry(save).CurrentGameItemsPrices.assign(22, BigInt(7));
    Load(save);
    EXPECT_EQ(player.CurrentGameItemPricesByLevel().size(), 22u);
    EXPECT_FALSE(logs.ContainsSubstring("Config file has more GameItems"));
}

// ---------------------------------------------------------------- the free-upgrade offer

class UpgradeOfferTest : public PurchaseTest {
protected:
    // The best level decides which purchases bring an offer, so it goes into the save before the
    // load. The large default purse keeps lack of money out of these tests.
    void LoadBest(int best, const std::string& money = "1,000M") {
        auto save = QuietSave(money);
        Entry(save).MaxGameItemLevelReached = best;
        Load(save);
    }
};

// With a best level of 15, a creature 10 levels below it is offered 16 times, 7 to 9 below 8
// times, 5 or 6 below 4 times, and 3 or 4 below twice.
TEST_F(UpgradeOfferTest, OfferCountsForABestLevelOfFifteen) {
    const std::vector<std::pair<int, int>> offered = {{5, 16}, {6, 8}, {7, 8}, {8, 8}, {9, 4},
                                                      {10, 4}, {11, 2}, {12, 2}};
    for (const auto& [level, count] : offered) {
        SCOPED_TRACE(level);
        LoadBest(15);
        windows.Offers.clear();
        // The purchase reports success although no creature is on the board yet.
        ASSERT_TRUE(player.BuyGameItem(level));
        ASSERT_EQ(windows.Offers.size(), 1u);
        EXPECT_EQ(windows.Offers[0].Level, level);
        EXPECT_EQ(windows.Offers[0].Count, count);
        EXPECT_THAT(board.Spawns, IsEmpty());  // the outcome of the offer places the creatures
    }
}

// Offers cover levels 5 to 12 here, so 4 and 13 are the first ones outside. Level 8 would qualify,
// which leaves the tutorial or the cooldown as the reason in the last two rows. Without an offer
// the creature goes straight to the board.
TEST_F(UpgradeOfferTest, NoOfferAndADirectSpawnWhenTheOfferDoesNotApply) {
    struct Case {
        const char* name;
        int level;
        bool tutorialFinished;
        bool inCooldown;
    };
    const std::vector<Case> cases = {
        {"level 13 is too close to the best", 13, true, false},
        {"level 4 is below the lowest offered level", 4, true, false},
        {"during the tutorial", 8, false, false},
        {"within the cooldown", 8, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBest(15);
        windows.Offers.clear();
        tutorial.Finished = c.tutorialFinished;
        // One second ahead is enough to count as cooldown. The other rows use the present moment,
        // to keep the cooldown out of their result.
        player.TimeWhenGameItemUpgradeAvailable = c.inCooldown ? clock.UtcNow().AddSeconds(1) : clock.UtcNow();
        ASSERT_TRUE(player.BuyGameItem(c.level));
        EXPECT_THAT(windows.Offers, IsEmpty());
        EXPECT_THAT(board.Spawns, ElementsAre(SpawnCall{c.level, LootBoxTier::Tier2, false}));
    }
}

// One paid creature becomes four, placed one by one as Tier3. The queued 250 turns into the length
// of the cooldown in seconds, so it has to be queued before the callback runs.
TEST_F(UpgradeOfferTest, AcceptingPlacesTheCountAsGiftsAndStartsTheCooldown) {
    LoadBest(15);
    random.QueueInt(250);
    ASSERT_TRUE(player.BuyGameItem(9));
    windows.Offers[0].Success(9, 4);
    EXPECT_THAT(board.Spawns, ElementsAre(SpawnCall{9, LootBoxTier::Tier3, true}, SpawnCall{9, LootBoxTier::Tier3, true},
                                          SpawnCall{9, LootBoxTier::Tier3, true}, SpawnCall{9, LootBoxTier::Tier3, true}));
    EXPECT_EQ(player.TimeWhenGameItemUpgradeAvailable, clock.UtcNow().AddSeconds(250));
    EXPECT_FALSE(player.IsGameItemUpgradeAvailable());
}

// Declining still delivers the creature that was paid for, as Tier2. The cooldown starts here as
// well, so saying no does not bring the next offer sooner.
TEST_F(UpgradeOfferTest, DecliningPlacesTheOneBoughtCreature) {
    LoadBest(15);
    random.QueueInt(180);
    ASSERT_TRUE(player.BuyGameItem(9));
    windows.Offers[0].Failed(9);
    EXPECT_THAT(board.Spawns, ElementsAre(SpawnCall{9, LootBoxTier::Tier2, true}));
    EXPECT_EQ(player.TimeWhenGameItemUpgradeAvailable, clock.UtcNow().AddSeconds(180));
}

// Success and Failed must share one settled state. The first Success places four creatures; if the
// later answers counted too, there would be 4 + 4 + 1 = 9. They leave a log entry instead.
TEST_F(UpgradeOfferTest, AnOfferSettlesOnlyOnceHoweverOftenTheWindowAnswers) {
    LoadBest(15);
    ASSERT_TRUE(player.BuyGameItem(9));
    auto offer = windows.Offers[0];
    offer.Success(9, 4);
    offer.Success(9, 4);
    offer.Failed(9);
    EXPECT_EQ(board.Spawns.size(), 4u);
    EXPECT_TRUE(logs.ContainsSubstring("already settled"));
}

// Both bounds can be reached: a draw of 100 ends at 180 and one of 1000 at 299. The second gift is
// given while the first cooldown still runs, so GivePlayerGameItemForFree does not check it; that
// question belongs to IsFreeGameItemForAdsAvailable.
TEST_F(UpgradeOfferTest, TheCooldownIsDrawnBetween180And299Seconds) {
    LoadBest(15);
    random.QueueInt(100);   // clamped into the range
    random.QueueInt(1000);  // likewise
    player.GivePlayerGameItemForFree(3);
    EXPECT_EQ(player.TimeWhenGameItemForAdsAvailable, clock.UtcNow().AddSeconds(180));
    player.GivePlayerGameItemForFree(3);
    EXPECT_EQ(player.TimeWhenGameItemForAdsAvailable, clock.UtcNow().AddSeconds(299));
    EXPECT_THAT(board.Spawns, ElementsAre(SpawnCall{3, LootBoxTier::Tier3, true}, SpawnCall{3, LootBoxTier::Tier3, true}));
}

// Both conditions must hold: level 5 fails even with the cooldown over. The cooldown ends at the
// very moment it names, so 0 seconds left is available and 1 is not.
TEST_F(UpgradeOfferTest, TheFreeCreatureForAnAdNeedsBestLevelSixAndAnEndedCooldown) {
    struct Case {
        int best;
        double secondsToCooldownEnd;
        bool available;
    };
    const std::vector<Case> cases = {{5, 0, false}, {6, 0, true}, {6, 1, false}, {12, -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        LoadBest(c.best);
        player.TimeWhenGameItemForAdsAvailable = clock.UtcNow().AddSeconds(c.secondsToCooldownEnd);
        EXPECT_EQ(player.IsFreeGameItemForAdsAvailable(), c.available);
    }
}

// ---------------------------------------------------------------- upgrades and skins

TEST_F(PurchaseTest, AnIncomeUpgradeSwapsTheMultiplierAndAnnouncesTheNewIncome) {
    // 11 units pay for both levels exactly, 1 for the first and 10 for the second.
    auto save = QuietSave("0", 0, "11");
    Load(save);
    player.AddIncome(BigInt(100));
    // Drops the income line that AddIncome wrote, so the match below sees the upgrade alone.
    journal.clear();
    ASSERT_TRUE(player.BuyIncomeUpgrade(1));
    EXPECT_EQ(player.GetCurrentIncomeUpgradeLevel(), 1);
    EXPECT_FLOAT_EQ(player.IncomeUpgradeMultiplier(), 1.5f);
    EXPECT_EQ(player.GetTier2Currency(), BigInt(10));
    // 100 x 1.5 x 0.85 x 1.5
    EXPECT_THAT(journal, ElementsAre("tier2 10", "income upgrade 1.5", "income 191", "sound Purchase"));
    // The new multiplier replaces the old one; stacking them would give 1.5 x 2.0 = 3.0.
    ASSERT_TRUE(player.BuyIncomeUpgrade(2));
    EXPECT_FLOAT_EQ(player.IncomeUpgradeMultiplier(), 2.0f);
    EXPECT_TRUE(player.GetTier2Currency().IsZero());
}

TEST_F(PurchaseTest, ADiscountUpgradeAnnouncesItsMultiplier) {
    auto save = QuietSave("0", 0, "6");
    Load(save);
    ASSERT_TRUE(player.BuyShopDiscountUpgrade(1));
    ASSERT_TRUE(player.BuyShopDiscountUpgrade(2));
    EXPECT_EQ(player.GetCurrenShopDiscountUpgradeLevel(), 2);
    EXPECT_FLOAT_EQ(player.ShopDiscountUpgradeMultiplier(), 0.8f);
    EXPECT_THAT(journal, ElementsAre("tier2 5", "discount 0.9", "sound Purchase", "tier2 0", "discount 0.8",
                                     "sound Purchase"));
}

// Too little currency warns the player and logs an error, while a level that is not for sale is
// just logged. The short rows are one unit below the price, 9 against 10 and 4 against 5; the
// others hold 1,000, so the level must be the reason.
TEST_F(PurchaseTest, UpgradeRefusalsKeepTheTier2Currency) {
    struct Case {
        const char* name;
        bool income;
        int level;
        const char* tier2;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"income: too little tier-2", true, 2, "9", true},
        {"discount: too little tier-2", false, 2, "4", true},
        {"income: beyond the table", true, 3, "1,000", false},
        {"income: the starting row is not for sale", true, 0, "1,000", false},
        {"discount: beyond the table", false, 7, "1,000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave("0", 0, c.tier2);
        // Level 1 is already owned when level 2 is tried, so that the price is what stops the
        // purchase.
        if (c.level == 2) {
            Entry(save).IncomeUpgradeLevel = 1;
            Entry(save).ShopDiscountUpgradeLevel = 1;
        }
        Load(save);
        logs.Clear();
        bool bought = c.income ? player.BuyIncomeUpgrade(c.level) : player.BuyShopDiscountUpgrade(c.level);
        EXPECT_FALSE(bought);
        EXPECT_EQ(player.GetTier2Currency(), BigInt(std::string_view(c.tier2)));
        EXPECT_EQ(mainScreen.Warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_EQ(mainScreen.Warnings[0], WarningMessages::NotEnoughMoney);
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                                      fmt::format("Trying to buy upgrade(lvl2, price{} with not enough t2 money {}.",
                                                  c.income ? "10" : "5", c.tier2)));
        } else {
            EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
        }
    }
}

// 100 units would pay for either level, so the refusal comes from owning level 2. Selling level 1
// again would lower the multiplier.
TEST_F(PurchaseTest, AnOwnedUpgradeLevelIsNotSoldAgain) {
    auto save = QuietSave("0", 0, "100");
    Entry(save).IncomeUpgradeLevel = 2;
    Load(save);
    EXPECT_FALSE(player.BuyIncomeUpgrade(1));
    EXPECT_FALSE(player.BuyIncomeUpgrade(2));
    EXPECT_EQ(player.GetTier2Currency(), BigInt(100));
    EXPECT_EQ(player.GetCurrentIncomeUpgradeLevel(), 2);
}

// Skin prices are keyed by world and id. 200 - 150 leaves 50, 60 pays for the platform exactly,
// and 149 is one short. An unknown id leaves the journal empty, so nothing is spent.
TEST_F(PurchaseTest, SkinsArePaidWithTheirKeyAndAddedToTheBoardsList) {
    skins.Backgrounds[{GameEnvironment::Dragons, 3}] = 150;
    skins.Platforms[{GameEnvironment::Dragons, 5}] = 60;
    struct Case {
        const char* name;
        bool background;
        int id;
        int hard;
        bool bought;
        std::vector<std::string> journal;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"background", true, 3, 200, true, {"hard spent 150 md_backgroundSkin_3", "hard 50"}, ""},
        {"platform", false, 5, 60, true, {"hard spent 60 md_platformskin_5", "hard 0"}, ""},
        {"background short", true, 3, 149, false, {"warning NotEnoughHardCurrency"}, ""},
        {"unknown background", true, 4, 200, false, {}, "Trying to buy background skin with ID(4) that is not defined."},
        {"unknown platform", false, 6, 200, false, {}, "Trying to buy platform skin with ID(6) that is not defined."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = QuietSave("0", c.hard);
        Load(save);
        // The list size is compared with 0 or 1, so a skin from the previous row must not remain.
        board.BackgroundSkinsBought.clear();
        board.PlatformSkinsBought.clear();
        bool bought = c.background ? player.BuyBackgroundSkinForHardCurrency(c.id) : player.BuyPlatformSkinForHardCurrency(c.id);
        EXPECT_EQ(bought, c.bought);
        EXPECT_THAT(journal, ElementsAreArray(c.journal));
        auto& list = c.background ? board.BackgroundSkinsBought : board.PlatformSkinsBought;
        EXPECT_EQ(list.size(), c.bought ? 1u : 0u);
        if (*c.error) {
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.error));
        }
    }
}

// No save is loaded first, so the call has to work without one. The number is passed on in a
// single call, not as three separate boxes.
TEST_F(PurchaseTest, BonusBoxesGoStraightToTheBoard) {
    player.SpawnBonusLootBoxes(3);
    EXPECT_THAT(board.BonusBoxes, ElementsAre(3));
}

}  // namespace
}  // namespace game::testing
