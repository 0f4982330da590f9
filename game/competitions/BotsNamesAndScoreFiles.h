#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/competitions/RatingTable.h"
#include "game/economy/IEventBots.h"

namespace engine {
class IFileSystem;
class Paths;
class Random;
class Settings;
}  // namespace engine

namespace game {

// The event rating's 99 bots and the player: their names (drawn from the
// shipped list), the table in memory, its file and its scoring. Every coin the
// player earns in the event world is added to the player's entry and, scaled
// by a random factor each, to every bot; a new best creature level doubles the
// bots above the place it deserves, and the player. The table is loaded at most
// once per scene; the bots score from the second earning of a scene on.
class BotsNamesAndScoreFiles : public IEventBots {
public:
    static constexpr const char* fileName = "avatars/nicknames";
    static constexpr int namesCount = 100;
    static constexpr int AvatarCount = 24;
    static constexpr int StartTempRank = 999;
    static constexpr std::array<float, 12> scales = {1.0f, 1.0f, 1.9f, 0.95f, 0.8f, 0.9f,
                                                     1.2f, 1.2f, 1.5f, 1.0f, 1.1f, 1.1f};

    struct Collaborators {
        engine::Settings* Settings = nullptr;
        engine::Random* Random = nullptr;
        const engine::Paths* Paths = nullptr;  // the shipped name list
        engine::IFileSystem* FileSystem = nullptr;
        std::filesystem::path PersistentDataPath;
    };
    explicit BotsNamesAndScoreFiles(Collaborators parts);

    // "nickname", or "YOU".
    std::string GetUserName() const;

    // Names: read once, then a fresh draw of 100 on each call.
    void Init();
    std::vector<ScoreTable> LoadScores();
    std::vector<ScoreTable> GenerateBots();
    void SaveScores(const std::vector<ScoreTable>& scores);
    void SaveScoresOnce();

    // The table in this scene, loaded on first need (RatingWindow.Init's share).
    const std::vector<ScoreTable>& Table();
    bool IsTableLoaded() const { return _scoreTable.has_value(); }

    void AddScoresToBots(const BigInt& scores, bool needSave) override;
    void QuibbetUnlocked();
    // New bots at zero for the next event; the player's score and best event level back to 0.
    void ResetScores();

    BigInt GetUserScore();
    // 0-based; -1 when the player is not in the table.
    int GetUserRank();
    // The rank label, blurred by a few places (see RefresUserRank).
    int RefresUserRank();
    int ShownRank() const { return _shownRank; }

    const std::vector<std::string>& AllNames() const { return allNames; }
    const std::vector<std::string>& SelectedNames() const { return selectedNames; }
    RatingTable& Ratings() { return ratingScores; }

    // The table sorted by score, highest first.
    static void SortByScore(std::vector<ScoreTable>& table);

private:
    bool IsUser(const ScoreTable& entry) const { return entry.name == GetUserName(); }
    ScoreTable UserEntry() const;
    void EnsureUserEntry(std::vector<ScoreTable>& table) const;
    void EnsureTable();
    void HandOver();

    Collaborators _parts;
    std::vector<std::string> allNames;
    bool _namesRead = false;
    std::vector<std::string> selectedNames;
    RatingTable ratingScores;
    bool scoresLoaded = false;
    std::optional<std::vector<ScoreTable>> scoresToSave;
    std::optional<std::vector<ScoreTable>> _scoreTable;
    bool botsInited = false;
    int tempRank = StartTempRank;
    int _shownRank = 0;
};

}  // namespace game
