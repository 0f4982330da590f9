#pragma once
#include <filesystem>
#include <string_view>

#include "engine/platform/MemoryNotifications.h"

namespace engine {

class IFileSystem;
class Paths;

// The desktop's notification service: the channels and the scheduled
// notifications kept in "notifications.json" in the data folder, rewritten
// atomically after every change. A damaged file is logged, kept aside as
// "<name>.unreadable" and the store starts empty.
class FileNotifications final : public MemoryNotifications {
public:
    static constexpr std::string_view FileName = "notifications.json";

    // Rewrites go through `fileSystem`.
    FileNotifications(const Paths& paths, const Clock& clock, IFileSystem& fileSystem);
    FileNotifications(std::filesystem::path file, const Clock& clock, IFileSystem& fileSystem);

    const std::filesystem::path& File() const { return _file; }

protected:
    void Changed() override;

private:
    void Load();

    std::filesystem::path _file;
    IFileSystem& _fileSystem;
};

}  // namespace engine
