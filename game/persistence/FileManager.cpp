#include "game/persistence/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/persistence/FileSystemHooks.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

// A failed step of the safe write: what was being done and the errno it ended with.
struct WriteFailure {
    const char* step;
    int error;
};

// Writes all of `text` to `fd`, honouring an injected short write.
std::optional<WriteFailure> WriteAll(int fd, std::string_view text) {
    const auto& faults = FileSystemHooks::Current();
    std::size_t limit = text.size();
    if (faults.FailWriteAfterBytes) limit = std::min(limit, *faults.FailWriteAfterBytes);
    std::size_t written = 0;
    while (written < limit) {
        const ssize_t n = ::write(fd, text.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return WriteFailure{"writing the temporary file", errno};
        }
        written += static_cast<std::size_t>(n);
    }
    if (limit < text.size()) return WriteFailure{"writing the temporary file", faults.WriteError};
    return std::nullopt;
}

// Makes the rename itself durable. Best effort: the new file is already in place.
bool SyncFolder(const fs::path& folder) {
    if (const auto& observe = FileSystemHooks::Current().OnFolderSync) observe(folder);
    if (FileSystemHooks::Current().FailFolderSync) {
        errno = EIO;
        return false;
    }
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

std::optional<WriteFailure> WriteTemporaryFile(const fs::path& tmp, std::string_view text) {
    const auto& faults = FileSystemHooks::Current();
    if (faults.FailOpen) return WriteFailure{"opening the temporary file", faults.OpenError};
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return WriteFailure{"opening the temporary file", errno};

    auto failure = WriteAll(fd, text);
    if (!failure) {
        if (faults.FailFileSync) failure = WriteFailure{"syncing the temporary file", EIO};
        else if (::fsync(fd) != 0) failure = WriteFailure{"syncing the temporary file", errno};
    }
    if (::close(fd) != 0 && !failure) failure = WriteFailure{"closing the temporary file", errno};
    return failure;
}

}  // namespace

fs::path FileManager::TemporaryPathFor(const fs::path& path) {
    fs::path tmp = path;
    tmp += "tmp";
    return tmp;
}

std::optional<std::string> FileManager::LoadFileAsString(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        const fs::path tmp = TemporaryPathFor(path);
        if (fs::is_regular_file(tmp, ec)) {
            auto text = ReadWholeFile(tmp);
            if (text && nlohmann::ordered_json::accept(*text)) {
                std::error_code renameError;
                fs::rename(tmp, path, renameError);
                if (!renameError) SyncFolder(path.parent_path());
                engine::Log::Warning(fmt::format("File not found: {}. Recovered it from the temporary file {}.",
                                                 path.string(), tmp.string()));
                return text;
            }
        }
        engine::Log::Warning(fmt::format("File not found: {}", path.string()));
        return std::nullopt;
    }
    auto text = fs::is_regular_file(path, ec) ? ReadWholeFile(path) : std::nullopt;
    if (!text) {
        engine::Log::Error(fmt::format("Could not read file {}.", path.string()));
        return std::nullopt;
    }
    return text;
}

bool FileManager::SafeWriteToFile(std::string_view stringToWrite, const fs::path& path) {
    const fs::path folder = path.parent_path();
    const fs::path tmp = TemporaryPathFor(path);
    const auto logFailure = [&](const char* step, const std::string& error) {
        engine::Log::Error(fmt::format("Could not write file {}: {} failed: {}. The previous file is kept.",
                                       path.string(), step, error));
    };

    std::error_code ec;
    if (!folder.empty()) {
        // The folders about to be made, innermost first.
        std::vector<fs::path> missing;
        for (fs::path f = folder; !f.empty() && !fs::exists(f, ec); f = f.parent_path()) {
            missing.push_back(f);
            if (f == f.parent_path()) break;
        }
        fs::create_directories(folder, ec);
        if (ec) {
            logFailure("creating the folder", ec.message());
            return false;
        }
        // Each new folder's own entry must reach the disk too, or the file can
        // vanish with it: sync the parent of every folder made, outermost first.
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) SyncFolder(it->parent_path());
    }

    const auto& faults = FileSystemHooks::Current();
    auto failure = WriteTemporaryFile(tmp, stringToWrite);
    if (!failure) {
        if (faults.FailRename) failure = WriteFailure{"replacing the file", EIO};
        else if (::rename(tmp.c_str(), path.c_str()) != 0) failure = WriteFailure{"replacing the file", errno};
    }
    if (failure) {
        logFailure(failure->step, std::strerror(failure->error));
        if (!faults.Crash) fs::remove(tmp, ec);
        return false;
    }

    if (!SyncFolder(folder)) {
        engine::Log::Warning(fmt::format("File {} was written but its folder could not be synced: {}", path.string(),
                                         std::strerror(errno)));
    }
    return true;
}

}  // namespace game
