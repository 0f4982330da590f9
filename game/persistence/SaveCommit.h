#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTimeOffset.h"

namespace game {

// What one save writes besides the save file: the files kept beside it for
// the same progress (the board's waiting boxes). They are written first, each
// atomically, and the save last. Whoever reads such a file takes the part
// written for the SaveTime of the save it finds, and each file holds the part
// of the save on disk as well as the new one; a kill between the writes thus
// leaves the old pair or the new pair, never one file of each.
struct SaveCommit {
    struct File {
        std::filesystem::path Path;
        std::string Text;
    };

    // The stamp of the save being written; never equal to OnDisk.
    engine::DateTimeOffset SaveTime;
    // The stamp of the save the folder holds now; none while it holds none of this game's.
    std::optional<engine::DateTimeOffset> OnDisk;
    std::vector<File> Files;
};

}  // namespace game
