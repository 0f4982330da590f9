/*
 * Runs a week of competition against generated opponents: loads or creates the table, scores it,
 * ranks the player in it and pays for a finished week. Loading comes first, since it decides
 * whether the stored week goes on, is settled or is replaced. Only rates are stored; scores are
 * worked out from the time elapsed since the start, and the table is then sorted. The player is
 * not a row of that table: the place comes from comparing the money earned since the start with
 * the sorted scores, so it is only as fresh as the last refresh.
 */
#include "game/competitions/RankingTableManager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/DayOfWeek.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/competitions/TournamentRewardWindowHandler.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/JsonSerializerVelk.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace fs = std::filesystem;
using engine::Log;

namespace {

constexpr std::string_view SaveFailedMessage =
    "Exception has occured while trying to save ranking table data. Isolated and continue processing without saving. "
    "Exception: ";
constexpr std::string_view TimeBeforeStartMessage = "nowTime < startingTime when trying to calculate tournament.";

// A wiring that leaves out what the tournament cannot work without says so at once.
void RequireCollaborator(const void* collaborator, std::string_view name) {
    if (!collaborator) Log::Error(fmt::format("RankingTableManager was built without its {}.", name));
}

}  // namespace

// ---------------------------------------------------------------- RankingBot

void RankingTableManager::RankingBot::RecalculateMoney(const engine::DateTimeOffset& startingTime,
                                                       const engine::DateTimeOffset& nowTime) {
    if (nowTime < startingTime) {
        Log::Error(TimeBeforeStartMessage);
        LastCalculatedMoney = BigInt();
        return;
    }
    RecalculateMoneyFromStart(nowTime - startingTime);
}

// Works from the elapsed time alone and overwrites the old score, so a refresh can be repeated or
// skipped without adding up errors. Hours and minutes are the parts left over after the whole
// days, at most 23 and 59.
void RankingTableManager::RankingBot::RecalculateMoneyFromStart(engine::TimeSpan elapsed) {
    const int days = elapsed.Days();
    const int hours = elapsed.Hours();
    const int minutes = elapsed.Minutes();

    // The rate of the last whole day (the base rate during the first day).
    BigInt rate = EarningsPerSecond;
    if (days > 0) {
        // Multiply changes the number it is called on, so it works on a copy; the stored growth
        // must stay as generated.
        BigInt growth = EarningsGrowthPerDay;
        rate.Add(growth.Multiply(days));
    }

    // Sum over d = 1..n of (base + growth * d) * 86400 = (base * n + growth * n(n+1)/2) * 86400,
    // whole numbers throughout, so it is the same amount as adding the days one by one.
    BigInt money;
    // With a base of 10, a growth of 2 and 3 days: 10 * 3 + 2 * 6 = 42, the same as 12 + 14 + 16,
    // then times 86400 = 3,628,800.
    if (days > 0) {
        money = EarningsPerSecond;
        money.Multiply(days);
        BigInt growth = EarningsGrowthPerDay;
        // Of n and n + 1 one is even, and that one is halved before multiplying, so nothing is
        // rounded: 4 days give 2 * 5 = 10, 3 days give 3 * 2 = 6.
        if (days % 2 == 0) growth.Multiply(days / 2).Multiply(days + 1);
        else growth.Multiply(days).Multiply((days + 1) / 2);
        money.Add(growth).Multiply(86400);
    }
    if (hours > 0) money.Add(BigInt::MultiplyBigInt(rate, 3600.0f * static_cast<float>(hours)));
    if (minutes > 0) money.Add(BigInt::MultiplyBigInt(rate, 60.0f * static_cast<float>(minutes)));
    LastCalculatedMoney = std::move(money);
}

// ---------------------------------------------------------------- the service

RankingTableManager::RankingTableManager(Collaborators collaborators)
    : _c(std::move(collaborators)), _fileManager(*_c.FileSystem) {
    // A missing collaborator is logged but does not stop the construction. The file manager above
    // is built from the moved-in collaborators, which relies on `_c` being declared before it.
    RequireCollaborator(_c.PlayerInfo, "player state");
    RequireCollaborator(_c.Configs, "configuration");
    RequireCollaborator(_c.Saves, "save manager");
    RequireCollaborator(_c.Clock, "clock");
    RequireCollaborator(_c.Random, "random source");
    if (_c.Clock) _tourneyStartTime = _c.Clock->UtcNow();
}

void RankingTableManager::Construct(TournamentRewardWindowHandler* rewardWindow) { _rewardWindow = rewardWindow; }

