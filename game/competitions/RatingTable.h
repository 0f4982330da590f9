#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/competitions/ScoreTable.h"
#include "game/persistence/FileManager.h"

namespace engine {
class IFileSystem;
}

namespace game {

// The event rating's file, "Ratings/Ratings.bin" in the data folder: the table
// as a JSON array, one object per entry (avatarIndex, name, sstringScore,
// botId). It is written on lap payments and every minute, so it goes through
// the durable safe write: a game killed mid-write leaves the old table, never
// half of one. Whatever cannot be read as a table (empty, not JSON, not an
// array, entries without a name or a score) reads as no file, so the caller
// makes a fresh one instead of failing every start.
class RatingTable {
public:
    static constexpr int MaxEntries = 100;

    RatingTable(engine::IFileSystem& fileSystem, std::filesystem::path persistentDataPath);

    // "<data>/Ratings/Ratings.bin" with "/" separators.
    std::filesystem::path GetRatingsFilePath() const;

    // The table in the file; none when there is no usable one (logged). At most MaxEntries.
    std::optional<std::vector<ScoreTable>> Load() const;
    // False, with the error logged, when the file could not be written (the old one stays).
    bool Save(const std::vector<ScoreTable>& table) const;

    static std::string ToJson(const std::vector<ScoreTable>& table);
    static std::optional<std::vector<ScoreTable>> FromJson(std::string_view text);

    // The list last generated or loaded.
    std::vector<ScoreTable> allScores;
    // Raised whenever the table changes (the rating list refreshes).
    engine::Event<const std::vector<ScoreTable>&> scoresChanged;

private:
    FileManager _files;
    std::filesystem::path _persistentDataPath;
};

}  // namespace game
