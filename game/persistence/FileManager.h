#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/IFileSystem.h"
#include "game/persistence/JsonSerializerVelk.h"

namespace game {

// File access for the game's stored files (save, tournament, audio options),
// through the file system it is given (the device's own in the game).
//
// Writes are durable and atomic: the text goes to "<path>tmp", is flushed and
// fsynced, renamed over the target, and the folder is fsynced. A failed write
// (full disk, no permission, ...) never throws: it is logged with the path and
// the error, the old file stays as it was, the broken temporary file is
// removed, and the call returns false.
//
// A read that finds the target missing but a complete temporary file next to it
// (a write that stopped before its rename) uses that file, moves it into place
// and logs it. "Complete" means the temporary text is a whole JSON document:
// every file written through here is JSON.
class FileManager {
public:
    explicit FileManager(engine::IFileSystem& fileSystem) : _fileSystem(fileSystem) {}

    // The text of the file; none when it does not exist ("File not found: " warning) or cannot be read (error).
    std::optional<std::string> LoadFileAsString(const std::filesystem::path& path) const;

    // None for a missing or empty file, or text that does not deserialize into T (logged).
    template <class T>
    std::optional<T> LoadFromStorageJson(const std::filesystem::path& path) const {
        auto text = LoadFileAsString(path);
        if (!text || text->empty()) return std::nullopt;
        return JsonSerializerVelk::Deserialize<T>(*text);
    }

    // Creates the folder of `path` if needed. False when nothing was written.
    template <class T>
    bool SaveToStorageAsJson(const T& itemDto, const std::filesystem::path& path, bool withFormating) const {
        auto text = JsonSerializerVelk::TrySerialize(itemDto, withFormating ? 2 : -1);
        if (!text) return false;
        return SafeWriteToFile(*text, path);
    }

    // Creates the folder of `path`, then replaces the file atomically (see above). True when the text is in place.
    bool SafeWriteToFile(std::string_view stringToWrite, const std::filesystem::path& path) const;

    // "<path>tmp".
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

    // A name beside `path` that says why and when a file was put there,
    // "<name>.<reason>-<UTC stamp>", followed by "-2", "-3", ... while taken.
    std::filesystem::path FreeAsideName(const std::filesystem::path& path, std::string_view reason,
                                        const engine::DateTimeOffset& utcNow) const;
    // Moves a file the game cannot use out of the way under FreeAsideName, so that the
    // next write does not destroy it; copies it when it cannot be moved. The name it is
    // kept under, or none (with the error of the move) when it could not be kept.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view reason,
                                                   const engine::DateTimeOffset& utcNow, std::error_code& error) const;

    engine::IFileSystem& FileSystem() const { return _fileSystem; }

private:
    engine::IFileSystem& _fileSystem;
};

}  // namespace game
