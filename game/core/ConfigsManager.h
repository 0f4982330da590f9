#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/BalanceConfigDto.h"
#include "game/core/GameItemsDto.h"
#include "game/core/IConfigTextSource.h"

namespace game {

// The read-only balance of the current world: the creature table
// ("GameItems.json") and the balance table ("Balance.json"), read once from the
// world's content bundle, answering lookups with bounds checks.
//
// Loading never throws into the game. A missing text, text that is not valid
// JSON for the records, or two quests with the same id is logged with the file
// name and the reason, and the manager stays unloaded: IsConfigsLoaded() remains
// false (the game loop keeps waiting for it) and every lookup answers from empty
// tables with its logged fallback. Create() returns null in that case for
// callers that would rather not hold an unloaded manager.
//
// The loaded records are shared read-only for the whole scene; the pointers and
// references handed out live as long as the manager.
class ConfigsManager {
public:
    static constexpr std::string_view BalanceConfigFileName = "Balance.json";
    static constexpr std::string_view GameItemsConfigFileName = "GameItems.json";

    // Unloaded; Load() reads the texts later (lets listeners of OnConfigsLoaded subscribe first).
    ConfigsManager() = default;
    // Loads both texts at once; check IsConfigsLoaded().
    explicit ConfigsManager(const IConfigTextSource& source);
    ConfigsManager(const ConfigsManager&) = delete;
    ConfigsManager& operator=(const ConfigsManager&) = delete;

    // A loaded manager, or null when loading failed (the reason is logged).
    static std::unique_ptr<ConfigsManager> Create(const IConfigTextSource& source);

    // Reads "GameItems.json", then "Balance.json", indexes the quests, sets
    // IsConfigsLoaded and raises OnConfigsLoaded. False (logged) on failure,
    // leaving the manager as it was. The source is not kept.
    bool Load(const IConfigTextSource& source);

    bool IsConfigsLoaded() const { return _isConfigsLoaded; }
    engine::Event<> OnConfigsLoaded;

    // Read and parse one file from the source; none (logged with the file name and the reason) on failure.
    static std::optional<GameItemsDto> GetGameItemsConfig(const IConfigTextSource& source);
    static std::optional<BalanceConfigDto> GetBalanceConfig(const IConfigTextSource& source);

    const GameItemsDto& GetGameItemsDto() const { return _gameItemsDto; }
    const BalanceConfigDto& GetBalanceConfigDto() const { return _balanceConfigDto; }

    // --- creature table ---
    // Row `level` - 1 for 1 <= level <= row count, else null with an error.
    const GameItemDto* GetGameItemConfigByLevel(int level) const;
    // TopDownViewSpriteName / AnimationName of level `id`; an undefined level
    // gives "" with the same error as GetGameItemConfigByLevel.
    const std::string& GetSpiteNameById(int id) const;
    const std::string& GetSkeletonDataById(int id) const;

    // --- upgrades ---
    // Multiplier of the row; 1 with an error for a level that is not in the table.
    float GetIncomeMultiplierFromUpgradeLevel(int incomeUpgradeLevel) const;
    // Colour digits "RRGGBB" of the row; "FFFFFF" (white) with an error when not in the table.
    std::string GetColorForIncomeUpgradeLevel(int incomeUpgradeLevel) const;
    // Multiplier of the row; 1 (no discount) with an error when not in the table.
    float GetShopDiscountMultiplierFromUpgradeLevel(int shopDiscountUpgradeLevel) const;

    // --- global multipliers ---
    float GetIncomeTimedBonusMultiplier() const { return _balanceConfigDto.IncomeTimedBonusMultiplier; }
    float GetSpeedTimedBonusMultiplier() const { return _balanceConfigDto.SpeedTimedBonusMultiplier; }
    float GetGameItemPricesMultiplierOnPurchase() const { return _balanceConfigDto.GameItemPricesMultiplierOnPurchase; }

    // --- player levels ---
    // Row count of UserLevelsInfo - 1 (row 0 is a placeholder); -1 for an empty table.
    int GetPlayerMaxLevel() const;
    // Row `level`, clamped into 1..max with a warning below 1 and an error above
    // the maximum. An empty table gives a default row.
    const UserLevelsInfoEntryDto& GetPlayerLevelsInfoForLevel(int level) const;
    int GetPlayerExpRequiredForLevelUp(int level) const;
    // Experience of the last row; 1 for an empty table.
    int GetMaxPlayerExperience() const;
    // The rows paying hard currency, in table order.
    std::vector<UserLevelsInfoEntryDto> GetLevelsWithRewards() const;

    // --- offline earnings ---
    // Multiplier of the first bracket whose HourUpperLimit is above `hour`
    // (walking down from the last row); 0 at or beyond the last limit.
    float GetOfflineRewardPercentForHour(int hour) const;

    // --- random spawns ---
    // The row for the best level reached: below 1 gives the first row and above
    // the row count the last one (both with a warning); within range the first
    // row whose MaxGameItemLevelReached matches, else null.
    const RandomGameItemGenerationEntryDto* GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(
        int maxGameItemLevelReached) const;

    // --- quests ---
    // Null for an id that is not in the table.
    const QuestInfoEntryDto* GetQuestInfoById(int questId) const;

private:
    GameItemsDto _gameItemsDto;
    BalanceConfigDto _balanceConfigDto;
    // Quest id -> index into _balanceConfigDto.QuestsInfo.
    std::unordered_map<int, std::size_t> _cashedQuestsInfo;
    bool _isConfigsLoaded = false;
};

}  // namespace game
