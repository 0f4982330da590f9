#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "game/board/QueuedLootBox.h"
#include "game/core/GameEnvironment.h"
#include "game/persistence/FileManager.h"

namespace engine {
class Clock;
class IFileSystem;
}  // namespace engine

namespace game {

// What the board owes the player beyond the save file, kept beside it in the
// save folder: the loot boxes waiting for a free cell, and creatures that
// were paid for while the free-upgrade offer was open. Each world has its own
// entry. The save file itself keeps its layout.
//
// The file is written with every save as part of one commit (SaveCommit): it
// holds what was owed at the save on disk and what is owed at the save being
// written, each under that save's SaveTime, and a loader takes the one of the
// save it found. A damaged file is set aside under a stamped name and read as
// empty.
class BoardSideFile {
public:
    static constexpr std::string_view FileName = "BoardQueue.json";

    struct WorldEntry {
        std::vector<QueuedLootBox> LootBoxes;
        // Levels of creatures bought while the upgrade offer was open.
        std::vector<int> PendingPurchases;
        bool Empty() const { return LootBoxes.empty() && PendingPurchases.empty(); }
        bool operator==(const WorldEntry&) const = default;
    };

    // Without a file system the device's own is used; without a clock a set-aside copy has no time in its name.
    BoardSideFile(std::filesystem::path saveFolder, engine::IFileSystem* fileSystem, const engine::Clock* clock);
    ~BoardSideFile();

    // What the world is owed at the save stamped `saveOnDisk` (none: no save on disk, nothing owed).
    WorldEntry Read(GameEnvironment world, const std::optional<engine::DateTimeOffset>& saveOnDisk);
    // The file's text for the save stamped `saveTime` about to replace the one stamped `saveOnDisk`, with this
    // world's entry replaced; none when no file is needed (nothing owed, nothing on file).
    std::optional<std::string> Stage(GameEnvironment world, const WorldEntry& entry,
                                     const engine::DateTimeOffset& saveTime,
                                     const std::optional<engine::DateTimeOffset>& saveOnDisk);
    // Forgets one world (its progress was reset; the next save writes it) or all (the save was deleted; the file goes).
    void Clear(std::optional<GameEnvironment> world);
    const std::filesystem::path& Path() const { return _path; }

private:
    using Worlds = std::map<std::string, WorldEntry>;
    struct Commit {
        // None for a file of the first layout, which knew no stamps: it belongs to whatever save is on disk.
        std::optional<engine::DateTimeOffset> SaveTime;
        Worlds Entries;
    };

    void Load();
    const Commit* CommitOf(const std::optional<engine::DateTimeOffset>& saveTime) const;
    void SetAside(const std::string& why);

    std::filesystem::path _path;
    std::unique_ptr<engine::IFileSystem> _ownFileSystem;
    FileManager _files;
    const engine::Clock* _clock;
    bool _loaded = false;
    // The file (or its temporary copy) is there, or is about to be written.
    bool _fileOnDisk = false;
    std::vector<Commit> _commits;
    // Worlds whose progress was reset since the last commit.
    std::set<std::string> _forgotten;
};

}  // namespace game