std::string RankingTableManager::GetRankingFilePath() const {
    std::string path = (_c.PersistentDataPath / DataFolderName / RankingFileName).lexically_normal().string();
    // A relative data path is made absolute against the current directory. If that directory
    // cannot be read, the relative path is kept rather than failing.
    std::error_code ec;
    if (fs::path(path).is_relative()) {
        const fs::path here = fs::current_path(ec);
        if (!ec) path = (here / path).lexically_normal().string();
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

double RankingTableManager::GameTime() const { return _c.Time ? _c.Time->GameTime() : 0.0; }

// ---------------------------------------------------------------- loading and settling

void RankingTableManager::LoadGameData() {
    RankingTable.clear();
    if (auto record = ReadRankingData()) {
        ApplyRecord(std::move(*record));
    } else {
        Log::Warning("No Ranking Info Available. Generate new one.");
    }

    // An empty table is the sign that no usable week was read, because a record is accepted only
    // with its full number of opponents. A finished week is settled here, before the refresh
    // below.
    if (RankingTable.empty()) {
        GenerateNewTourneyWithRankingBots();
    } else if ((_c.Clock->UtcNow() - _tourneyStartTime).TotalDays() >= TourneyDays) {
        SettleFinishedWeek();
    }

    // Forced, because the service is not yet marked as initialized and an unforced call would
    // return at once. New opponents also still carry their default score of 1.
    UpdateRankingPositions(true);
    IsInitialized = true;
    Log::Info("Ranking info loaded.");
}

void RankingTableManager::SettleFinishedWeek() {
    // The opponents stop at the week's end; the player's score counts to now.
    UpdateRankingPositions(_tourneyStartTime.AddDays(TourneyDays), true);
    // Place and reward must be taken before the next week is generated: that call clears the table
    // and moves the player's starting money.
    const int place = GetUserPlace();
    const int reward = GetRewardAmountForRank(place);

    // The next week goes to the file before anything is paid: a week still on
    // disk is paid at the next load, a week paid but still on disk twice.
    if (!GenerateNewTourneyWithRankingBots()) {
        Log::Error(fmt::format(
            "The finished tournament (place {}, reward {}) is not paid yet: the new tournament could not be written. "
            "It is settled at a later load.",
            place, reward));
        // Memory already holds the new opponents at this point, while the disk still holds the old
        // week.
        return;
    }
    // The crystals are credited before the event and the window, so whoever reacts to either
    // already finds them in the balance.
    if (_c.PlayerInfo) _c.PlayerInfo->AddHardCurrency(reward, "");
    Log::Info(fmt::format("Tournament settled: place {}, reward {}.", place, reward));
    OnRewardGiven.Raise(place, reward);
    if (_rewardWindow) _rewardWindow->OpenWindowWithReward(place, reward);
}

std::optional<RankingInfoDto> RankingTableManager::ReadRankingData() const {
    const fs::path path = GetRankingFilePath();
    std::error_code ec;
    // Asked before loading, since a failed load alone does not tell an absent file from an
    // unreadable one. An absent file is the normal first start and is not reported as damage.
    const bool existed = _fileManager.FileSystem().Kind(path, ec) != engine::IFileSystem::EntryKind::Missing;
    auto text = _fileManager.LoadFileAsString(path);
    if (!text) {
        if (existed) KeepDamagedFileAside("it cannot be read");
        return std::nullopt;
    }
    if (text->empty()) {
        KeepDamagedFileAside("it is empty");
        return std::nullopt;
    }
    auto record = JsonSerializerVelk::Deserialize<RankingInfoDto>(*text);
    if (!record) {
        KeepDamagedFileAside("it is not a tournament record");
        return std::nullopt;
    }
    // The count must match exactly: the place is a position in this table, so a shorter one would
    // give better places and larger rewards.
    if (record->RankingTableDtos.size() != static_cast<std::size_t>(_rankingTableLength)) {
        KeepDamagedFileAside(
            fmt::format("it holds {} opponents instead of {}", record->RankingTableDtos.size(), _rankingTableLength));
        return std::nullopt;
    }
    const auto unnamed = std::find_if(record->RankingTableDtos.begin(), record->RankingTableDtos.end(),
                                      [](const RankingTableEntryDto& entry) { return entry.Name.empty(); });
    if (unnamed != record->RankingTableDtos.end()) {
        KeepDamagedFileAside(
            fmt::format("opponent {} has no name", std::distance(record->RankingTableDtos.begin(), unnamed)));
        return std::nullopt;
    }
    return record;
}

// Only logs and moves the file; it reports nothing back. Each caller returns no record afterwards,
// which leads the load to generate a new week at the same path.
void RankingTableManager::KeepDamagedFileAside(std::string_view why) const {
    const fs::path path = GetRankingFilePath();
    std::error_code error;
    if (auto kept = _fileManager.KeepAside(path, "damaged", _c.Clock->UtcNow(), error)) {
        Log::Error(fmt::format("Tournament file {} is damaged ({}). It is kept as \"{}\"; a new tournament starts.",
                               path.generic_string(), why, kept->generic_string()));
    } else {
        // Nothing of the player's is in it but a week that cannot be scored; the new week replaces it.
        Log::Error(
            fmt::format("Tournament file {} is damaged ({}) and could not be kept aside ({}); a new tournament "
                        "replaces it.",
                        path.generic_string(), why, error.message()));
    }
}

// Appends to the table without clearing it, so the caller must have emptied it. The record is
// taken by value and its names and numbers are moved out. Scores stay at their default until the
// next refresh.
void RankingTableManager::ApplyRecord(RankingInfoDto record) {
    _tourneyStartTime = record.TourneyStartDate;
    _tourneyStartGameItemLevel = record.TourneyStartGameItemLevel;
    MoneyEarnedAtTheStartOfTourney = std::move(record.MoneyEarnedAtTheStartOfTourney);
    RankingTable.reserve(record.RankingTableDtos.size());
    for (auto& entry : record.RankingTableDtos) {
        RankingBot bot;
        bot.Name = std::move(entry.Name);
        bot.EarningsPerSecond = std::move(entry.EarningsPerSecond);
        bot.EarningsGrowthPerDay = std::move(entry.EarningsGrowthPerDay);
        RankingTable.push_back(std::move(bot));
    }
}

// ---------------------------------------------------------------- generating

bool RankingTableManager::GenerateNewTourneyWithRankingBots(std::optional<engine::DateTimeOffset> startDateInput) {
    // Settling a week arrives here with a full table, so the warning is expected on that path.
    if (!RankingTable.empty()) {
        Log::Warning("Regenerating Ranking list although it is not empty!");
        RankingTable.clear();
    }
    // A player whose best level is 7 is matched as level 12, one at 20 as level 20. It must be set
    // before the groups are added, because their earnings are computed from it.
    _tourneyStartGameItemLevel = std::max(HighestGameItemLevelReached(), _gameItemLevelLowestUserLvlToGenerate);

    RankingTable.reserve(_rankingTableLength);
    // With the default settings the groups hold 6, 12 and 9,981 opponents, together 9,999. The
    // last group takes whatever the first two leave.
    AddBots(_overpoweredBotsGameItemLevelUpperLimitBonus, _overpoweredBotsGameItemLevelLowerLimitBonus,
            _overpoweredBotsCount, 0.5f);
    AddBots(_overpoweredBotsT2GameItemLevelUpperLimitBonus, _overpoweredBotsT2GameItemLevelLowerLimitBonus,
            _overpoweredBotsT2Count, 0.3f);
    AddBots(_gameItemLevelUpperLimitBonus, _gameItemLevelLowerLimitBonus,
            _rankingTableLength - _overpoweredBotsCount - _overpoweredBotsT2Count, 0.3f);

    _tourneyStartTime = WeekStart(startDateInput);
    // From here on the player's score is counted against this amount. Memory holds the new week
    // even if the save below fails; the result only tells whether the file does.
    MoneyEarnedAtTheStartOfTourney = _c.PlayerInfo ? _c.PlayerInfo->MoneyEarnedAllTimeGlobal : BigInt();
    return SaveRankingData();
}

void RankingTableManager::AddBots(int levelUpperLimitBonus, int levelLowerLimitBonus, int botsCount,
                                  float maxPercentGrowth) {
    if (botsCount <= 0) return;
    BigInt max = EarningsForLevelOffset(levelUpperLimitBonus);
    BigInt min = EarningsForLevelOffset(levelLowerLimitBonus);
    // A configuration whose weaker level earns more would make the lerp below refuse; the group keeps its range.
    if (max < min) std::swap(max, min);
    // The limit is never below 0.01, so the random range below cannot be reversed.
    const float growthLimit = std::clamp(maxPercentGrowth, 0.01f, 0.5f);
    const BigInt zero(0);
    for (int place = 1; place <= botsCount; ++place) {
        RankingBot bot;
        bot.Name = GenerateName();
        // Falls evenly from 1 for the first place to 1 / botsCount for the last, so the minimum
        // itself is never reached. Six opponents between 100 and 700 earn from 700 down to 200.
        const float t = static_cast<float>(botsCount - place + 1) / static_cast<float>(botsCount);
        bot.EarningsPerSecond = BigInt::Lerp(min, max, std::clamp(t, 0.0f, 1.0f));
        // The growth is a share of the group's maximum, not of the opponent's own rate: with a
        // maximum of 1000, a draw of 0.25 adds 250 per second each day.
        bot.EarningsGrowthPerDay = BigInt::Lerp(zero, max, _c.Random->Range(0.01f, growthLimit));
        RankingTable.push_back(std::move(bot));
    }
}

BigInt RankingTableManager::EarningsForLevelOffset(int levelBonus) const {
    const int levels = static_cast<int>(_c.Configs->GetGameItemsDto().GameItems.size());
    int level = _tourneyStartGameItemLevel + levelBonus;
    // A player level of 12 with a bonus of -5 gives 7; with +4 it gives 16, or 14 if there are
    // only 15 levels. A level without a configuration row earns 1.
    if (level < _gameItemLevelLowestBot) level = _gameItemLevelLowestBot;
    else level = std::min(level, levels - 1);
    const GameItemDto* row = _c.Configs->GetGameItemConfigByLevel(level);
    if (!row) return BigInt(1);
    BigInt earnings = BigInt::MultiplyBigInt(row->Earnings, row->Speed);
    // The player's own multiplier is applied to the opponents too, so they keep pace with the
    // player's income at the time of generation.
    const float multiplier = _c.PlayerInfo ? _c.PlayerInfo->GetFinalIncomeMultiplierWithoutBoosts() : 1.0f;
    return BigInt::MultiplyBigInt(earnings, multiplier);
}

engine::DateTimeOffset RankingTableManager::WeekStart(std::optional<engine::DateTimeOffset> startDateInput) const {
    if (startDateInput) {
        const engine::DateTimeOffset date = startDateInput->Date();
        return date.AddSeconds(1);
    }
    // Steps back a day at a time, at most six: a Wednesday takes two steps, a Monday none.
    engine::DateTimeOffset start = _c.Clock->UtcNow().Date().AddSeconds(1);
    while (start.DayOfWeek() != engine::DayOfWeek::Monday) start = start.AddDays(-1);
    return start;
}

int RankingTableManager::HighestGameItemLevelReached() const {
    const GameSaveDtoV2* save = _c.Saves ? _c.Saves->GetLatestSaveFile() : nullptr;
    if (!save) return 1;
    int highest = 1;
    bool any = false;
    for (const auto& entry : save->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        // The first entry replaces the initial 1 instead of competing with it, so the result is
        // the true maximum of the record. No save or no entries gives 1.
        highest = any ? std::max(highest, entry.MaxGameItemLevelReached) : entry.MaxGameItemLevelReached;
        any = true;
    }
    return any ? highest : 1;
}

std::string RankingTableManager::GenerateName() { return RandomString(10, *_c.Random); }

std::string RankingTableManager::RandomString(int length, engine::Random& random) {
    // A negative length gives an empty name. The random index must stay below the alphabet's 36
    // characters, so the upper bound passed to Range has to be exclusive. Nothing here keeps two
    // opponents from drawing the same name.
    std::string name(static_cast<std::size_t>(std::max(length, 0)), 'A');
    for (char& c : name)
        c = NameAlphabet[static_cast<std::size_t>(random.Range(0, static_cast<int>(NameAlphabet.size())))];
    return name;
}

// Writes the opponents in the table's present order and leaves their scores out. The result
// matters to settlement, which pays only after a successful write.
bool RankingTableManager::SaveRankingData() const {
    RankingInfoDto record;
    record.TourneyStartDate = _tourneyStartTime;
    record.TourneyStartGameItemLevel = _tourneyStartGameItemLevel;
    record.MoneyEarnedAtTheStartOfTourney = MoneyEarnedAtTheStartOfTourney;
    record.RankingTableDtos.reserve(RankingTable.size());
    for (const auto& bot : RankingTable) {
        record.RankingTableDtos.push_back({bot.Name, bot.EarningsPerSecond, bot.EarningsGrowthPerDay});
    }
    const fs::path path = GetRankingFilePath();
    if (_fileManager.SaveToStorageAsJson(record, path, false)) return true;
    Log::Error(fmt::format("{}could not write {}", SaveFailedMessage, path.generic_string()));
    return false;
}

// ---------------------------------------------------------------- scores and places

void RankingTableManager::UpdateRankingPositions(bool forced) { UpdateRankingPositions(_c.Clock->UtcNow(), forced); }

void RankingTableManager::UpdateRankingPositions(const engine::DateTimeOffset& nowTime, bool forced) {
    // After a refresh at 300 s, a call at 420 s is still skipped and one at 421 s goes through.
    // The time is stamped even when the clock is before the start, so that error is throttled as
    // well.
    if (!forced && (!IsInitialized || GameTime() - _lastRankUpdate <= RankUpdateIntervalLimit)) return;
    _lastRankUpdate = GameTime();
    if (nowTime < _tourneyStartTime) {
        // Once per refresh, not once for each of the 9,999 opponents.
        Log::Error(TimeBeforeStartMessage);
        for (auto& bot : RankingTable) bot.LastCalculatedMoney = BigInt();
        return;
    }
    const engine::TimeSpan elapsed = nowTime - _tourneyStartTime;
    for (auto& bot : RankingTable) bot.RecalculateMoneyFromStart(elapsed);
    // The comparison has to be strict, as std::sort requires. Equal scores may end up in either
    // order, which does not change the player's place.
    std::sort(RankingTable.begin(), RankingTable.end(), [](const RankingBot& a, const RankingBot& b) {
        return a.LastCalculatedMoney.CompareTo(b.LastCalculatedMoney) > 0;
    });
}

BigInt RankingTableManager::GetUserMoneyFromTheStartOfTourney() const {
    if (!_c.PlayerInfo) return BigInt();
    auto score = _c.PlayerInfo->MoneyEarnedAllTimeGlobal.TrySubstract(MoneyEarnedAtTheStartOfTourney);
    if (!score) {
        Log::Error(
            fmt::format("Money now({0}) are less than user had at the start of tourney({1}). Should not be "
                        "possible.",
                        _c.PlayerInfo->MoneyEarnedAllTimeGlobal.ToString(), MoneyEarnedAtTheStartOfTourney.ToString()));
        return BigInt();
    }
    return std::move(*score);
}

int RankingTableManager::GetUserPlace() const {
    const BigInt score = GetUserMoneyFromTheStartOfTourney();
    // The table is sorted, so the opponents at or above the player's score form its head.
    const auto firstBelow = std::partition_point(RankingTable.begin(), RankingTable.end(), [&](const RankingBot& bot) {
        return bot.LastCalculatedMoney.CompareTo(score) >= 0;
    });
    // Scores of 900, 500, 500 and 100 against a player's 500 leave three opponents at or above, so
    // the place is 4. With 50 the whole table is above and the place is 0.
    if (firstBelow == RankingTable.end()) return 0;
    return static_cast<int>(firstBelow - RankingTable.begin()) + 1;
}

int RankingTableManager::GetRewardAmountForRank(int rank) {
    // Place 0, below every opponent, still earns 1. The limits below are tested in rising order,
    // so each line covers only what the earlier ones left: place 7 gets 100, place 51 gets 30.
    if (rank <= 0 || rank > 10000) return 1;
    if (rank == 1) return 450;
    if (rank == 2) return 350;
    if (rank == 3) return 250;
    if (rank <= 10) return 100;
    if (rank <= 50) return 50;
    if (rank <= 100) return 30;
    if (rank <= 1000) return 20;
    if (rank <= 5000) return 15;
    return 10;
}

void RankingTableManager::SetRankingSettings(int gameItemLevelUpperLimitBonus, int gameItemLevelLowerLimitBonus,
                                             int gameItemLevelLowestBot, int daysIntoTheTourney,
                                             int overpoweredBotsCount, int overpoweredBotsGameItemLevelUpperLimitBonus,
                                             int overpoweredBotsGameItemLevelLowerLimitBonus) {
    _gameItemLevelUpperLimitBonus = gameItemLevelUpperLimitBonus;
    _gameItemLevelLowerLimitBonus = gameItemLevelLowerLimitBonus;
    _gameItemLevelLowestBot = gameItemLevelLowestBot;
    // The three groups share one table of 9,999: the first group cannot take more than is left.
    _overpoweredBotsCount = std::clamp(overpoweredBotsCount, 0, _rankingTableLength - _overpoweredBotsT2Count);
    _overpoweredBotsGameItemLevelUpperLimitBonus = overpoweredBotsGameItemLevelUpperLimitBonus;
    _overpoweredBotsGameItemLevelLowerLimitBonus = overpoweredBotsGameItemLevelLowerLimitBonus;
    // The settings must be in place before this call, which builds the groups from them. The
    // running week is replaced without being paid. The player starts again from 0, while the
    // opponents get the score of the days already passed.
    GenerateNewTourneyWithRankingBots(_c.Clock->UtcNow().AddDays(-daysIntoTheTourney));
    UpdateRankingPositions(true);
}

}  // namespace game
