#pragma once
#include "engine/core/IFileSystem.h"

namespace engine {

// The device's own file system through the POSIX calls, so that every
// step of a durable write (fsync of a file and of a folder) is explicit.
class PosixFileSystem final : public IFileSystem {
public:
    EntryKind Kind(const std::filesystem::path& path, std::error_code& error) override;
    std::error_code ReadFile(const std::filesystem::path& path, std::string& text) override;
    std::error_code CreateFolder(const std::filesystem::path& path) override;
    std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, std::string_view data) override;
    std::error_code SyncFile(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code SyncFolder(const std::filesystem::path& folder) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code Copy(const std::filesystem::path& from, const std::filesystem::path& to) override;
};

}  // namespace engine
