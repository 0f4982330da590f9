/*
 * Turns two JSON texts into typed tables and answers balance lookups from them. Loading parses
 * both texts into local values, checks the quest ids, and only then moves everything into the
 * members, so a failure at any step leaves the manager unchanged. After a successful load the
 * tables are not modified again, which is what lets lookups hand out pointers and references into
 * them. Lookups check their argument first and fall back to a neutral value, a clamped row or null
 * instead of throwing.
 */
#include "game/core/ConfigsManager.h"

#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace {

// Lookups that return a string by reference need an object that outlives the call; returning a
// literal there would bind the reference to a destroyed temporary.
const std::string EmptyText;
const UserLevelsInfoEntryDto DefaultUserLevel{};

// T needs a from_json conversion that nlohmann can find. Syntax errors from parse and missing or
// mistyped fields reported by get<T> both arrive as exceptions derived from std::exception, so one
// handler turns either into a logged empty result.
template <class T>
std::optional<T> ParseConfig(const IConfigTextSource& source, std::string_view fileName) {
    const auto text = source.GetTextAsset(fileName);
    if (!text) {
        engine::Log::Error(fmt::format("Could not load config \"{}\": the text is missing.", fileName));
        return std::nullopt;
    }
    try {
        const auto document = nlohmann::json::parse(*text);
        // Texts such as [] or 5 are valid JSON and parse without an exception, so they are turned
        // away here, before the conversion.
        if (!document.is_object()) {
            engine::Log::Error(fmt::format("Could not load config \"{}\": the root is not a JSON object.", fileName));
            return std::nullopt;
        }
        return document.get<T>();
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Could not load config \"{}\": {}", fileName, e.what()));
        return std::nullopt;
    }
}

// Zero-based check: with 3 rows, 0 to 2 pass. The sign is tested before the cast because a
// negative int would wrap to a huge unsigned value.
template <class Rows>
bool InTable(const Rows& rows, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size();
}

}  // namespace

// OnConfigsLoaded is raised inside this constructor, before outside code can subscribe to it. Code
// that depends on the event must default-construct, subscribe, then call Load.
ConfigsManager::ConfigsManager(const IConfigTextSource& source) { Load(source); }

std::unique_ptr<ConfigsManager> ConfigsManager::Create(const IConfigTextSource& source) {
    auto manager = std::make_unique<ConfigsManager>(source);
    if (!manager->IsConfigsLoaded()) return nullptr;
    return manager;
}

std::optional<GameItemsDto> ConfigsManager::GetGameItemsConfig(const IConfigTextSource& source) {
    return ParseConfig<GameItemsDto>(source, GameItemsConfigFileName);
}

std::optional<BalanceConfigDto> ConfigsManager::GetBalanceConfig(const IConfigTextSource& source) {
    return ParseConfig<BalanceConfigDto>(source, BalanceConfigFileName);
}

bool ConfigsManager::Load(const IConfigTextSource& source) {
    // A repeated call reports success but neither reads the source nor raises the event again.
    // Replacing the tables here would invalidate pointers already handed out.
    if (_isConfigsLoaded) {
        engine::Log::Warning("Configs are already loaded; loading them again is ignored.");
        return true;
    }
    auto gameItems = GetGameItemsConfig(source);
    if (!gameItems) return false;
    auto balance = GetBalanceConfig(source);
    if (!balance) return false;

    // The index stores positions rather than pointers, so it stays correct when the balance table
    // is moved into its member below.
    std::unordered_map<int, std::size_t> quests;
    for (std::size_t i = 0; i < balance->QuestsInfo.size(); ++i) {
        const int id = balance->QuestsInfo[i].Id;
        // emplace leaves an existing entry alone and returns false in second, which reveals a
        // duplicate id.
        if (!quests.emplace(id, i).second) {
            engine::Log::Error(
                fmt::format("Could not load config \"{}\": two quests have the id {}.", BalanceConfigFileName, id));
            return false;
        }
    }

    // From here on no check can fail, so the tables and the quest index change together.
    _gameItemsDto = std::move(*gameItems);
    _balanceConfigDto = std::move(*balance);
    _cashedQuestsInfo = std::move(quests);
    // Set before the event is raised, so listeners already see a loaded manager and can use every
    // lookup.
    _isConfigsLoaded = true;
    OnConfigsLoaded.Raise();
    return true;
}

