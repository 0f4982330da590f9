#pragma once
#include <filesystem>
#include <memory>

namespace engine {

// One process per data folder: two games on one folder would write each
// other's saves in turn and move each other's log aside. The lock is the
// system's advisory lock on a file in the folder, so it goes with the process
// however that ends (a kill included) and never needs cleaning up.
class FolderLock {
public:
    enum class Result { Acquired, HeldByAnother, Failed };

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* FileName = "skymerge.lock";

    // Takes the lock of `folder` (which exists) for the life of the returned object. Another holder gives
    // HeldByAnother and none; a folder where no lock can be made gives Failed and none, and the game goes on.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, Result& result);

private:
    explicit FolderLock(int descriptor) : _descriptor(descriptor) {}
    int _descriptor;
};

}  // namespace engine
