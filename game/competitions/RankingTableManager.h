#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/Event.h"
#include "engine/core/IFileSystem.h"
#include "game/competitions/RankingInfoDto.h"
#include "game/core/BigInt.h"
#include "game/persistence/FileManager.h"
#include "game/ui/ITournamentPlace.h"

namespace engine {
class Clock;
class Random;
class Time;
}  // namespace engine

namespace game {

class ConfigsManager;
class PlayerInfoController;
class SaveManager;
class TournamentRewardWindowHandler;

// The weekly tournament: 9,999 generated opponents whose scores grow with time,
// against the money the player earns in all worlds from the week's start.
//
// One rule holds the week together: a finished week is paid exactly once. The
// reward is credited at settlement, and only after the next week has been
// written to "RankingInfo.bin"; a file that cannot be written leaves the old
// week on disk, so a later load settles it again and pays then. A file that is
// not a whole tournament (empty, not JSON, an opponent without a name, not
// exactly 9,999 of them) is no week to pay for: it is logged, kept aside and a
// new week starts.
//
// Opponents are re-scored only on load, on a forced refresh and at most every
// 120 s of game time otherwise; the player's place is read from the sorted
// table without re-scoring.
class RankingTableManager : public ITournamentPlace {
public:
    // One opponent.
    class RankingBot {
    public:
        std::string Name;
        BigInt EarningsPerSecond{1};
        BigInt EarningsGrowthPerDay{1};
        // Score at the last refresh; not stored.
        BigInt LastCalculatedMoney{1};

        // Each whole day counts once at its own rate (the base rate plus the growth
        // times the day's number); the part-day after the last whole day is paid at
        // that day's rate, seconds ignored. A time before the start scores 0 (logged).
        void RecalculateMoney(const engine::DateTimeOffset& startingTime, const engine::DateTimeOffset& nowTime);
        // The same without the log, for a table that has checked the time once.
        void RecalculateMoneyFromStart(engine::TimeSpan elapsed);
    };

    static constexpr int _rankingTableLength = 9999;
    static constexpr int _gameItemLevelLowestUserLvlToGenerate = 12;
    static constexpr float RankUpdateIntervalLimit = 120.0f;
    static constexpr int TourneyDays = 7;
    static constexpr std::string_view DataFolderName = "Data";
    static constexpr std::string_view RankingFileName = "RankingInfo.bin";
    static constexpr std::string_view NameAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    struct Collaborators {
        PlayerInfoController* PlayerInfo = nullptr;
        const ConfigsManager* Configs = nullptr;
        // Its last loaded record gives the best creature levels of every world.
        SaveManager* Saves = nullptr;
        const engine::Clock* Clock = nullptr;
        engine::Random* Random = nullptr;
        // Game time, for the refresh throttle.
        const engine::Time* Time = nullptr;
        engine::IFileSystem* FileSystem = nullptr;
        std::filesystem::path PersistentDataPath;
    };

    // Every collaborator but the time is needed (the file system is used at once);
    // without the time, game time stands at 0 and only forced refreshes re-score
    // after the first one.
    explicit RankingTableManager(Collaborators collaborators);

    // The window that shows a settled week's place and reward; may be absent.
    void Construct(TournamentRewardWindowHandler* rewardWindow);

    // Reads the week (or starts one), settles a finished week, refreshes.
    void LoadGameData();
    // New opponents and a new start, written to the file; true when the file
    // holds them. Without a date the week starts this week's Monday 00:00:01 UTC;
    // with one (debug) at that date's 00:00:01 in its own offset.
    bool GenerateNewTourneyWithRankingBots(std::optional<engine::DateTimeOffset> startDateInput = std::nullopt);
    void UpdateRankingPositions(bool forced);
    void UpdateRankingPositions(const engine::DateTimeOffset& nowTime, bool forced);

    // The money earned in all worlds since the week started; 0 (logged) when below the start.
    BigInt GetUserMoneyFromTheStartOfTourney() const;
    // 1-based; 0 when below every opponent. A tie keeps the player below the opponent.
    int GetUserPlace() const;
    static int GetRewardAmountForRank(int rank);

    // Debug regeneration: new generation settings and a week that began
    // `daysIntoTheTourney` days ago. The settings last as long as this service.
    void SetRankingSettings(int gameItemLevelUpperLimitBonus, int gameItemLevelLowerLimitBonus,
                            int gameItemLevelLowestBot, int daysIntoTheTourney, int overpoweredBotsCount,
                            int overpoweredBotsGameItemLevelUpperLimitBonus,
                            int overpoweredBotsGameItemLevelLowerLimitBonus);

    std::string GenerateName();
    static std::string RandomString(int length, engine::Random& random);

    bool IsInitialized = false;
    // Sorted by LastCalculatedMoney, highest first, after every refresh.
    std::vector<RankingBot> RankingTable;
    BigInt MoneyEarnedAtTheStartOfTourney;
    const engine::DateTimeOffset& TourneyStartTime() const { return _tourneyStartTime; }
    int TourneyStartGameItemLevel() const { return _tourneyStartGameItemLevel; }

    // A finished week was paid: place and hard currency, already credited.
    engine::Event<int, int> OnRewardGiven;

    // "<persistent data>/Data/RankingInfo.bin", with "/" only.
    std::string GetRankingFilePath() const;

    // ---- ITournamentPlace ----
    bool IsTournamentInitialized() const override { return IsInitialized; }
    int GetPlayerPlace() const override { return GetUserPlace(); }

private:
    struct WeekResult {
        int place = 0;
        int reward = 0;
    };

    void AddBots(int levelUpperLimitBonus, int levelLowerLimitBonus, int botsCount, float maxPercentGrowth);
    BigInt EarningsForLevelOffset(int levelBonus) const;
    engine::DateTimeOffset WeekStart(std::optional<engine::DateTimeOffset> startDateInput) const;
    int HighestGameItemLevelReached() const;
    bool SaveRankingData() const;
    // The week in the file, or none when there is none or it is damaged (then logged and kept aside).
    std::optional<RankingInfoDto> ReadRankingData() const;
    void KeepDamagedFileAside(std::string_view why) const;
    void ApplyRecord(RankingInfoDto record);
    void SettleFinishedWeek();
    double GameTime() const;

    Collaborators _c;
    FileManager _fileManager;
    TournamentRewardWindowHandler* _rewardWindow = nullptr;

    engine::DateTimeOffset _tourneyStartTime;
    int _tourneyStartGameItemLevel = 1;
    int _gameItemLevelUpperLimitBonus = 0;
    int _gameItemLevelLowerLimitBonus = -5;
    int _gameItemLevelLowestBot = 4;
    int _overpoweredBotsCount = 6;
    int _overpoweredBotsGameItemLevelUpperLimitBonus = 4;
    int _overpoweredBotsGameItemLevelLowerLimitBonus = 1;
    int _overpoweredBotsT2Count = 12;
    int _overpoweredBotsT2GameItemLevelUpperLimitBonus = 3;
    int _overpoweredBotsT2GameItemLevelLowerLimitBonus = 0;
    double _lastRankUpdate = -10000.0;
};

}  // namespace game
