#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The file operations behind every stored file (save, settings, notification
// store), one seam so that tests can make them fail, record them or lose
// whatever a power cut would lose. Every call reports its failure as an error
// code and never throws; success is an empty code.
class IFileSystem {
public:
    using Handle = int;

    enum class EntryKind { Missing, File, Folder, Other };

    virtual ~IFileSystem() = default;

    // What stands at `path`, without following a final symbolic link (a link is Other).
    virtual EntryKind Kind(const std::filesystem::path& path, std::error_code& error) = 0;
    // The whole content of the file.
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& text) = 0;
    // Makes one folder whose parent exists; an existing folder is no error.
    virtual std::error_code CreateFolder(const std::filesystem::path& path) = 0;
    // Creates or truncates a regular file for writing; a symbolic link at `path` is never followed.
    virtual std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) = 0;
    // Writes all of `data`, or fails.
    virtual std::error_code Write(Handle handle, std::string_view data) = 0;
    // Puts the file's bytes on the disk.
    virtual std::error_code SyncFile(Handle handle) = 0;
    virtual std::error_code Close(Handle handle) = 0;
    // Replaces `to` (if any) by `from` in one step.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Puts the folder's entries (new, renamed and removed names) on the disk.
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
    // Removes a file, a link or an empty folder; a missing entry is no error.
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    // Copies a file to a name that must not exist yet.
    virtual std::error_code Copy(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};

}  // namespace engine
