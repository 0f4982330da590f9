#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Clock;
class IFileSystem;
class Paths;

// The engine's key/value store: typed int, float and string values kept in
// one JSON object in the persistent data folder ({"key": 5, "other": 0.5,
// "name": "text"}). Changes stay in memory until Save(), which replaces the
// file atomically, so a crash mid-write leaves the previous file intact.
//
// A key holds one type; reading it as another type gives the default.
// Entries of other JSON types (written by a newer build) are kept as they are.
// A damaged file is logged, moved aside as "<name>.unreadable-<UTC stamp>" so
// nothing is lost, and the store starts empty.
class Settings {
public:
    static constexpr std::string_view FileName = "preferences.json";

    // Loads Paths::PersistentDataPath()/FileName; saves go through `fileSystem`.
    Settings(const Paths& paths, const Clock& clock, IFileSystem& fileSystem);
    // Loads `file`; the clock stamps the name of a damaged file set aside.
    Settings(std::filesystem::path file, const Clock& clock, IFileSystem& fileSystem);

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    // Non-finite values cannot be stored in JSON: logged and ignored.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file (temporary file, flush to disk, rename, flush the
    // folder). False, with a logged error, when it could not be written; the
    // values stay in memory either way.
    bool Save();
    bool HasUnsavedChanges() const { return _dirty; }
    const std::filesystem::path& File() const { return _file; }

private:
    void Load(const Clock& clock);
    void SetAside(const Clock& clock);
    const nlohmann::ordered_json* Find(std::string_view key) const;

    std::filesystem::path _file;
    IFileSystem& _fileSystem;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    bool _dirty = false;
};

}  // namespace engine
