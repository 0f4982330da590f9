/*
 * Pins the number and the text of each stored enumeration, so that data written earlier can still
 * be read. Each test hands a table of number and name pairs to one shared template, which converts
 * every pair in both directions through EnumName and nlohmann::json. The tables are written out by
 * hand instead of being taken from the enums, so a renamed or renumbered value shows up as a
 * failure. When an enumerator is added, its table needs a new row, because the template walks the
 * table and not the enum.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/AdShowResult.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameRewardType.h"
#include "game/core/LogicCriteriaType.h"
#include "game/core/LootBoxTier.h"
#include "game/core/QuestType.h"
#include "game/core/RewardType.h"
#include "game/core/SoundId.h"
#include "game/core/TutorialSteps.h"
#include "game/core/WarningMessages.h"

namespace game {
namespace {

// Every stored enumeration: the fixed number of each name, written by name and
// read back by name or by number.
template <class Enum>
void ExpectStoredByName(const std::vector<std::pair<int, std::string>>& table) {
    for (const auto& [number, name] : table) {
        // The value is built from the number and not from the enumerator: if Merge moved from 8 to
        // 9, the row for 8 would no longer give "Merge".
        const auto value = static_cast<Enum>(number);
        EXPECT_EQ(EnumName(value), name) << number;
        // Writing must produce the name as a JSON string, never the number.
        EXPECT_EQ(nlohmann::ordered_json(value), name) << number;
        EXPECT_EQ(nlohmann::ordered_json(name).get<Enum>(), value) << name;
        // A plain number must be read as well, and must give the same value as the name does.
        EXPECT_EQ(nlohmann::ordered_json(number).get<Enum>(), value) << name;
    }
    // An unknown name has to be refused and not mapped to a default; the base exception type
    // accepts whichever JSON error is thrown.
    EXPECT_THROW(nlohmann::ordered_json("NoSuchName").get<Enum>(), nlohmann::json::exception);
}

// Zero is a real world here and not a placeholder, so a value-initialised GameEnvironment means
// Dragons.
TEST(EnumJson, GameEnvironment) {
    ExpectStoredByName<GameEnvironment>({{0, "Dragons"}, {1, "Monsters"}, {2, "BabyDragons"}, {3, "DragonsEvent"}});
}

// Each tier's number matches the digit in its name, so a tier cast to int, as FakeBoard does for
// its journal line, prints 2 for Tier2.
TEST(EnumJson, LootBoxTier) {
    ExpectStoredByName<LootBoxTier>({{0, "None"}, {1, "Tier1"}, {2, "Tier2"}, {3, "Tier3"}});
}

// The numbers jump from 5 to 100, so Custom has to keep an explicit value and not simply follow
// its neighbour.
TEST(EnumJson, WarningMessages) {
    ExpectStoredByName<WarningMessages>({{0, "Unknown"},
                                         {1, "NoFlyingSlots"},
                                         {2, "NoFreePlatforms"},
                                         {3, "NotEnoughMoney"},
                                         {4, "ComingSoon"},
                                         {5, "NotEnoughHardCurrency"},
                                         {100, "Custom"}});
}

// Zero is Failed, so a value-initialised result does not count as a finished ad.
TEST(EnumJson, AdShowResult) {
    ExpectStoredByName<AdShowResult>({{0, "Failed"}, {1, "Skipped"}, {2, "Finished"}});
}

// The numbers run from 0 to 16 without a gap; a sound inserted in the middle would shift those
// after it and break their rows.
TEST(EnumJson, SoundId) {
    ExpectStoredByName<SoundId>({{0, "Unknown"},
                                 {1, "MainTheme"},
                                 {2, "SpeedBoostTheme"},
                                 {3, "CoinsFinishCashOut"},
                                 {4, "ClickCloseWindow"},
                                 {5, "ClickBasic"},
                                 {6, "GameItemStartFlying"},
                                 {7, "LootBoxOpen"},
                                 {8, "Merge"},
                                 {9, "BonusSpawned"},
                                 {10, "Bonus5xStart"},
                                 {11, "LevelUp"},
                                 {12, "HardCurrencyGained"},
                                 {13, "Purchase"},
                                 {14, "SpeedBoostStart"},
                                 {15, "GoldForTier2Exchange"},
                                 {16, "NewGameItemMaxLevelReached"}});
}

// These numbers are not interchangeable with GameRewardType: SoftCurrency is 4 here and 1 there,
// HardCurrency 5 here and 2 there.
TEST(EnumJson, RewardType) {
    ExpectStoredByName<RewardType>({{0, "Unknown"},
                                    {1, "Earnings"},
                                    {2, "LootBox"},
                                    {3, "FlySpeed"},
                                    {4, "SoftCurrency"},
                                    {5, "HardCurrency"}});
}

// The numbers run from 0 to 34 in one unbroken sequence. A step read back by number, such as 8 for
// GameItemMerge1, would turn into another step if one were inserted before it.
TEST(EnumJson, TutorialSteps) {
    ExpectStoredByName<TutorialSteps>({{0, "Unknown"},
                                       {1, "TalkingPerson1"},
                                       {2, "TalkingPerson2"},
                                       {3, "GameItemBuy1"},
                                       {4, "LootBoxTap1"},
                                       {5, "GameItemBuy2"},
                                       {6, "LootBoxTap2"},
                                       {7, "TalkingPerson3"},
                                       {8, "GameItemMerge1"},
                                       {9, "CloseNewGameItemMergedWindow1"},
                                       {10, "TalkingPerson4"},
                                       {11, "GameItemStartFly1"},
                                       {12, "FreeLootBoxDropAndTap1"},
                                       {13, "TalkingPerson5"},
                                       {14, "GameItemStopFly1"},
                                       {15, "GameItemMerge2"},
                                       {16, "CloseNewGameItemMergedWindow2"},
                                       {17, "GameItemStartFly2"},
                                       {18, "TalkingPerson6"},
                                       {19, "SpeedBoostOpen1"},
                                       {20, "SpeedBoostBuy1"},
                                       {21, "SpeedBoostClose1"},
                                       {22, "TalkingPersonUfoAppear1"},
                                       {23, "UfoWindowFreeButtonTap1"},
                                       {24, "TalkingPerson7"},
                                       {25, "Tier2CurrencyBuyButton"},
                                       {26, "Tier2CurrencyBuyButton2"},
                                       {27, "Tier2CurrencyClose"},
                                       {28, "OpenShopWindow"},
                                       {29, "OpenShopWindowOthersTab"},
                                       {30, "ShopWindowBuyUpgrade"},
                                       {31, "ShopWindowClose"},
                                       {32, "TalkingPerson8"},
                                       {33, "RankingAppear1"},
                                       {34, "TalkingPersonRankingWindowOpen"}});
}

// Unknown is the value the shipped worlds test rejects for every quest.
TEST(EnumJson, QuestType) {
    ExpectStoredByName<QuestType>({{0, "Unknown"}, {1, "Daily"}, {2, "Achievement"}});
}

// QuestFinished stands apart at 50, after a run that ends at 5, so its number must stay explicit
// in the enum.
TEST(EnumJson, LogicCriteriaType) {
    ExpectStoredByName<LogicCriteriaType>({{0, "None"},
                                           {1, "PlayeLevel"},
                                           {2, "MaxGameItemReached"},
                                           {3, "GameItemsMerged"},
                                           {4, "RewardedAdsWatched"},
                                           {5, "GameItemsOfLevelCollected"},
                                           {50, "QuestFinished"}});
}

// Only two currencies can be named as a quest reward here; Unknown is what the shipped worlds test
// refuses.
TEST(EnumJson, GameRewardType) {
    ExpectStoredByName<GameRewardType>({{0, "Unknown"}, {1, "SoftCurrency"}, {2, "HardCurrency"}});
}

}  // namespace
}  // namespace game