// --- creature table ---------------------------------------------------------

const GameItemDto* ConfigsManager::GetGameItemConfigByLevel(int level) const {
    // Levels count from 1 while rows count from 0: with 20 rows, level 1 reads row 0, level 20
    // reads row 19, and 0 or 21 is an error. The upgrade tables below are indexed directly from 0
    // instead.
    const auto& rows = _gameItemsDto.GameItems;
    if (level >= 1 && static_cast<std::size_t>(level) <= rows.size()) return &rows[static_cast<std::size_t>(level - 1)];
    engine::Log::Error(fmt::format(
        "Trying to get GameItem config for an itemlevel({}) that is not defined.(known items: {}).", level, rows.size()));
    return nullptr;
}

const std::string& ConfigsManager::GetSpiteNameById(int id) const {
    const auto* row = GetGameItemConfigByLevel(id);
    return row ? row->TopDownViewSpriteName : EmptyText;
}

const std::string& ConfigsManager::GetSkeletonDataById(int id) const {
    const auto* row = GetGameItemConfigByLevel(id);
    return row ? row->AnimationName : EmptyText;
}

// --- upgrades -----------------------------------------------------------------

float ConfigsManager::GetIncomeMultiplierFromUpgradeLevel(int incomeUpgradeLevel) const {
    const auto& rows = _balanceConfigDto.IncomeUpgradeMultipliersByLevel;
    if (InTable(rows, incomeUpgradeLevel)) return rows[static_cast<std::size_t>(incomeUpgradeLevel)].Multiplier;
    engine::Log::Error(fmt::format("Trying to get income upgradeLevel info({}) that is not in config. count({});",
                                   incomeUpgradeLevel, rows.size()));
    return 1.0f;
}

// Returned by value, so the fallback literal needs no lasting storage.
std::string ConfigsManager::GetColorForIncomeUpgradeLevel(int incomeUpgradeLevel) const {
    const auto& rows = _balanceConfigDto.IncomeUpgradeMultipliersByLevel;
    if (InTable(rows, incomeUpgradeLevel)) return rows[static_cast<std::size_t>(incomeUpgradeLevel)].Color;
    engine::Log::Error(fmt::format("Trying to get income upgradeLevel info({}) that is not in config. count({});",
                                   incomeUpgradeLevel, rows.size()));
    return "FFFFFF";
}

float ConfigsManager::GetShopDiscountMultiplierFromUpgradeLevel(int shopDiscountUpgradeLevel) const {
    const auto& rows = _balanceConfigDto.ShopDiscountUpgradeMultipliersByLevel;
    if (InTable(rows, shopDiscountUpgradeLevel))
        return rows[static_cast<std::size_t>(shopDiscountUpgradeLevel)].Multiplier;
    engine::Log::Error(fmt::format("Trying to get discount upgradeLevel info({}) that is not in config. count({});",
                                   shopDiscountUpgradeLevel, rows.size()));
    // Prices are multiplied by this value: 1 keeps them undiscounted rather than free.
    return 1.0f;
}

// --- player levels --------------------------------------------------------------

int ConfigsManager::GetPlayerMaxLevel() const {
    return static_cast<int>(_balanceConfigDto.UserLevelsInfo.size()) - 1;
}

