/*
 * Reads and replaces whole text files so that an interrupted write can be recovered on the next
 * load. Writing and recovery meet at the name from TemporaryPathFor: SafeWriteToFile writes there
 * first, and LoadFileAsString looks there when the target is missing. KeepAside moves an unusable
 * file to a free name beside it and, unlike the other two, leaves logging to its caller.
 */
#include "game/persistence/FileManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace game {

namespace fs = std::filesystem;
using Kind = engine::IFileSystem::EntryKind;

fs::path FileManager::TemporaryPathFor(const fs::path& path) {
    fs::path tmp = path;
    // Appended to the full name, extension included: "save.json" becomes "save.jsontmp".
    tmp += "tmp";
    return tmp;
}

std::optional<std::string> FileManager::LoadFileAsString(const fs::path& path) const {
    std::error_code ec;
    const auto kind = _fileSystem.Kind(path, ec);
    if (kind == Kind::Missing) {
        const fs::path tmp = TemporaryPathFor(path);
        std::string text;
        // ReadFile returns an error code, so the negation means success. The JSON check refuses a
        // text cut off midway, such as an object without its closing brace, and does so without
        // throwing.
        if (_fileSystem.Kind(tmp, ec) == Kind::File && !_fileSystem.ReadFile(tmp, text) &&
            nlohmann::ordered_json::accept(text)) {
            // A failed move does not spoil the recovery: the text is returned anyway and the
            // temporary file remains for the next load. After a successful move the folder is
            // synced to make the new name durable; a bare file name has an empty parent, hence
            // ".".
            if (!_fileSystem.Rename(tmp, path)) {
                const fs::path folder = path.parent_path();
                _fileSystem.SyncFolder(folder.empty() ? fs::path(".") : folder);
            }
            engine::Log::Warning(fmt::format("File not found: {}. Recovered it from the temporary file {}.",
                                             path.string(), tmp.string()));
            return text;
        }
        engine::Log::Warning(fmt::format("File not found: {}", path.string()));
        return std::nullopt;
    }
    std::string text;
    // A folder, or a path that could not be examined, counts as unreadable rather than as missing.
    if (ec || kind == Kind::Folder || _fileSystem.ReadFile(path, text)) {
        engine::Log::Error(fmt::format("Could not read file {}.", path.string()));
        return std::nullopt;
    }
    return text;
}

bool FileManager::SafeWriteToFile(std::string_view stringToWrite, const fs::path& path) const {
    const auto outcome = engine::AtomicFile::Write(_fileSystem, path, TemporaryPathFor(path), stringToWrite);
    if (!outcome.Written()) {
        engine::Log::Error(
            fmt::format("Could not write file {}: {}. The previous file is kept.", path.string(), outcome.Describe()));
        return false;
    }
    // The new text is already in place here, so this is only a warning and the call still
    // succeeds.
    if (outcome.folderSyncError) {
        engine::Log::Warning(fmt::format("File {} was written but its folder could not be synced: {}", path.string(),
                                         outcome.folderSyncError.message()));
    }
    return true;
}

fs::path FileManager::FreeAsideName(const fs::path& path, std::string_view reason,
                                    const engine::DateTimeOffset& utcNow) const {
    // The stamp ends in "Z", so its fields have to be in UTC.
    const engine::DateTimeOffset utc = utcNow.ToUniversalTime();
    const std::string stamp = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", utc.Year(), utc.Month(), utc.Day(),
                                          utc.Hour(), utc.Minute(), utc.Second());
    const std::string base = fmt::format("{}.{}-{}", path.filename().string(), reason, stamp);
    fs::path kept = path.parent_path() / base;
    std::error_code ec;
    // A folder that cannot even be looked into stops the search; the move or copy reports it.
    for (int n = 2; _fileSystem.Kind(kept, ec) != Kind::Missing && n <= 1000; ++n) {
        // Built from base each time, so the suffixes run "-2", "-3" and do not pile up.
        kept = path.parent_path() / fmt::format("{}-{}", base, n);
    }
    return kept;
}

std::optional<fs::path> FileManager::KeepAside(const fs::path& path, std::string_view reason,
                                               const engine::DateTimeOffset& utcNow, std::error_code& error) const {
    const fs::path kept = FreeAsideName(path, reason, utcNow);
    error = _fileSystem.Rename(path, kept);
    if (!error) return kept;
    if (!_fileSystem.Copy(path, kept)) {
        // The file is kept after all, so the error of the move is dropped. Unlike a move, the copy
        // leaves the original at its path.
        error.clear();
        return kept;
    }
    return std::nullopt;
}

}  // namespace game
