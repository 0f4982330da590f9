/*
 * Checks how a PlayerInfoController takes its state from a save and writes it back, working on
 * save objects in memory. A save is built with QuietSave or RichSave, loaded with LoadGameData,
 * and written through SaveGameData or by raising the save request event that the player listens
 * to. Saving goes into the object passed in, so tests copy it beforehand when they need to
 * compare. Other cases cover flags shared by several worlds, an absent world entry and negative
 * values that the load corrects.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/economy/EconomyFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class PersistenceTest : public EconomyTest {
protected:
    // A world entry and a global entry with a value other than the default in
    // every field the player state owns.
    GameSaveDtoV2 RichSave() {
        auto save = QuietSave("1,234K", 77, "56");
        auto& global = save.GlobalPlayerInfoSaveEntryDto;
        global.MoneyEarnedAllTimeGlobal = BigInt(std::string_view("9,876M"));
        global.MoneyEarnedOnEvent = BigInt(std::string_view("3,210K"));
        global.RateUsCompleted = true;
        // Still ahead of the fixture's clock, so the load adds no gift to the 77.
        global.NextPremiumDailyRewardAvailableTime =
            engine::DateTimeOffset(2024, 3, 11, 0, 0, 0, engine::TimeSpan::FromHours(3));
        auto& entry = Entry(save);
        entry.Level = 3;
        // Below the 30 that level 3 needs, so no level-up is due.
        entry.Experience = 7;
        entry.MaxGameItemLevelReached = 12;
        entry.MoneyEarnedAllTime = BigInt(std::string_view("4,321K"));
        // Stays at zero because income is rebuilt from the creatures and not read from the save;
        // with none flying, a different value would not survive the round trip.
        entry.Income = BigInt(0);
        entry.IncomeUpgradeLevel = 1;
        entry.ShopDiscountUpgradeLevel = 2;
        // Both boosts ended before the load, yet their finish times have to come through load and
        // save unchanged.
        entry.IncomeTimedBonusFinishTime = clock.UtcNow().AddSeconds(-10);
        entry.SpeedTimedBonusFinishTime = clock.UtcNow().AddSeconds(-20);
        entry.TimeWhenGameItemForAdsAvailable = clock.UtcNow().AddSeconds(123);
        entry.TimeWhenGameItemUpgradeAvailable = clock.UtcNow().AddSeconds(234);
        entry.FreeLuckySpinAvailabilityTime = clock.UtcNow().AddHours(5);
        // One attempt is still an hour away and one is at the minimum value, so exactly one is
        // available.
        entry.SpinAttemptsAvailabilityTimes = {clock.UtcNow().AddHours(1), engine::DateTimeOffset::MinValue()};
        for (int level = 1; level <= 20; ++level) entry.CurrentGameItemsPrices.push_back(BigInt(level * 111));
        entry.QuestsProgress = {{1, 3, false, std::nullopt},
                                {300, 1, true, engine::DateTimeOffset(2024, 3, 11, 0, 0, 0, engine::TimeSpan::Zero())}};
        return save;
    }
};

TEST_F(PersistenceTest, LoadingAndSavingKeepsTheWorldAndTheGlobalEntry) {
    auto save = RichSave();
    // Taken before the player writes into the same object; otherwise the result would be compared
    // with itself.
    const auto before = save;
    player.LoadGameData(save);
    player.SaveGameData(save);
    // Entry is given a save it could change, hence the cast; before is const, so nothing may be
    // written through it.
    EXPECT_EQ(Entry(save), Entry(const_cast<GameSaveDtoV2&>(before)));
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto, before.GlobalPlayerInfoSaveEntryDto);
}

// Stored upgrade levels are turned into multipliers on the way in: income level 1 gives 1.5 and
// discount level 2 gives 0.8.
TEST_F(PersistenceTest, LoadingReadsEveryValue) {
    auto save = RichSave();
    player.LoadGameData(save);
    EXPECT_EQ(player.GetCurrentMoney().ToString(), "1,234K");
    EXPECT_EQ(player.GetTier2Currency(), BigInt(56));
    EXPECT_EQ(player.HardCurrency(), 77);
    EXPECT_EQ(player.MoneyEarnedAllTimeGlobal.ToString(), "9,876M");
    EXPECT_EQ(player.MoneyEarnedOnEvent.ToString(), "3,210K");
    EXPECT_EQ(player.MoneyEarnedAllTime.ToString(), "4,321K");
    EXPECT_EQ(player.PlayerLevel(), 3);
    EXPECT_EQ(player.PlayerExperience(), 7);
    EXPECT_EQ(player.MaxGameItemLevelReached(), 12);
    EXPECT_TRUE(player.RateUsCompleted());
    EXPECT_FLOAT_EQ(player.IncomeUpgradeMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(player.ShopDiscountUpgradeMultiplier(), 0.8f);
    EXPECT_EQ(player.SpinAttemptsAvailable(), 1);
    EXPECT_EQ(player.QuestsProgress.size(), 2u);
    EXPECT_EQ(player.GetCurrentGameItemPriceForLevel(10), BigInt(888));  // 1110 x 0.8
    EXPECT_TRUE(player.IsInitialized());
}

TEST_F(PersistenceTest, LoadingAnnouncesTheStateInOrderAndLast) {
    auto save = RichSave();
    player.LoadGameData(save);
    // Only the last seven lines are fixed, with "initialized" closing them after the balances and
    // multipliers. What the load raises earlier is left open, but there must be at least seven
    // lines for end() - 7 to be valid.
    std::vector<std::string> announced(journal.end() - 7, journal.end());
    EXPECT_THAT(announced, ElementsAre("spins 1", "money 1,234K", "tier2 56", "hard 77", "income upgrade 1.5",
                                       "discount 0.8", "initialized"));
}

TEST_F(PersistenceTest, AmountsKeepTheirTwoTopGroupsOnly) {
    auto save = QuietSave();
    Load(save);
    player.AddMoneyNoMultipliers(BigInt(1234567), false);
    player.SaveGameData(save);
    // Going through JSON and back needs no file: 1234567 comes out as 1,234K, and the last group,
    // 567, is dropped.
    nlohmann::ordered_json file = save;
    auto reread = file.get<GameSaveDtoV2>();
    EXPECT_EQ(Entry(reread).Money->ToString(), "1,234K");
    PlayerInfoController reloaded(FixtureConfigs(), clock, random, GameEnvironment::Dragons);
    reloaded.LoadGameData(reread);
    EXPECT_EQ(reloaded.GetCurrentMoney(), BigInt(1234000));
}

// A request that arrives before the load must be ignored, or the player's starting state would
// overwrite the stored progress.
TEST_F(PersistenceTest, SavingBeforeLoadingLeavesTheSaveAsItWas) {
    auto save = RichSave();
    const auto before = save;
    onNeedToSave.Raise(save);
    EXPECT_EQ(save, before);
}

// Raising the event is enough: the player is subscribed and writes 77 + 3 = 80 into the save
// passed along.
TEST_F(PersistenceTest, TheSaveRequestWritesThePlayersPart) {
    auto save = RichSave();
    player.LoadGameData(save);
    player.AddHardCurrency(3, "");
    onNeedToSave.Raise(save);
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, 80);
}

TEST_F(PersistenceTest, OnlyTheCurrentWorldsEntryIsWritten) {
    auto save = RichSave();
    // A copy by value, since the entry in the save itself could change with the write below.
    const auto monstersBefore = Entry(save, GameEnvironment::Monsters);
    player.LoadGameData(save);
    player.AddMoneyNoMultipliers(BigInt(5), false);
    player.SaveGameData(save);
    EXPECT_EQ(Entry(save, GameEnvironment::Monsters), monstersBefore);
}

// The window flags sit in the global entry and are shared by the worlds, so a save has to add to
// them and not replace them.
TEST_F(PersistenceTest, AWindowFlagSetInOneWorldStaysSetInEveryWorld) {
    auto save = QuietSave();
    player.LoadGameData(save);
    player.OpenedMapWindow = true;
    player.SetOpenedCrossPromoWindow(true);
    player.SaveGameData(save);

    // A separate event lets only the Monsters player write; the fixture's player would answer
    // onNeedToSave.
    engine::Event<GameSaveDtoV2&> monstersSaveRequest;
    PlayerInfoController monsters(FixtureConfigs(), clock, random, GameEnvironment::Monsters, &monstersSaveRequest);
    int crossPromoChanges = 0;
    auto sub = monsters.OnOpenedCrossPromoWindowChanged.Subscribe([&] { ++crossPromoChanges; });
    monsters.LoadGameData(save);
    EXPECT_TRUE(monsters.OpenedMapWindow);
    EXPECT_TRUE(monsters.OpenedCrossPromoWindow());
    // The load itself raises the change event, as the flag goes from false to true.
    EXPECT_EQ(crossPromoChanges, 1);

    // A world that never saw the flag set, saving over a record that has it, keeps it.
    monsters.OpenedMapWindow = false;
    monstersSaveRequest.Raise(save);
    EXPECT_TRUE(save.GlobalPlayerInfoSaveEntryDto.NotificationsStatuses.OpenedMapWindow);
    EXPECT_TRUE(save.GlobalPlayerInfoSaveEntryDto.NotificationsStatuses.OpenedCrossPromoWindow);
    // A flag that neither world set stays false, so keeping flags does not turn others on.
    EXPECT_FALSE(save.GlobalPlayerInfoSaveEntryDto.NotificationsStatuses.OpenedSkinsWindow);
}

TEST_F(PersistenceTest, AMissingWorldEntryStartsAFreshOneAndLeavesTheOthersAlone) {
    auto save = QuietSave("500");
    // Refers into the save, so the size check below sees the entry that the load adds.
    auto& list = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    list.erase(list.begin());  // no Dragons entry
    player.LoadGameData(save);
    EXPECT_TRUE(logs.ContainsSubstring("There is no save entry for the world Dragons"));
    EXPECT_TRUE(player.GetCurrentMoney().IsZero());
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(Entry(save, GameEnvironment::Monsters).Money, BigInt(500));
}

// The -40 becomes 0, and the correction is logged instead of passing silently.
TEST_F(PersistenceTest, ANegativeSavedHardCurrencyIsCorrected) {
    auto save = QuietSave("0", -40);
    player.LoadGameData(save);
    EXPECT_EQ(player.HardCurrency(), 0);
    EXPECT_TRUE(logs.ContainsSubstring("Should never happen. Set default vaule."));
}

TEST_F(PersistenceTest, NegativeSavedLevelsAreCorrectedToTheStart) {
    struct Case {
        const char* name;
        std::function<void(PlayerInfoSaveEntryDtoV2&)> damage;
        // The whole message, including the damaged number, so each field must report its own
        // value.
        std::string error;
        std::function<int(const PlayerInfoController&)> read;
    };
    const std::vector<Case> cases = {
        {"best creature level", [](auto& e) { e.MaxGameItemLevelReached = -4; },
         "Loaded best creature level (-4) is negative. Should never happen. Set default vaule.",
         [](const auto& p) { return p.MaxGameItemLevelReached(); }},
        {"income upgrade level", [](auto& e) { e.IncomeUpgradeLevel = -1; },
         "Loaded income upgrade level (-1) is negative. Should never happen. Set default vaule.",
         [](const auto& p) { return p.GetCurrentIncomeUpgradeLevel(); }},
        {"discount upgrade level", [](auto& e) { e.ShopDiscountUpgradeLevel = -2; },
         "Loaded discount upgrade level (-2) is negative. Should never happen. Set default vaule.",
         [](const auto& p) { return p.GetCurrenShopDiscountUpgradeLevel(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        // The 100 tier-2 matter only after the loop: they stay from the last load, so the refused
        // purchase at the end is not for an empty purse, and the unchanged balance shows that
        // nothing was taken.
        auto save = QuietSave("0", 0, "100");
        c.damage(Entry(save));
        player.LoadGameData(save);
        EXPECT_EQ(c.read(player), 0);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1) << "the starting rows are looked up without a further error";
    }
    // Level 0 is the starting row: it is never sold again, however the save was damaged.
    EXPECT_FALSE(player.BuyShopDiscountUpgrade(0));
    EXPECT_EQ(player.GetTier2Currency(), BigInt(100));
}

}  // namespace
}  // namespace game::testing