const UserLevelsInfoEntryDto& ConfigsManager::GetPlayerLevelsInfoForLevel(int level) const {
    if (level <= 0) {
        engine::Log::Warning(fmt::format("Trying to get playerLevelsinfo for level({}) lower than 1.", level));
        level = 1;
    }
    // The lower clamp runs first, so a table with only row 0 has maximum 0 and level 1 is then
    // lowered to row 0. For an empty table the maximum is -1, which the InTable check below
    // catches.
    const int maxLevel = GetPlayerMaxLevel();
    if (level > maxLevel) {
        engine::Log::Error(
            fmt::format("Trying to get playerLevelsinfo for level({}) larger than maximum({}).", level, maxLevel));
        level = maxLevel;
    }
    const auto& rows = _balanceConfigDto.UserLevelsInfo;
    // An empty table leaves no row to clamp to.
    if (!InTable(rows, level)) return DefaultUserLevel;
    return rows[static_cast<std::size_t>(level)];
}

// Shares the clamping above: level 0 answers with row 1, and a level past the maximum answers with
// the last row.
int ConfigsManager::GetPlayerExpRequiredForLevelUp(int level) const {
    return GetPlayerLevelsInfoForLevel(level).Experience;
}

int ConfigsManager::GetMaxPlayerExperience() const {
    const auto& rows = _balanceConfigDto.UserLevelsInfo;
    return rows.empty() ? 1 : rows.back().Experience;
}

// The rows are copied, so the result does not depend on the manager's lifetime.
std::vector<UserLevelsInfoEntryDto> ConfigsManager::GetLevelsWithRewards() const {
    std::vector<UserLevelsInfoEntryDto> levels;
    for (const auto& row : _balanceConfigDto.UserLevelsInfo)
        if (row.HardCurrencyReward > 0) levels.push_back(row);
    return levels;
}

// --- offline earnings -----------------------------------------------------------

float ConfigsManager::GetOfflineRewardPercentForHour(int hour) const {
    // The walk relies on rows sorted by ascending HourUpperLimit. With limits 2, 4 and 8, hour 3
    // takes the row for 8, then the row for 4, and stops at 2, giving the multiplier for 4. Limits
    // are exclusive: hour 4 gives the row for 8, and hour 8 stops at once with 0.
    float result = 0.0f;
    const auto& rows = _balanceConfigDto.OfflineEarningsRewards;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->HourUpperLimit <= hour) break;
        result = it->RewardMultiplier;
    }
    return result;
}

// --- random spawns ----------------------------------------------------------------

const RandomGameItemGenerationEntryDto* ConfigsManager::GetGameItemRandomGenerationDtoForMaxGameItemLevelReached(
    int maxGameItemLevelReached) const {
    const auto& rows = _balanceConfigDto.RandomGameItemGenerationInfo;
    if (maxGameItemLevelReached <= 0) {
        engine::Log::Warning(
            fmt::format("Trying to get wrong informations from config. Requested GameItem random generation level is "
                        "too low: {}",
                        maxGameItemLevelReached));
        return rows.empty() ? nullptr : &rows.front();
    }
    if (static_cast<std::size_t>(maxGameItemLevelReached) > rows.size()) {
        engine::Log::Warning(
            fmt::format("Trying to get wrong informations from config. Requested GameItem random generation level is "
                        "too high: {}",
                        maxGameItemLevelReached));
        return rows.empty() ? nullptr : &rows.back();
    }
    // The range checks above use the row count, while this search uses the level stored in each
    // row. With rows for levels 1, 2 and 5, asking for 3 passes the checks but matches nothing, so
    // callers must handle null even for levels within range.
    for (const auto& row : rows)
        if (row.MaxGameItemLevelReached == maxGameItemLevelReached) return &row;
    return nullptr;
}

// --- quests -------------------------------------------------------------------------

const QuestInfoEntryDto* ConfigsManager::GetQuestInfoById(int questId) const {
    // An unknown id is not logged here, unlike the failed level lookups above.
    const auto it = _cashedQuestsInfo.find(questId);
    if (it == _cashedQuestsInfo.end()) return nullptr;
    return &_balanceConfigDto.QuestsInfo[it->second];
}

}  // namespace game
