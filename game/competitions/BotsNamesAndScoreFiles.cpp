/*
 * Keeps a leaderboard of invented players and the real one, and moves the scores whenever the real
 * one earns. EnsureTable draws names and loads or generates the rows; the scoring methods then
 * change _scoreTable and finish in HandOver, which sorts it, stores the player's score in the
 * settings and passes a copy to SaveScores. That copy reaches the file only with a later
 * SaveScoresOnce. The player's row is recognised by name alone, compared with the current nickname
 * setting.
 */
#include "game/competitions/BotsNamesAndScoreFiles.h"

#include <algorithm>
#include <unordered_set>

#include "engine/content/Paths.h"
#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/competitions/EventRatingResult.h"

namespace game {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// ratingScores is built from _parts, not from the moved-out parameter, so _parts must stay
// declared before it. FileSystem is dereferenced here and has to be set; the other pointers are
// tested before use.
BotsNamesAndScoreFiles::BotsNamesAndScoreFiles(Collaborators parts)
    : _parts(std::move(parts)), ratingScores(*_parts.FileSystem, _parts.PersistentDataPath) {}

std::string BotsNamesAndScoreFiles::GetUserName() const {
    return _parts.Settings ? _parts.Settings->GetString("nickname", "YOU") : std::string("YOU");
}

void BotsNamesAndScoreFiles::Init() {
    if (!_namesRead) {
        // Set before the read, so a missing list is not looked for again.
        _namesRead = true;
        engine::Log::Info("load bot names");
        const auto text = _parts.Paths ? _parts.Paths->ShippedText(fileName) : std::nullopt;
        if (!text) {
            engine::Log::Warning("Failed to load names file from resources!");
        } else {
            std::string_view rest = *text;
            while (!rest.empty()) {
                const auto end = rest.find('\n');
                allNames.push_back(Trim(rest.substr(0, end)));
                if (end == std::string_view::npos) break;
                rest.remove_prefix(end + 1);
            }
        }
    }
    engine::Log::Info("names loaded");
    selectedNames.clear();
    // The size check also guarantees that the loop below ends, since it needs namesCount different
    // indices. When it fails, selectedNames stays empty and GenerateBots returns the player alone.
    if (static_cast<int>(allNames.size()) < namesCount || !_parts.Random) {
        engine::Log::Warning("Not enough names in the list to get " + std::to_string(namesCount) +
                             " unique random names.");
    } else {
        std::unordered_set<int> picked;
        while (static_cast<int>(picked.size()) < namesCount) {
            const int index = _parts.Random->Range(0, static_cast<int>(allNames.size()));
            if (picked.insert(index).second) selectedNames.push_back(allNames[static_cast<std::size_t>(index)]);
        }
    }
    engine::Log::Info("selected names loaded");
    const std::string user = GetUserName();
    const auto found = std::find(allNames.begin(), allNames.end(), user);
    if (found != allNames.end()) {
        *found += std::to_string(_parts.Random ? _parts.Random->Range(0, 10) : 0);
        engine::Log::Info("name found");
    }
}

ScoreTable BotsNamesAndScoreFiles::UserEntry() const {
    const int avatar = _parts.Settings ? _parts.Settings->GetInt("userAvatarId", 0) : 0;
    const std::string stars = _parts.Settings ? _parts.Settings->GetString("userRatingStars", "0") : std::string("0");
    return ScoreTable(avatar, GetUserName(), stars, -1);
}

// A full table gives up its last row, so 100 rows stay 100; a shorter one grows by one. The player
// goes to the end whatever the score and finds the right place at the next sort.
void BotsNamesAndScoreFiles::EnsureUserEntry(std::vector<ScoreTable>& table) const {
    const std::string user = GetUserName();
    if (std::any_of(table.begin(), table.end(), [&](const ScoreTable& e) { return e.name == user; })) return;
    if (static_cast<int>(table.size()) >= namesCount) table.pop_back();
    table.push_back(UserEntry());
}

std::vector<ScoreTable> BotsNamesAndScoreFiles::GenerateBots() {
    engine::Log::Info("generating bots");
    std::vector<ScoreTable> table;
    table.reserve(selectedNames.size() + 1);
    for (std::size_t i = 0; i < selectedNames.size(); ++i) {
        const int avatar = _parts.Random ? _parts.Random->Range(0, AvatarCount) : 0;
        table.emplace_back(avatar, selectedNames[i], BigInt(0).ToString(), static_cast<int>(i));
    }
    // Written before the player is added, so a newly generated file holds bots only; LoadScores
    // adds the player again through EnsureUserEntry.
    ratingScores.Save(table);
    engine::Log::Info("bots generated");
    EnsureUserEntry(table);
    ratingScores.allScores = table;
    scoresLoaded = true;
    return table;
}

std::vector<ScoreTable> BotsNamesAndScoreFiles::LoadScores() {
    engine::Log::Info("loading scores");
    auto table = ratingScores.Load();
    if (!table) return GenerateBots();
    EnsureUserEntry(*table);
    ratingScores.allScores = *table;
    scoresLoaded = true;
    return *table;
}

void BotsNamesAndScoreFiles::SaveScores(const std::vector<ScoreTable>& scores) {
    scoresToSave = scores;
    ratingScores.scoresChanged.Raise(scores);
}

void BotsNamesAndScoreFiles::SaveScoresOnce() {
    if (scoresToSave && scoresLoaded) ratingScores.Save(*scoresToSave);
}

void BotsNamesAndScoreFiles::EnsureTable() {
    if (_scoreTable) return;
    engine::Log::Info("initing score table");
    Init();
    engine::Log::Info("score file inited");
    _scoreTable = LoadScores();
}

const std::vector<ScoreTable>& BotsNamesAndScoreFiles::Table() {
    EnsureTable();
    return *_scoreTable;
}

// Stable, so equal scores keep their order: in a fresh table of 100 rows, all at 0, the player was
// appended last and stays at index 99.
void BotsNamesAndScoreFiles::SortByScore(std::vector<ScoreTable>& table) {
    std::stable_sort(table.begin(), table.end(),
                     [](const ScoreTable& a, const ScoreTable& b) { return a.score > b.score; });
}

void BotsNamesAndScoreFiles::HandOver() {
    if (!_scoreTable) return;
    SortByScore(*_scoreTable);
    if (_parts.Settings) {
        for (const ScoreTable& entry : *_scoreTable) {
            if (IsUser(entry)) _parts.Settings->SetString("userRatingStars", entry.sstringScore);
        }
    }
    SaveScores(*_scoreTable);
}

// With needSave the copy left by the previous change is written first, so the scores passed in now
// are not part of that write.
void BotsNamesAndScoreFiles::AddScoresToBots(const BigInt& scores, bool needSave) {
    if (needSave) SaveScoresOnce();
    if (!botsInited) {
        // The first earning of a scene only loads the table: the bots start with the next one.
        EnsureTable();
        botsInited = true;
    } else if (_parts.Random) {
        // botsInited is set only after EnsureTable and cleared together with _scoreTable, so the
        // table exists here.
        auto& table = *_scoreTable;
        for (std::size_t i = 0; i < table.size(); ++i) {
            // The player's row uses up a draw too, but the result is dropped; the player gets the
            // unscaled amount below. A factor of 1.9 turns 100 into about 190 for a bot.
            BigInt amount = BigInt::MultiplyBigInt(
                scores, scales[static_cast<std::size_t>(_parts.Random->Range(0, static_cast<int>(scales.size())))]);
            if (!IsUser(table[i])) table[i].AddScore(amount);
        }
    }
    EnsureTable();
    for (ScoreTable& entry : *_scoreTable) {
        if (IsUser(entry)) entry.AddScore(scores);
    }
    HandOver();
    RefresUserRank();
}

void BotsNamesAndScoreFiles::QuibbetUnlocked() {
    EnsureTable();
    const int maxLevel = _parts.Settings ? _parts.Settings->GetInt("maxLevelOnEvent", 0) : 0;
    const int place = _parts.Random ? EventRatingResult::CalculateRatingPlace(maxLevel, *_parts.Random) : 999;
    auto& table = *_scoreTable;
    SortByScore(table);
    // place is 1-based: level 20 gives place 3, so the first 2 rows are doubled. The 999 used
    // without a Random is capped to the table size.
    const std::size_t above = std::min(table.size(), static_cast<std::size_t>(std::max(0, place - 1)));
    for (std::size_t i = 0; i < above; ++i) {
        if (!IsUser(table[i])) table[i].AddScore(table[i].score);
    }
    for (ScoreTable& entry : table) {
        if (IsUser(entry)) entry.AddScore(entry.score);
    }
    HandOver();
    RefresUserRank();
}

void BotsNamesAndScoreFiles::ResetScores() {
    Init();
    engine::Log::Info("RESETING SCORES");
    std::vector<ScoreTable> table = GenerateBots();
    // GenerateBots took the player's score from userRatingStars, which still holds the old value
    // at this point, so the row has to be zeroed here.
    for (ScoreTable& entry : table) {
        if (IsUser(entry)) entry.ResetScore();
    }
    SaveScores(table);
    // GenerateBots has already written the new file. Dropping the copy keeps SaveScoresOnce idle
    // until the next change, and the table cleared below is loaded afresh when next needed.
    scoresToSave.reset();
    if (_parts.Settings) {
        _parts.Settings->SetInt("maxLevelOnEvent", 0);
        _parts.Settings->SetString("userRatingStars", "0");
    }
    _scoreTable.reset();
    botsInited = false;
}

BigInt BotsNamesAndScoreFiles::GetUserScore() {
    for (const ScoreTable& entry : Table()) {
        if (IsUser(entry)) return entry.score;
    }
    return BigInt(0);
}

int BotsNamesAndScoreFiles::GetUserRank() {
    EnsureTable();
    SortByScore(*_scoreTable);
    const auto& table = *_scoreTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (IsUser(table[i])) return static_cast<int>(i);
    }
    return -1;
}

int BotsNamesAndScoreFiles::RefresUserRank() {
    const int rank = GetUserRank();
    _shownRank = rank + 1;
    if (rank > 98) {
        // Last of the hundred: a made-up rank that wanders around the hundreds instead.
        const int step = _parts.Random ? _parts.Random->Range(0, 100) : 0;
        // Starting at 999, the rank falls by 0 to 99 per call, say 999 - 40 = 959, until it is
        // below 100, then rises again. It only falls from 100 or more, so it stays at 1 or above.
        tempRank += tempRank < 100 ? step : -step;
        _shownRank = tempRank;
    } else if (rank >= 4 && _parts.Random) {
        // The upper bound is excluded, so the offset runs from -3 to 2: index 10 shows as 8 to 13.
        // Indexes 0 to 3 are shown exactly.
        _shownRank = rank + 1 + _parts.Random->Range(-3, 3);
    }
    return _shownRank;
}

}  // namespace game
