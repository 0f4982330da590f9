#pragma once
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

namespace game {

// Fault injection (and a folder-sync observer) for FileManager::SafeWriteToFile, so that tests can make a
// write fail the way a full disk, a missing permission or a crash would.
// Nothing in the game sets it; main thread only.
class FileSystemHooks {
public:
    struct Faults {
        // Opening the temporary file fails with OpenError.
        bool FailOpen = false;
        int OpenError = EACCES;
        // Writing the temporary file fails with WriteError once this many bytes are on disk.
        std::optional<std::size_t> FailWriteAfterBytes;
        int WriteError = ENOSPC;
        // fsync of the temporary file fails (EIO).
        bool FailFileSync = false;
        // Renaming the temporary file over the target fails (EIO).
        bool FailRename = false;
        // fsync of the folder after the rename fails (EIO); the new file is already in place.
        bool FailFolderSync = false;
        // The injected failure behaves like the process dying at that point:
        // whatever was written stays on disk and nothing is cleaned up.
        bool Crash = false;
        // Told of every folder that is fsynced (or would be, when FailFolderSync is set).
        std::function<void(const std::filesystem::path&)> OnFolderSync;
    };

    static const Faults& Current();
    static void Set(const Faults& faults);
    static void Clear();

    // Sets faults for the lifetime of a test scope.
    class Scoped {
    public:
        explicit Scoped(const Faults& faults) { Set(faults); }
        ~Scoped() { Clear(); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
    };

private:
    static Faults& Storage();
};

}  // namespace game
