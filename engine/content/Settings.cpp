/*
 * Holds the settings as one ordered JSON object in memory, read once during construction and
 * written back only by Save(). The getters go through Find() and check the stored JSON type before
 * converting, so a mismatch gives the caller's default. Each change marks the store dirty, and a
 * successful save clears the mark. A file that cannot be read or parsed is renamed by SetAside(),
 * and the store stays empty.
 */
#include "engine/content/Settings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/content/Paths.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

Settings::Settings(const Paths& paths, const Clock& clock, IFileSystem& fileSystem)
    : Settings(paths.PersistentDataPath() / FileName, clock, fileSystem) {}

Settings::Settings(std::filesystem::path file, const Clock& clock, IFileSystem& fileSystem)
    : _file(std::move(file)), _fileSystem(fileSystem) {
    Load(clock);
}

void Settings::Load(const Clock& clock) {
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) return;  // first run
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open leaves the stream in a failed state, which is caught here, after the copy.
    if (!in) {
        Log::Error(fmt::format("Cannot read the settings file {}", _file.string()));
        SetAside(clock);
        return;
    }
    auto parsed = JsonText::Parse<nlohmann::ordered_json>(text.str());
    if (!parsed || !parsed->is_object()) {
        Log::Error(fmt::format("The settings file {} is damaged; starting with empty settings", _file.string()));
        SetAside(clock);
        return;
    }
    // The ordered JSON type keeps the keys in file order, so a later save does not shuffle them.
    _values = std::move(*parsed);
}

// Renaming frees the settings file's name, so the next Save() writes a new file there instead of
// replacing the damaged one.
void Settings::SetAside(const Clock& clock) {
    const std::string stamp = ".unreadable-" + clock.UtcNow().Format("yyyyMMdd'T'HHmmss'Z'");
    std::filesystem::path aside = _file;
    aside += stamp;
    std::error_code error;
    // Never replace a file set aside earlier in the same second.
    for (int copy = 1; std::filesystem::exists(aside, error) && copy < 1000; ++copy) {
        // Each try starts again from the original name, so a second clash ends in "-2" and not in
        // "-1-2".
        aside = _file;
        aside += fmt::format("{}-{}", stamp, copy);
    }
    std::filesystem::rename(_file, aside, error);
    if (error) {
        Log::Error(fmt::format("Cannot move the damaged settings file aside to {}: {}", aside.string(),
                               error.message()));
        return;
    }
    Log::Warning(fmt::format("The damaged settings file was kept as {}", aside.string()));
}

// The pointer refers into _values, so it must not be kept across a change to the store.
const nlohmann::ordered_json* Settings::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

bool Settings::HasKey(std::string_view key) const { return Find(key) != nullptr; }

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) return defaultValue;
    // The JSON parser stores non-negative integers as unsigned, so both forms occur. Comparing as
    // unsigned keeps huge values from turning negative: 3000000000 is above 2147483647 and gives
    // the default instead of wrapping.
    if (value->is_number_unsigned()) {
        auto number = value->get<uint64_t>();
        return number <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number)
                                                                                : defaultValue;
    }
    auto number = value->get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(number);
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find(key);
    // A number written without a fraction or exponent, such as 5, is an integer in JSON and gives
    // the default here.
    if (value == nullptr || !value->is_number_float()) return defaultValue;
    return static_cast<float>(value->get<double>());
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->is_string()) return std::string(defaultValue);
    return value->get<std::string>();
}

// The old value is replaced whatever its type was, and the store becomes dirty even if the value
// is the same.
void Settings::SetInt(std::string_view key, int value) {
    _values[std::string(key)] = value;
    _dirty = true;
}

void Settings::SetFloat(std::string_view key, float value) {
    // The JSON library writes NaN and infinity as null, so the number would be lost on the next
    // load.
    if (!std::isfinite(value)) {
        Log::Warning(fmt::format("Settings value for {} is not a finite number; not stored", key));
        return;
    }
    // Stored as a double so that it reads back as a float value, never an integer.
    _values[std::string(key)] = static_cast<double>(value);
    _dirty = true;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    _values[std::string(key)] = std::string(value);
    _dirty = true;
}

void Settings::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting a key that is not there leaves the dirty mark as it was.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Settings::DeleteAll() {
    if (_values.empty()) return;
    _values = nlohmann::ordered_json::object();
    _dirty = true;
}

// Writes even when nothing has changed; callers that want to avoid that can ask
// HasUnsavedChanges() first.
bool Settings::Save() {
    std::string text;
    try {
        // Replace invalid UTF-8 instead of failing: the file must stay readable.
        text = _values.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Cannot encode the settings: {}", e.what()));
        return false;
    }
    std::string failure;
    if (!AtomicFile::Write(_fileSystem, _file, text, failure)) {
        Log::Error(fmt::format("Cannot write the settings file {}: {}", _file.string(), failure));
        return false;
    }
    // The mark is cleared only after the write has succeeded, so a failed save still shows unsaved
    // changes and can be tried again.
    _dirty = false;
    return true;
}

}  // namespace engine
