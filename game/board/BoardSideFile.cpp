/*
 * Keeps each world's waiting loot boxes and pending purchases in one JSON document, keyed by
 * world. No state is cached: Read parses the whole file, and Write and Clear for one world parse
 * it, change that world's entry and write everything back. Damaged or missing data never throws
 * out of the parser; it reads as no entries, and single bad items are skipped while their
 * neighbours are kept.
 */
#include "game/board/BoardSideFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "game/persistence/FileManager.h"

namespace game {

namespace {

// Uses the world's JSON name when the enum converts to text, and its number in decimal otherwise.
// The result is the key on disk, so a change to that conversion would orphan entries already
// written.
std::string Key(GameEnvironment world) {
    const nlohmann::json name = world;
    return name.is_string() ? name.get<std::string>() : std::to_string(static_cast<int>(world));
}

bool ValidTier(int tier) { return tier >= 0 && tier <= 3; }

// Fills the owned pointer only when no file system is given. The constructor calls it while
// initialising _files, so _ownFileSystem must stay declared before _files; otherwise its own
// initialisation would come later and drop the object just made.
engine::IFileSystem& Chosen(engine::IFileSystem* given, std::unique_ptr<engine::IFileSystem>& own) {
    if (given) return *given;
    own = std::make_unique<engine::PosixFileSystem>();
    return *own;
}

}  // namespace

BoardSideFile::BoardSideFile(std::filesystem::path saveFolder, engine::IFileSystem* fileSystem)
    : _path(std::move(saveFolder) / FileName), _files(Chosen(fileSystem, _ownFileSystem)) {}

BoardSideFile::~BoardSideFile() = default;

std::map<std::string, BoardSideFile::WorldEntry> BoardSideFile::ReadAll() const {
    std::map<std::string, WorldEntry> worlds;
    std::error_code ec;
    // Neither file means that nothing was ever stored, which is no error. A temporary file alone,
    // as an interrupted write can leave, is reason enough to go on and load.
    if (!std::filesystem::exists(_path, ec) && !std::filesystem::exists(FileManager::TemporaryPathFor(_path), ec))
        return worlds;
    const auto text = _files.LoadFileAsString(_path);
    if (!text || text->empty()) return worlds;
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so takes the branch below.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("Worlds") || !doc["Worlds"].is_object()) {
        // Kept for a person to look at; the board starts without waiting boxes.
        const auto aside = _path.string() + ".unreadable";
        std::filesystem::rename(_path, aside, ec);
        engine::Log::Error(fmt::format("The board's queue file {} cannot be read; moved to {}.", _path.string(), aside));
        return worlds;
    }
    for (const auto& [name, value] : doc["Worlds"].items()) {
        if (!value.is_object()) continue;
        WorldEntry entry;
        if (value.contains("LootBoxes") && value["LootBoxes"].is_array()) {
            for (const auto& box : value["LootBoxes"]) {
                if (!box.is_object() || !box.contains("Level") || !box["Level"].is_number_integer()) continue;
                const int level = box["Level"].get<int>();
                // A box without a whole-number tier counts as tier 1, but one with a tier outside
                // 0 to 3, such as 7, is dropped.
                const int tier = box.contains("Tier") && box["Tier"].is_number_integer() ? box["Tier"].get<int>() : 1;
                if (level < 1 || !ValidTier(tier)) continue;
                entry.LootBoxes.push_back({level, static_cast<LootBoxTier>(tier)});
            }
        }
        if (value.contains("PendingPurchases") && value["PendingPurchases"].is_array()) {
            for (const auto& level : value["PendingPurchases"]) {
                if (level.is_number_integer() && level.get<int>() >= 1) entry.PendingPurchases.push_back(level.get<int>());
            }
        }
        worlds[name] = std::move(entry);
    }
    return worlds;
}

bool BoardSideFile::WriteAll(const std::map<std::string, WorldEntry>& worlds) const {
    nlohmann::json doc = {{"Version", 1}, {"Worlds", nlohmann::json::object()}};
    for (const auto& [name, entry] : worlds) {
        // Worlds that are owed nothing are left out, so they vanish from the file at the next
        // write.
        if (entry.Empty()) continue;
        nlohmann::json boxes = nlohmann::json::array();
        for (const auto& box : entry.LootBoxes) boxes.push_back({{"Level", box.Level}, {"Tier", static_cast<int>(box.Tier)}});
        doc["Worlds"][name] = {{"LootBoxes", boxes}, {"PendingPurchases", entry.PendingPurchases}};
    }
    return _files.SafeWriteToFile(doc.dump(), _path);
}

BoardSideFile::WorldEntry BoardSideFile::Read(GameEnvironment world) const {
    auto worlds = ReadAll();
    const auto it = worlds.find(Key(world));
    return it == worlds.end() ? WorldEntry{} : it->second;
}

bool BoardSideFile::Write(GameEnvironment world, const WorldEntry& entry) const {
    auto worlds = ReadAll();
    const auto it = worlds.find(Key(world));
    // Nothing owed and nothing on file: no file to write.
    if (entry.Empty() && (it == worlds.end() || it->second.Empty())) return true;
    // Only this world's entry changes; the others go back as they were read.
    worlds[Key(world)] = entry;
    return WriteAll(worlds);
}

void BoardSideFile::Clear(std::optional<GameEnvironment> world) const {
    std::error_code ec;
    if (!world) {
        std::filesystem::remove(_path, ec);
        // The temporary has to go too, because ReadAll takes a leftover one as a reason to load.
        std::filesystem::remove(FileManager::TemporaryPathFor(_path), ec);
        return;
    }
    auto worlds = ReadAll();
    // Writes only if the world had an entry, so clearing an unknown world leaves the disk
    // untouched.
    if (worlds.erase(Key(*world)) > 0) WriteAll(worlds);
}

}  // namespace game
