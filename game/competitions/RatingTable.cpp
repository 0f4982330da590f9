/*
 * Turns the rating table into JSON and back, and reads and writes it as one file. Load and Save
 * only move data: neither touches allScores nor raises scoresChanged, so that is left to the
 * caller. Parsing is all or nothing, since one bad row rejects the whole file.
 */
#include "game/competitions/RatingTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

RatingTable::RatingTable(engine::IFileSystem& fileSystem, fs::path persistentDataPath)
    : _files(fileSystem), _persistentDataPath(std::move(persistentDataPath)) {}

fs::path RatingTable::GetRatingsFilePath() const {
    std::string path = fs::absolute(_persistentDataPath / "Ratings" / "Ratings.bin").generic_string();
    // Where a backslash is an ordinary file name character, as on Linux, generic_string leaves it
    // alone, so it is replaced here.
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return fs::path(path);
}

std::string RatingTable::ToJson(const std::vector<ScoreTable>& table) {
    Json array = Json::array();
    for (const ScoreTable& entry : table) {
        array.push_back({{"avatarIndex", entry.avatarIndex},
                         {"name", entry.name},
                         {"sstringScore", entry.sstringScore},
                         {"botId", entry.botId}});
    }
    // With the replace handler, invalid UTF-8 in a name becomes a replacement character instead of
    // making dump throw.
    return array.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<ScoreTable>> RatingTable::FromJson(std::string_view text) {
    // With exceptions off, broken or empty text gives a discarded value, which the next line turns
    // into "no table".
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) return std::nullopt;
    std::vector<ScoreTable> table;
    for (const Json& item : document) {
        // A row without a name or a score cannot be ranked: the whole file is not a table.
        if (!item.is_object()) return std::nullopt;
        const auto name = item.find("name");
        const auto score = item.find("sstringScore");
        if (name == item.end() || !name->is_string() || score == item.end() || !score->is_string()) {
            return std::nullopt;
        }
        // The two numbers are optional: a missing or non-integer value reads as 0 and does not
        // reject the row.
        const auto number = [&item](const char* key) {
            const auto it = item.find(key);
            return it != item.end() && it->is_number_integer() ? it->get<int>() : 0;
        };
        // Rows past the limit are dropped but still checked above, so a malformed 101st row
        // rejects the file too.
        if (static_cast<int>(table.size()) < MaxEntries) {
            table.emplace_back(number("avatarIndex"), name->get<std::string>(), score->get<std::string>(),
                               number("botId"));
        }
    }
    return table;
}

std::optional<std::vector<ScoreTable>> RatingTable::Load() const {
    const fs::path path = GetRatingsFilePath();
    std::error_code ec;
    // With neither the file nor its temporary there, this is simply a first start and no warning
    // is logged. A temporary on its own is enough to go on to the load.
    if (_files.FileSystem().Kind(path, ec) == engine::IFileSystem::EntryKind::Missing &&
        _files.FileSystem().Kind(FileManager::TemporaryPathFor(path), ec) == engine::IFileSystem::EntryKind::Missing) {
        return std::nullopt;
    }
    const auto text = _files.LoadFileAsString(path);
    if (!text) return std::nullopt;
    engine::Log::Info("json string is:" + *text);
    auto table = FromJson(*text);
    if (!table) {
        engine::Log::Warning("The rating file \"" + path.generic_string() +
                             "\" holds no table (empty, damaged or of another form); new bots are generated.");
    }
    return table;
}

bool RatingTable::Save(const std::vector<ScoreTable>& table) const {
    return _files.SafeWriteToFile(ToJson(table), GetRatingsFilePath());
}

}  // namespace game
