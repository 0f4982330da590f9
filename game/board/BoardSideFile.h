#pragma once
#include <filesystem>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/board/QueuedLootBox.h"
#include "game/core/GameEnvironment.h"
#include "game/persistence/FileManager.h"

namespace engine {
class IFileSystem;
}

namespace game {

// What the board owes the player beyond the save file, kept beside it in the
// save folder: the loot boxes waiting for a free cell, and creatures that
// were paid for while the free-upgrade offer was open. Each world has its own
// entry. The save file itself keeps its layout; this file is written through
// the same durable write, and a damaged one is moved aside and read as empty.
class BoardSideFile {
public:
    static constexpr std::string_view FileName = "BoardQueue.json";

    struct WorldEntry {
        std::vector<QueuedLootBox> LootBoxes;
        // Levels of creatures bought while the upgrade offer was open.
        std::vector<int> PendingPurchases;
        bool Empty() const { return LootBoxes.empty() && PendingPurchases.empty(); }
    };

    // Without a file system the device's own is used.
    BoardSideFile(std::filesystem::path saveFolder, engine::IFileSystem* fileSystem);
    ~BoardSideFile();

    WorldEntry Read(GameEnvironment world) const;
    // Replaces the world's entry, keeping the others'. False when nothing was written.
    bool Write(GameEnvironment world, const WorldEntry& entry) const;
    // Forgets one world (its progress was reset) or all (the save was deleted).
    void Clear(std::optional<GameEnvironment> world) const;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::map<std::string, WorldEntry> ReadAll() const;
    bool WriteAll(const std::map<std::string, WorldEntry>& worlds) const;

    std::filesystem::path _path;
    std::unique_ptr<engine::IFileSystem> _ownFileSystem;
    FileManager _files;
};

}  // namespace game
