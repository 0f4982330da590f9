#pragma once

#include <physfs.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Reads a zip archive from memory through PhysFS, the same library the game mounts
// bundles with, so a test that reads an archive proves the game can read it too.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string bytes, const std::string& mountPoint)
        : _bytes(std::make_shared<std::string>(std::move(bytes))), _mountPoint(mountPoint) {
        if (!PHYSFS_isInit()) PHYSFS_init(nullptr);
        _mounted = PHYSFS_mountMemory(_bytes->data(), _bytes->size(), nullptr, (mountPoint + ".zip").c_str(),
                                      mountPoint.c_str(), 1) != 0;
    }
    ~ArchiveReader() {
        if (_mounted && !PHYSFS_unmount((_mountPoint + ".zip").c_str()))
            fprintf(stderr, "unmount failed: %s\n", PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    bool Mounted() const { return _mounted; }

    std::optional<std::string> Read(const std::string& path) const {
        PHYSFS_File* f = PHYSFS_openRead((_mountPoint + "/" + path).c_str());
        if (!f) return std::nullopt;
        std::string out(static_cast<size_t>(PHYSFS_fileLength(f)), '\0');
        const auto got = PHYSFS_readBytes(f, out.data(), out.size());
        PHYSFS_close(f);
        if (got != static_cast<PHYSFS_sint64>(out.size())) return std::nullopt;
        return out;
    }

private:
    std::shared_ptr<std::string> _bytes;
    std::string _mountPoint;
    bool _mounted = false;
};
