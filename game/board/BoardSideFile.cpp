/*
 * Keeps the board's debts per world in a JSON file beside the save, keyed by the save's time
 * stamp. Load parses the file once, on the first Read or Stage, into _commits; CommitOf then picks
 * the commit of a given save. Read returns one world's entry from it, while Stage builds the next
 * commit on top of it and hands back the text for the caller to write. Clear either notes a world
 * for the next Stage to drop or removes the file and everything held in memory. A file that is not
 * in a known shape goes through SetAside and counts as empty.
 */
#include "game/board/BoardSideFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/JsonNumber.h"
#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "game/persistence/FileManager.h"

namespace game {

namespace {

using Json = nlohmann::json;
using Kind = engine::IFileSystem::EntryKind;
// Written to the file as "Version", but Load does not read it: it tells the layouts apart by
// whether "Commits" or a top-level "Worlds" is present.
constexpr int Layout = 2;

// The name of a world in the file and in _forgotten. It is the enum's JSON string if it has one,
// otherwise its number in decimal, so changing either orphans the entries already on disk.
std::string Key(GameEnvironment world) {
    const Json name = world;
    return name.is_string() ? name.get<std::string>() : std::to_string(static_cast<int>(world));
}

// Checked before a number from the file is cast to LootBoxTier.
bool ValidTier(int tier) { return tier >= 0 && tier <= 3; }

// Fills `own` only when no file system was given. _ownFileSystem must stay declared before _files
// in the class, because this writes to it while _files is being initialised.
engine::IFileSystem& Chosen(engine::IFileSystem* given, std::unique_ptr<engine::IFileSystem>& own) {
    if (given) return *given;
    own = std::make_unique<engine::PosixFileSystem>();
    return *own;
}

// Levels come back whatever their size (the board brings them into its configured levels); a value that is no
// whole number at all is no level, and its element is dropped.
BoardSideFile::WorldEntry ReadWorld(const Json& value) {
    BoardSideFile::WorldEntry entry;
    if (const auto boxes = value.find("LootBoxes"); boxes != value.end() && boxes->is_array()) {
        for (const auto& box : *boxes) {
            if (!box.is_object() || !box.contains("Level")) continue;
            const auto level = engine::JsonNumber::ToSaturatedInt(box["Level"]);
            // A box without a tier counts as tier 1: {"Level": 5} is read as level 5, tier 1,
            // while {"Level": 5, "Tier": 7} is dropped by the check below.
            const auto tier = box.contains("Tier") ? engine::JsonNumber::ToInt(box["Tier"]) : std::optional<int>(1);
            if (!level || !tier || !ValidTier(*tier)) continue;
            entry.LootBoxes.push_back({*level, static_cast<LootBoxTier>(*tier)});
        }
    }
    if (const auto pending = value.find("PendingPurchases"); pending != value.end() && pending->is_array()) {
        for (const auto& level : *pending) {
            if (const auto read = engine::JsonNumber::ToSaturatedInt(level)) entry.PendingPurchases.push_back(*read);
        }
    }
    return entry;
}

Json WriteWorld(const BoardSideFile::WorldEntry& entry) {
    // Starting from an explicit array makes an empty queue come out as [] and not as null.
    Json boxes = Json::array();
    for (const auto& box : entry.LootBoxes) boxes.push_back({{"Level", box.Level}, {"Tier", static_cast<int>(box.Tier)}});
    return {{"LootBoxes", boxes}, {"PendingPurchases", entry.PendingPurchases}};
}

}  // namespace

BoardSideFile::BoardSideFile(std::filesystem::path saveFolder, engine::IFileSystem* fileSystem,
                             const engine::Clock* clock)
    : _path(std::move(saveFolder) / FileName), _files(Chosen(fileSystem, _ownFileSystem)), _clock(clock) {}

// Defined here because the header only forward-declares IFileSystem, and the unique_ptr needs the
// whole type to delete it.
BoardSideFile::~BoardSideFile() = default;

void BoardSideFile::Load() {
    if (_loaded) return;
    // Set before anything can fail, so a damaged file is examined and set aside once, not on each
    // call.
    _loaded = true;
    auto& fileSystem = _files.FileSystem();
    std::error_code ec;
    // Only a clear "missing" for both the file and its temporary copy counts as no file. If the
    // check itself fails, the file is assumed to be there.
    if (fileSystem.Kind(_path, ec) == Kind::Missing && !ec &&
        fileSystem.Kind(FileManager::TemporaryPathFor(_path), ec) == Kind::Missing && !ec)
        return;
    // Holds even if the content turns out to be useless: Stage must then write a new file although
    // nothing is owed.
    _fileOnDisk = true;
    const auto text = _files.LoadFileAsString(_path);
    if (!text || text->empty()) return;
    // With exceptions switched off, broken JSON gives a discarded value, which is not an object
    // and so fails the next check.
    const auto doc = Json::parse(*text, nullptr, false);
    if (!doc.is_object()) return SetAside("it is not a JSON object");

    // The pointers lead into `doc`, so they are good only until this method returns.
    std::vector<std::pair<std::optional<engine::DateTimeOffset>, const Json*>> parts;
    if (const auto commits = doc.find("Commits"); commits != doc.end() && commits->is_array()) {
        for (const auto& commit : *commits) {
            if (!commit.is_object()) continue;
            const auto stamp = commit.find("SaveTime");
            const auto time = stamp != commit.end() && stamp->is_string()
                                  ? engine::DateTimeOffset::ParseIso(stamp->get<std::string>())
                                  : std::nullopt;
            const auto worlds = commit.find("Worlds");
            // A commit whose save cannot be named belongs to no save.
            if (time && worlds != commit.end() && worlds->is_object()) parts.emplace_back(time, &*worlds);
        }
    } else if (const auto worlds = doc.find("Worlds"); worlds != doc.end() && worlds->is_object()) {
        // First layout: a single set of worlds without a stamp, which CommitOf offers to whichever
        // save is on disk.
        parts.emplace_back(std::nullopt, &*worlds);
    } else {
        return SetAside("it holds no commits");
    }
    for (const auto& [time, worlds] : parts) {
        Commit commit{time, {}};
        for (const auto& [name, value] : worlds->items()) {
            if (!value.is_object()) continue;
            auto entry = ReadWorld(value);
            if (!entry.Empty()) commit.Entries[name] = std::move(entry);
        }
        // Added even when no entry survived, so that a save at which nothing was owed is still
        // found by its stamp.
        _commits.push_back(std::move(commit));
    }
}

// An exact stamp wins over the unstamped commit, since Stage can leave both side by side. The
// pointer leads into _commits and dies when that vector is replaced.
const BoardSideFile::Commit* BoardSideFile::CommitOf(const std::optional<engine::DateTimeOffset>& saveTime) const {
    if (!saveTime) return nullptr;
    const auto exact = std::find_if(_commits.begin(), _commits.end(),
                                    [&](const Commit& c) { return c.SaveTime && *c.SaveTime == *saveTime; });
    if (exact != _commits.end()) return &*exact;
    const auto legacy = std::find_if(_commits.begin(), _commits.end(), [](const Commit& c) { return !c.SaveTime; });
    return legacy != _commits.end() ? &*legacy : nullptr;
}

BoardSideFile::WorldEntry BoardSideFile::Read(GameEnvironment world,
                                              const std::optional<engine::DateTimeOffset>& saveOnDisk) {
    Load();
    const Commit* commit = CommitOf(saveOnDisk);
    if (!commit) return {};
    const auto it = commit->Entries.find(Key(world));
    return it == commit->Entries.end() ? WorldEntry{} : it->second;
}

std::optional<std::string> BoardSideFile::Stage(GameEnvironment world, const WorldEntry& entry,
                                                const engine::DateTimeOffset& saveTime,
                                                const std::optional<engine::DateTimeOffset>& saveOnDisk) {
    Load();
    const Commit* base = CommitOf(saveOnDisk);
    // Starts from a copy of what was owed at the save on disk, so the worlds not being saved now
    // are carried over.
    Commit next{saveTime, base ? base->Entries : Worlds{}};
    // Forgotten worlds go first; a world that was reset and is now saved again keeps its new
    // entry.
    for (const auto& forgotten : _forgotten) next.Entries.erase(forgotten);
    if (entry.Empty()) next.Entries.erase(Key(world));
    else next.Entries[Key(world)] = entry;
    const bool baseOwes = base && !base->Entries.empty();
    // Nothing owed before or after, and no file that could say otherwise.
    if (!_fileOnDisk && !baseOwes && next.Entries.empty()) return std::nullopt;

    std::vector<Commit> kept;
    // The old commit stays unchanged in case the new save never replaces the one on disk. With
    // save B on disk and C being written, the file holds B and C, and an older A drops out.
    if (baseOwes) kept.push_back(*base);
    kept.push_back(std::move(next));
    // `base` points into the old vector and must not be used after this.
    _commits = std::move(kept);
    _forgotten.clear();
    _fileOnDisk = true;

    Json commits = Json::array();
    for (const Commit& commit : _commits) {
        Json worlds = Json::object();
        for (const auto& [name, owed] : commit.Entries) worlds[name] = WriteWorld(owed);
        commits.push_back({{"SaveTime", commit.SaveTime ? Json(commit.SaveTime->ToIsoString()) : Json()},
                           {"Worlds", std::move(worlds)}});
    }
    return Json{{"Version", Layout}, {"Commits", std::move(commits)}}.dump();
}

void BoardSideFile::Clear(std::optional<GameEnvironment> world) {
    if (world) {
        // Only noted here: the commit of the save on disk stays as it is, and the next Stage
        // leaves the world out of the new one.
        _forgotten.insert(Key(*world));
        return;
    }
    auto& fileSystem = _files.FileSystem();
    fileSystem.Remove(_path);
    // The temporary copy has to go too, because Load takes either of the two as a sign that a file
    // exists.
    fileSystem.Remove(FileManager::TemporaryPathFor(_path));
    _commits.clear();
    _forgotten.clear();
    // Nothing is left to read, so a later Read or Stage starts from empty memory without going to
    // the disk.
    _loaded = true;
    _fileOnDisk = false;
}

void BoardSideFile::SetAside(const std::string& why) {
    // Each damaged file keeps its own copy: a second one must not replace the first.
    const std::string stamp = _clock ? "-" + _clock->UtcNow().Format("yyyyMMdd'T'HHmmss'Z'") : std::string();
    auto& fileSystem = _files.FileSystem();
    std::filesystem::path aside = _path.string() + ".unreadable" + stamp;
    std::error_code ec;
    // Looks for a free name: without a clock the first copy ends in ".unreadable", the next in
    // ".unreadable-2", then ".unreadable-3".
    for (int copy = 2; fileSystem.Kind(aside, ec) != Kind::Missing && copy <= 1000; ++copy)
        aside = fmt::format("{}.unreadable{}-{}", _path.string(), stamp, copy);
    // If the move fails, the file stays where it is and the board still goes on with empty queues.
    if (const auto error = fileSystem.Rename(_path, aside)) {
        engine::Log::Error(fmt::format("The board's queue file {} cannot be read ({}) nor moved aside: {}.",
                                       _path.string(), why, error.message()));
        return;
    }
    engine::Log::Error(
        fmt::format("The board's queue file {} cannot be read ({}); moved to {}.", _path.string(), why, aside.string()));
}

}  // namespace game
