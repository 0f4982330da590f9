#pragma once
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/PosixFileSystem.h"

namespace engine::testing {

// The real file system with failures injected where a test asks for them (a
// full disk, a missing permission, a dead process) and every folder sync
// written down, so that tests can break a write the way a device would.
class FaultyFileSystem final : public IFileSystem {
public:
    struct Faults {
        // Opening a file for writing fails with this error.
        std::optional<std::errc> FailOpen;
        // A write fails with WriteError once this many bytes of it are on disk.
        std::optional<std::size_t> FailWriteAfterBytes;
        std::errc WriteError = std::errc::no_space_on_device;
        bool FailFileSync = false;
        bool FailRename = false;
        bool FailFolderSync = false;
        // Files opened for writing are this file instead (a device such as /dev/full).
        std::optional<std::filesystem::path> OpenForWriteInstead;
        // The first injected failure is the process dying: every later call
        // fails and does nothing, so whatever was written stays on disk.
        bool Crash = false;
    };

    FaultyFileSystem() = default;
    explicit FaultyFileSystem(Faults faults) : faults(faults) {}

    Faults faults;
    // Every folder synced (or that would have been, when the sync fails), in order.
    std::vector<std::filesystem::path> syncedFolders;

    EntryKind Kind(const std::filesystem::path& path, std::error_code& error) override {
        if (_dead) {
            error = Dead();
            return EntryKind::Other;
        }
        return _real.Kind(path, error);
    }
    std::error_code ReadFile(const std::filesystem::path& path, std::string& text) override {
        return _dead ? Dead() : _real.ReadFile(path, text);
    }
    std::error_code CreateFolder(const std::filesystem::path& path) override {
        return _dead ? Dead() : _real.CreateFolder(path);
    }
    std::error_code OpenForWrite(const std::filesystem::path& path, Handle& handle) override {
        if (_dead) return Dead();
        if (faults.FailOpen) return Fire(*faults.FailOpen);
        return _real.OpenForWrite(faults.OpenForWriteInstead.value_or(path), handle);
    }
    std::error_code Write(Handle handle, std::string_view data) override {
        if (_dead) return Dead();
        if (faults.FailWriteAfterBytes && *faults.FailWriteAfterBytes < data.size()) {
            if (auto error = _real.Write(handle, data.substr(0, *faults.FailWriteAfterBytes))) return error;
            return Fire(faults.WriteError);
        }
        return _real.Write(handle, data);
    }
    std::error_code SyncFile(Handle handle) override {
        if (_dead) return Dead();
        return faults.FailFileSync ? Fire(std::errc::io_error) : _real.SyncFile(handle);
    }
    std::error_code Close(Handle handle) override {
        // The system closes a dead process's files too.
        const auto error = _real.Close(handle);
        return _dead ? Dead() : error;
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (_dead) return Dead();
        return faults.FailRename ? Fire(std::errc::io_error) : _real.Rename(from, to);
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        if (_dead) return Dead();
        syncedFolders.push_back(folder);
        return faults.FailFolderSync ? Fire(std::errc::io_error) : _real.SyncFolder(folder);
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        return _dead ? Dead() : _real.Remove(path);
    }
    std::error_code Copy(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return _dead ? Dead() : _real.Copy(from, to);
    }

    // The process died at an injected failure.
    bool Crashed() const { return _dead; }

private:
    std::error_code Fire(std::errc error) {
        if (faults.Crash) _dead = true;
        return std::make_error_code(error);
    }
    static std::error_code Dead() { return std::make_error_code(std::errc::io_error); }

    PosixFileSystem _real;
    bool _dead = false;
};

}  // namespace engine::testing
