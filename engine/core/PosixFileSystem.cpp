/*
 * Offers the single steps of a durable file write and reports their failures as error codes. A
 * full write runs OpenForWrite, Write, SyncFile and Close on a temporary name, then Rename onto
 * the real one and SyncFolder on its folder: the data must be on disk before the name points to
 * it.
 */
#include "engine/core/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Must run right after the failed call, since a later call may overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

IFileSystem::EntryKind PosixFileSystem::Kind(const fs::path& path, std::error_code& error) {
    error.clear();
    // Links are not followed, so a link is Other even when it leads to a regular file.
    const auto status = fs::symlink_status(path, error);
    // Absence is an answer here and not a failure, so the error is cleared.
    if (error == std::errc::no_such_file_or_directory || status.type() == fs::file_type::not_found) {
        error.clear();
        return EntryKind::Missing;
    }
    if (error) return EntryKind::Other;
    if (fs::is_regular_file(status)) return EntryKind::File;
    if (fs::is_directory(status)) return EntryKind::Folder;
    return EntryKind::Other;
}

std::error_code PosixFileSystem::ReadFile(const fs::path& path, std::string& text) {
    std::error_code error;
    // Unlike Kind, this follows links. A folder gives no error but is not a regular file, hence
    // invalid_argument.
    if (!fs::is_regular_file(path, error)) return error ? error : std::make_error_code(std::errc::invalid_argument);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::make_error_code(std::errc::io_error);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::make_error_code(std::errc::io_error);
    return {};
}

std::error_code PosixFileSystem::CreateFolder(const fs::path& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return {};
    const auto error = LastError();
    std::error_code ignored;
    // A folder that already exists counts as success, so the call can be repeated; a file or a
    // link of that name keeps the error.
    if (error == std::errc::file_exists && fs::is_directory(fs::symlink_status(path, ignored))) return {};
    return error;
}

std::error_code PosixFileSystem::OpenForWrite(const fs::path& path, Handle& handle) {
    // O_NOFOLLOW: a link planted under the temporary name must not redirect
    // the write to some other file.
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    return handle < 0 ? LastError() : std::error_code{};
}

std::error_code PosixFileSystem::Write(Handle handle, std::string_view data) {
    // A single write may take only part of the data: if 4 of 10 bytes are accepted, the loop goes
    // on with the other 6.
    while (!data.empty()) {
        const ssize_t written = ::write(handle, data.data(), data.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so it is simply tried
            // again.
            if (errno == EINTR) continue;
            return LastError();
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code PosixFileSystem::SyncFile(Handle handle) { return ::fsync(handle) == 0 ? std::error_code{} : LastError(); }

std::error_code PosixFileSystem::Close(Handle handle) { return ::close(handle) == 0 ? std::error_code{} : LastError(); }

std::error_code PosixFileSystem::Rename(const fs::path& from, const fs::path& to) {
    // An existing target is replaced in one step; a target on another file system is an error.
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
}

std::error_code PosixFileSystem::SyncFolder(const fs::path& folder) {
    // The parent path of a bare file name is empty and means the current folder.
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    // The error is stored before close, which could change errno.
    const auto error = ::fsync(fd) == 0 ? std::error_code{} : LastError();
    ::close(fd);
    return error;
}

std::error_code PosixFileSystem::Remove(const fs::path& path) {
    std::error_code error;
    // A path that does not exist is not an error.
    fs::remove(path, error);
    return error;
}

std::error_code PosixFileSystem::Copy(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // With the option none, an existing target is an error and is not overwritten.
    fs::copy_file(from, to, fs::copy_options::none, error);
    return error;
}

}  // namespace engine
