#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FolderLock::~FolderLock() { close(_descriptor); }

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, Result& result) {
    // Opening neither truncates nor writes: the second process leaves the file as it found it.
    const int descriptor = open((folder / FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        result = Result::Failed;
        return nullptr;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        result = errno == EWOULDBLOCK ? Result::HeldByAnother : Result::Failed;
        close(descriptor);
        return nullptr;
    }
    result = Result::Acquired;
    return std::unique_ptr<FolderLock>(new FolderLock(descriptor));
}

}  // namespace engine
