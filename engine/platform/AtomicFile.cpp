/*
 * Replaces a file as a whole: the data goes to a temporary file beside it, is flushed to disk, and
 * is then renamed over the target. A failure before or at the rename leaves the old content in
 * place, removes the temporary file and fills in the reason.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view data, std::string& failure) {
    std::error_code error;
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), error);
    const std::string temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure = std::strerror(errno);
        return false;
    }
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else written += static_cast<std::size_t>(n);
    }
    // Flush before the rename, or a crash could leave the new name on incomplete data.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) failure = std::strerror(errno);
    ::close(fd);
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    // Syncing the folder makes the rename itself durable.
    if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
