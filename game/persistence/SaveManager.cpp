#include "game/persistence/SaveManager.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/persistence/FileManager.h"

namespace game {

namespace fs = std::filesystem;
using engine::Log;
using Json = nlohmann::ordered_json;

namespace {

constexpr int DefaultStartMoney = 10000;
constexpr int DefaultFreeCells = 4;
// Used for new entries and also by the migration to version 7, so a change here affects old saves
// being upgraded as well.
constexpr int DefaultSpinAttempts = 3;
constexpr int DefaultSkinId = 1;

// Converts a whole JSON document to a record type. An exception during the conversion becomes a
// logged warning and an empty result, so callers test the optional and need no try block of their
// own.
template <class T>
std::optional<T> ReadRecord(const Json& document) {
    try {
        // Has to come before the conversion: ReadSaveFile looks at the problem count of this same
        // trail afterwards to decide whether the file needs a copy.
        savejson::ReadTrail::Current().Begin();
        return document.get<T>();
    } catch (const std::exception& e) {  // not only the library's: nothing from a file may escape into the game
        Log::Warning(fmt::format("Save file content could not be read: {}", e.what()));
        return std::nullopt;
    }
}

// Asks the raw JSON rather than the converted record whether a reward time was stored. A missing
// section, a section that is not an object, a missing key and a null all count as no time; a value
// that is present but malformed still counts as present.
bool HasDailyRewardTime(const Json& document) {
    auto daily = document.find("DailyRewardsSaveEntryDto");
    if (daily == document.end() || !daily->is_object()) return false;
    auto time = daily->find("NextDailyRewardAvailableTime");
    return time != daily->end() && !time->is_null();
}

// Indent -1 gives compact, single-line JSON. The replace handler puts a substitution character
// where a string holds invalid UTF-8; the library's default would throw there and abort the save.
std::string ToText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Advances the caller's version through the reference, which is what lets the next step in Migrate
// start from the right number. The log line needs the old value, so the assignment comes last.
void LogMigrationStep(int& version, int result) {
    Log::Info(fmt::format("Savefile migration from {} to {} complete.", version, result));
    version = result;
}

// The chosen skin is also listed as bought, for background and platform alike, so a new entry does
// not have a skin selected that the player does not own.
GameEnvironmentOptionsV2 DefaultSkins() {
    return GameEnvironmentOptionsV2{DefaultSkinId, {DefaultSkinId}, DefaultSkinId, {DefaultSkinId}};
}

}  // namespace

// The configs, world, tutorial and clock services are kept as references and the presenter as a
// raw pointer, so they must outlive this object. The presenter may be null and the quest function
// may be empty; both are tested before use.
SaveManager::SaveManager(const ConfigsManager& configsManager,
                         const ICurrentGameEnvironmentProvider& assetBundlesManager,
                         const ICompletedTutorialListProvider& tutorialManager,
                         AddQuestsToActiveFunction addQuestsToActive, const engine::Clock& clock,
                         engine::IFileSystem& fileSystem, std::filesystem::path persistentDataPath,
                         IInfoMessagePresenter* infoMessages)
    : _configsManager(configsManager),
      _assetBundlesManager(assetBundlesManager),
      _tutorialManager(tutorialManager),
      _addQuestsToActive(std::move(addQuestsToActive)),
      _clock(clock),
      _fileManager(fileSystem),
      _persistentDataPath(std::move(persistentDataPath)),
      _infoMessages(infoMessages) {}

void SaveManager::LoadNow(const std::function<void(GameSaveDtoV2&)>& saveFileLoadedCallback) {
    Log::Info("Savefile load started.");
    WaitForWrites();

    auto loaded = ReadSaveFile();
    _saveTimeOnDisk = loaded ? std::optional(loaded->SaveTime) : std::nullopt;
    _lastSaveFileDto = loaded ? std::move(*loaded) : GenerateDefaultSaveFileV2();
    auto& entries = _lastSaveFileDto->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    KeepOneEntryPerWorld(entries);
    AddMissingWorldEntries(entries);
    // Loaders may keep pointers into their world's entry; the event entry
    // appended below must not move it.
    entries.reserve(entries.size() + 1);

    if (saveFileLoadedCallback) saveFileLoadedCallback(*_lastSaveFileDto);

    const bool hasEventEntry = std::any_of(entries.begin(), entries.end(), [](const PlayerInfoSaveEntryDtoV2& e) {
        return e.GameEnvironment == GameEnvironment::DragonsEvent;
    });
    if (!hasEventEntry) {
        Log::Info("creating event save data");
        entries.push_back(GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::DragonsEvent));
    }

    Log::Info("Savefile load ended.");
}

void SaveManager::AddMissingWorldEntries(std::vector<PlayerInfoSaveEntryDtoV2>& entries) const {
    // Defaults and migration always hold the three worlds, so only a file that
    // lost an entry (edited, or written by a save that failed) lacks one. Its
    // loaders would find no record; a default entry for that world keeps the
    // rest of the file. The event world is added after the callback as usual,
    // unless it is the world being loaded right now.
    const auto current = GetCurrentGameEnvironment();
    // The current world may repeat one of the three fixed ones. The list is searched again on each
    // pass, so with Monsters current and missing, the second pass adds it and the fourth finds it
    // present.
    for (auto environment : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons, current}) {
        const bool present = std::any_of(entries.begin(), entries.end(), [&](const PlayerInfoSaveEntryDtoV2& e) {
            return e.GameEnvironment == environment;
        });
        if (present) continue;
        Log::Warning(fmt::format("Save file has no entry for the game environment {}. A default entry is added.",
                                 EnumName(environment)));
        entries.push_back(GenerateDefaultGameEnvironmentSaveEntryDtoV2(environment));
    }
}

std::optional<GameSaveDtoV2> SaveManager::ReadSaveFile() {
    const std::string path = GetSaveFilePath();
    auto& fileSystem = _fileManager.FileSystem();
    std::error_code ec;
    const bool existed = fileSystem.Kind(path, ec) != engine::IFileSystem::EntryKind::Missing;
    if (ec) {
        // Not "not found": the file may well be there (an I/O error, a link
        // that loops). Taken as missing, the next save would write a default
        // over it; it is moved aside like any save that cannot be read.
        Log::Warning(fmt::format("Save file could not be checked: {}", ec.message()));
        KeepAsideUnreadable();
        return std::nullopt;
    }
    // A write cut short may leave only a complete temporary file; the reader
    // recovers it, so the missing save is not the end of the player's progress.
    const bool recoverable =
        !existed && fileSystem.Kind(FileManager::TemporaryPathFor(path), ec) != engine::IFileSystem::EntryKind::Missing;
    if (!existed && !recoverable) {
        Log::Warning("Save file not found.");
        _fileManager.LoadFileAsString(path);  // logs the path that was looked for
        return std::nullopt;
    }

    auto text = _fileManager.LoadFileAsString(path);
    if (!existed && !text) {
        Log::Warning("Save file not found.");
        return std::nullopt;
    }
    if (text && text->empty()) return std::nullopt;  // nothing in it to keep

    Json document(Json::value_t::discarded);
    if (text && JsonSerializerVelk::IsNestedDeeperThan(*text, JsonSerializerVelk::MaxNesting)) {
        Log::Warning(fmt::format("Save file content could not be read: nested deeper than {} levels.",
                                 JsonSerializerVelk::MaxNesting));
    } else if (text) {
        const auto quoted = engine::JsonText::QuoteNumbersBeyondDouble(*text);
        for (const auto& number : quoted) {
            Log::Warning(fmt::format("Save file number {} is too large to be read; its value reads as empty.",
                                   engine::JsonText::Excerpt(number)));
        }
        if (!quoted.empty()) _copyAsideBeforeSave = true;
        document = Json::parse(*text, nullptr, false);
    }
    // The version decides how everything else is read, so it alone must be
    // readable for the file to be used at all.
    std::optional<int> version;
    if (!document.is_discarded() && document.is_object()) {
        const auto it = document.find("SaveDataVersion");
        if (it == document.end() || it->is_null()) {
            version = GameSaveVersionedDto{}.SaveDataVersion;
        } else {
            try {
                version = savejson::ReadInt(*it);
            } catch (const std::exception& e) {
                Log::Warning(fmt::format("Save file version could not be read: {}", e.what()));
            }
        }
    }
    if (!version) {
        KeepAsideUnreadable();
        return std::nullopt;
    }

    if (*version > SaveDataVersion) {
        KeepNewerSaveUntouched(*version);
        return std::nullopt;
    }
    auto save = *version == SaveDataVersion ? ReadV2(document) : Migrate(*version, document);
    // Counts the values the reads since ReadRecord began could not take.
    if (save && savejson::ReadTrail::Current().Problems() > 0) _copyAsideBeforeSave = true;
    if (*version == SaveDataVersion && !save) KeepAsideUnreadable();
    return save;
}

void SaveManager::KeepNewerSaveUntouched(int version) {
    // Moving it aside would not help: going back to the newer build, the
    // player would find a default save in its place. It stays as it is, and
    // nothing of this session is written over it.
    _doNotSaveProgress = true;
    Log::Error(fmt::format(
        "Save file version {} is newer than this build knows ({}). It is left as it is; this session plays a default "
        "save that is not written.",
        version, SaveDataVersion));
    // Without a presenter the log line above is the only notice.
    if (_infoMessages) _infoMessages->ShowInfoMessage(NewerSaveMessage);
}

void SaveManager::KeepOneEntryPerWorld(std::vector<PlayerInfoSaveEntryDtoV2>& entries) const {
    // The game plays the first entry of a world, so a second one would sit
    // unused while the first one might be the blank copy. Of two, the one with
    // more progress stays, where the first one stood.
    const auto progress = [](const PlayerInfoSaveEntryDtoV2& e) {
        return std::make_pair(e.MaxGameItemLevelReached, e.Money.value_or(BigInt(0)));
    };
    std::vector<PlayerInfoSaveEntryDtoV2> kept;
    kept.reserve(entries.size() + 1);
    // Builds a new list in order of first appearance. With three or more entries for a world, each
    // later one is compared with the survivor so far, so the best of them remains.
    for (auto& entry : entries) {
        auto same = std::find_if(kept.begin(), kept.end(), [&](const PlayerInfoSaveEntryDtoV2& k) {
            return k.GameEnvironment == entry.GameEnvironment;
        });
        if (same == kept.end()) {
            kept.push_back(std::move(entry));
            continue;
        }
        // The comparison is strict, so on a tie the earlier entry stays.
        const bool better = progress(entry) > progress(*same);
        // Refers to the losing entry without copying it. It must be logged before the assignment
        // below, which overwrites that entry when the later one wins.
        const auto& dropped = better ? *same : entry;
        Log::Warning(fmt::format("Save file has two entries for the game environment {}; the one with less progress is "
                                 "dropped: {}",
                                 EnumName(entry.GameEnvironment), ToText(Json(dropped))));
        if (better) *same = std::move(entry);
    }
    entries = std::move(kept);
}

// Climbs from the stored version to 19 in one pass; each step that runs raises v and so opens the
// next. Steps up to 14 edit the V1 record, step 15 converts it, and later steps edit the V2
// record. A file at 12 takes steps 13, 14, 15, 16, 17, 18 and 19. Steps are tied to the layout of
// their time, so their order must not change.
std::optional<GameSaveDtoV2> SaveManager::Migrate(int version, const Json& document) {
    int v = version;
    std::optional<GameSaveDto> saveV1;
    std::optional<GameSaveDtoV2> saveV2;

    auto couldNotLoad = [&](int resultVersion) {
        Log::Error(fmt::format("Could not load Save file while trying to update to version {}.", resultVersion));
        KeepAsideUnreadable();
    };
    // Reads the V1 record the first time a step needs it and keeps it, so the edits of earlier
    // steps survive. On failure the file has already been moved aside when this returns false, and
    // the step has only to return.
    auto needV1 = [&](int resultVersion) {
        if (!saveV1) saveV1 = ReadRecord<GameSaveDto>(document);
        if (!saveV1) couldNotLoad(resultVersion);
        return saveV1.has_value();
    };
    // After step 15 the converted record is already present, so the document is not read again.
    // Only files that start at version 15 or later are read as V2 here.
    auto needV2 = [&](int resultVersion) {
        if (!saveV2) saveV2 = ReadV2(document);
        if (!saveV2) couldNotLoad(resultVersion);
        return saveV2.has_value();
    };

    if (v < 6) {
        // Too old to migrate: a default save takes its place. The old file is
        // kept beside it rather than overwritten by the next save.
        if (auto kept = KeepAside(fmt::format("older-v{}", v))) {
            Log::Warning(fmt::format("Save file version {} is too old to migrate. It is kept as \"{}\".", v,
                                     kept->generic_string()));
        }
        saveV2 = GenerateDefaultSaveFileV2();
        // Sets v straight to 19, so the steps below are all skipped and the default save is
        // returned as it is.
        LogMigrationStep(v, SaveDataVersion);
    }
    if (v < 7) {
        if (!needV1(7)) return std::nullopt;
        // Replaces the list with three entries at the earliest time there is, which is past by any
        // clock reading, so no attempt is left waiting.
        saveV1->PlayerInfoSaveEntryDto.SpinAttemptsAvailabilityTimes.assign(DefaultSpinAttempts,
                                                                            engine::DateTimeOffset::MinValue());
        LogMigrationStep(v, 7);
    }
    if (v < 8) {
        if (!needV1(8)) return std::nullopt;
        auto& player = saveV1->PlayerInfoSaveEntryDto;
        // Offers the quests for every level up to the highest one reached, not just for that
        // level, so that a player far into the game gets the earlier ones too.
        AddQuestsToActive(player.QuestsProgress, player.MaxGameItemLevelReached);
        LogMigrationStep(v, 8);
    }
    if (v < 9) {
        if (!needV1(9)) return std::nullopt;
        saveV1->TutorialV2StepsList = _tutorialManager.GetCompletelyFinishedTutorialList();
        LogMigrationStep(v, 9);
    }
    if (v <= 9) {
        if (!needV1(10)) return std::nullopt;
        auto complete = _tutorialManager.GetCompletelyFinishedTutorialList();
        // Replaces a long stored list with the full finished one, but never with a shorter one.
        // Stored 12 against 15 finished gives 15; 10 stored stays, as the limit is more than 10;
        // 16 stored against 15 stays as well.
        if (saveV1->TutorialV2StepsList.size() > 10 && complete.size() >= saveV1->TutorialV2StepsList.size()) {
            saveV1->TutorialV2StepsList = std::move(complete);
        }
        LogMigrationStep(v, 10);
    }
    if (v < 13) {
        if (!needV1(13)) return std::nullopt;
        // Overwrites the whole list, whatever it held. Step 14 is gentler: it only appends worlds
        // that are absent, which matters for files already at 13.
        saveV1->PlayerCustomizationOptions.GameEnvironmentOptionsList =
            GenerateDefaultSaveFileV1().PlayerCustomizationOptions.GameEnvironmentOptionsList;
        LogMigrationStep(v, 13);
    }
    if (v < 14) {
        if (!needV1(14)) return std::nullopt;
        auto& list = saveV1->PlayerCustomizationOptions.GameEnvironmentOptionsList;
        // The loop runs over a member of the returned temporary. Binding to that member keeps the
        // whole temporary alive until the loop ends.
        for (const auto& defaults : GenerateDefaultSaveFileV1().PlayerCustomizationOptions.GameEnvironmentOptionsList) {
            const bool present = std::any_of(list.begin(), list.end(), [&](const GameEnvironmentOptions& o) {
                return o.GameEnvironment == defaults.GameEnvironment;
            });
            if (!present) list.push_back(defaults);
        }
        LogMigrationStep(v, 14);
    }
    if (v < 15) {
        if (!needV1(15)) return std::nullopt;
        saveV2 = ConvertToV2(*saveV1);
        LogMigrationStep(v, 15);
    }
    if (v < 16) {
        if (!needV2(16)) return std::nullopt;
        auto& entries = saveV2->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
        auto isBabyDragons = [](const PlayerInfoSaveEntryDtoV2& e) {
            return e.GameEnvironment == GameEnvironment::BabyDragons;
        };
        if (std::any_of(entries.begin(), entries.end(), isBabyDragons)) {
            Log::Error(
                "Trying to Update save file to version 16 by adding BabyDragons info but there is already entry for "
                "it. Not supposed to happen. Replace with default.");
            std::erase_if(entries, isBabyDragons);
        }
        entries.push_back(GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::BabyDragons));
        LogMigrationStep(v, 16);
    }
    if (v < 17) {
        if (!needV2(17)) return std::nullopt;
        // Entries gain a save time of their own here; the time of the whole save is the best value
        // available for them.
        for (auto& entry : saveV2->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) entry.SaveTime = saveV2->SaveTime;
        LogMigrationStep(v, 17);
    }
    if (v < 18) {
        if (!needV2(18)) return std::nullopt;
        saveV2->GlobalPlayerInfoSaveEntryDto.NotificationsStatuses.OpenedCrossPromoWindow = false;
        LogMigrationStep(v, 18);
    }
    if (v <= 18) {
        if (!needV2(19)) return std::nullopt;
        auto& statuses = saveV2->GlobalPlayerInfoSaveEntryDto.NotificationsStatuses;
        statuses.OpenedCrossPromoWindow = false;
        statuses.OpenedSkinsWindow = false;
        LogMigrationStep(v, 19);
    }
    // By now v is 19 on every path. This replaces the number read from the file, or the 15 that
    // ConvertToV2 wrote.
    if (saveV2) saveV2->SaveDataVersion = v;
    return saveV2;
}

// Lays the V1 values over a fresh default V2 save, so whatever is not assigned below keeps its
// default, such as the daily rewards and the progress of the other worlds. The single V1 progress
// record is split: account-wide values go to the global part, the rest to the Dragons entry.
GameSaveDtoV2 SaveManager::ConvertToV2(const GameSaveDto& saveV1) const {
    GameSaveDtoV2 save = GenerateDefaultSaveFileV2();
    const auto& player = saveV1.PlayerInfoSaveEntryDto;

    auto& global = save.GlobalPlayerInfoSaveEntryDto;
    global.HardCurrency = player.HardCurrency;
    global.MoneyEarnedAllTimeGlobal = player.MoneyEarnedAllTime;
    global.RateUsCompleted = player.RateUsCompleted;
    global.NextPremiumDailyRewardAvailableTime = player.NextPremiumDailyRewardAvailableTime;
    global.NotificationsStatuses = player.NotificationsStatuses;

    auto& entries = global.PlayerInfoSaveEntrysList;
    // The returned pointers stay valid because the list does not change in size during the
    // conversion.
    auto entryOf = [&](GameEnvironment environment) -> PlayerInfoSaveEntryDtoV2* {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == environment; });
        return it == entries.end() ? nullptr : &*it;
    };

    if (auto* dragons = entryOf(GameEnvironment::Dragons)) {
        dragons->Money = player.Money;
        dragons->Level = player.Level;
        dragons->Experience = player.Experience;
        dragons->MaxGameItemLevelReached = player.MaxGameItemLevelReached;
        // Goes to two places: the global total above and this world's own total both start from
        // the same V1 figure.
        dragons->MoneyEarnedAllTime = player.MoneyEarnedAllTime;
        dragons->Tier2Currency = player.Tier2Currency;
        dragons->Income = player.Income;
        dragons->IncomeUpgradeLevel = player.IncomeUpgradeLevel;
        dragons->ShopDiscountUpgradeLevel = player.ShopDiscountUpgradeLevel;
        dragons->IncomeTimedBonusFinishTime = player.IncomeTimedBonusFinishTime;
        dragons->SpeedTimedBonusFinishTime = player.SpeedTimedBonusFinishTime;
        dragons->TimeWhenGameItemForAdsAvailable = player.TimeWhenGameItemForAdsAvailable;
        dragons->TimeWhenGameItemUpgradeAvailable = player.TimeWhenGameItemUpgradeAvailable;
        dragons->CurrentGameItemsPrices = player.CurrentGameItemsPrices;
        dragons->SpinAttemptsAvailabilityTimes = player.SpinAttemptsAvailabilityTimes;
        dragons->QuestsProgress = player.QuestsProgress;
        dragons->PlatformInfoDtos = saveV1.PlatformInfoDtos;
    }

    for (const auto& options : saveV1.PlayerCustomizationOptions.GameEnvironmentOptionsList) {
        auto* entry = entryOf(options.GameEnvironment);
        if (!entry) {
            Log::Error(fmt::format("Could not find options in savefile for the environment {}.",
                                   EnumName(options.GameEnvironment)));
            // Options for a world without an entry are dropped, and the conversion goes on with
            // the rest.
            continue;
        }
        if (!entry->GameEnvironmentOptions) entry->GameEnvironmentOptions.emplace();
        entry->GameEnvironmentOptions->BackgroundSkinsBought = options.BackgroundSkinsBought;
        entry->GameEnvironmentOptions->BackgroundSkinId = options.BackgroundSkinId;
        entry->GameEnvironmentOptions->PlatformSkinsBought = options.PlatformSkinsBought;
        entry->GameEnvironmentOptions->PlatformSkinId = options.PlatformSkinId;
    }

    save.TutorialV2StepsList = saveV1.TutorialV2StepsList;
    save.OptionsSaveEntryDto = saveV1.OptionsSaveEntryDto;
    save.SaveTime = saveV1.SaveTime;
    // Says 15 and not the current version, because the result has only that step's layout. The
    // default save it was built from carried 19.
    save.SaveDataVersion = 15;
    return save;
}

// On failure this only returns empty; moving the file aside is left to the caller, either
// ReadSaveFile or needV2 in Migrate.
std::optional<GameSaveDtoV2> SaveManager::ReadV2(const Json& document) const {
    auto save = ReadRecord<GameSaveDtoV2>(document);
    // An empty daily-rewards record is due at its creation, in local time.
    if (save && !HasDailyRewardTime(document)) save->DailyRewardsSaveEntryDto.NextDailyRewardAvailableTime = _clock.LocalNow();
    return save;
}

bool SaveManager::SaveNow() {
    if (!_lastSaveFileDto) {
        Log::Error("Trying to save game before it loaded.");
        return false;
    }
    // One write at a time, and this one's commit must know what is on disk.
    const bool previousWritten = WaitForWrites();
    OnNeedToSave.Raise(*_lastSaveFileDto);

    auto now = _clock.UtcNow();
    // The stamp names this save's commit in the files kept beside it, so it
    // must differ from the one on disk even when the clock stands still.
    if (_saveTimeOnDisk && now == *_saveTimeOnDisk) now = now.AddTicks(1);
    _lastSaveFileDto->SaveTime = now;
    if (auto* entry = GetCurrentGameEnvironmentDtoFromSaveFile(*_lastSaveFileDto)) entry->SaveTime = now;
    _lastSaveFileDto->SaveDataVersion = SaveDataVersion;

    if (_doNotSaveProgress) return false;
    if (_copyAsideBeforeSave && !CopyAsideBeforeFirstSave()) return false;
    SaveCommit commit{now, _saveTimeOnDisk, {}};
    OnCommit.Raise(commit);
    if (!_writeInBackground) {
        if (!WriteCommit(commit, *_lastSaveFileDto)) return false;
        _saveTimeOnDisk = now;
        return true;
    }
    // The worker gets its own copy: the game goes on changing the live record.
    auto record = std::make_shared<const GameSaveDtoV2>(*_lastSaveFileDto);
    _writing = now;
    _write = std::async(std::launch::async,
                        [this, commit = std::move(commit), record] { return WriteCommit(commit, *record); });
    // A write that failed since the last call is reported at the first chance.
    return previousWritten;
}

bool SaveManager::WriteCommit(const SaveCommit& commit, const GameSaveDtoV2& record) const {
    const std::string path = GetSaveFilePath();
    // Beside-files first: until the save itself is replaced, they still hold the part of the save on disk.
    for (const auto& file : commit.Files) {
        if (!_fileManager.SafeWriteToFile(file.Text, file.Path)) {
            Log::Error(fmt::format("Could not write the save file \"{}\"; the previous save is kept.", path));
            return false;
        }
    }
    if (!_fileManager.SafeWriteToFile(ToText(Json(record)), path)) {
        Log::Error(fmt::format("Could not write the save file \"{}\"; the previous save is kept.", path));
        return false;
    }
    return true;
}

bool SaveManager::WaitForWrites() {
    if (!_write.valid()) return true;
    const bool written = _write.get();
    if (written) _saveTimeOnDisk = _writing;
    return written;
}

SaveManager::~SaveManager() { WaitForWrites(); }

GameEnvironment SaveManager::GetCurrentGameEnvironment() const { return _assetBundlesManager.CurrentGameEnvironment(); }

// The pointer leads into the entry list, so adding or removing entries can invalidate it.
PlayerInfoSaveEntryDtoV2* SaveManager::GetCurrentGameEnvironmentDtoFromSaveFile(GameSaveDtoV2& saveFile) const {
    const auto current = GetCurrentGameEnvironment();
    auto& entries = saveFile.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == current; });
    if (it == entries.end()) {
        Log::Error(fmt::format("Save file has no entry for the game environment {}.", EnumName(current)));
        return nullptr;
    }
    return &*it;
}

GameSaveDtoV2* SaveManager::GetLatestSaveFile() { return _lastSaveFileDto ? &*_lastSaveFileDto : nullptr; }

void SaveManager::ResetProgressOnEvent() {
    Log::Info("safeFile is:" + (_lastSaveFileDto ? ToText(Json(*_lastSaveFileDto)) : std::string()));
    if (!_lastSaveFileDto) return;

    auto& entries = _lastSaveFileDto->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
    auto isEvent = [](const PlayerInfoSaveEntryDtoV2& e) { return e.GameEnvironment == GameEnvironment::DragonsEvent; };
    auto it = std::find_if(entries.begin(), entries.end(), isEvent);
    Log::Info("sallowen progress is:" + (it != entries.end() ? ToText(Json(*it)) : std::string()));
    if (it == entries.end()) return;

    // The fresh entry takes the old one's place rather than going to the end:
    // erasing from the middle would shift the other worlds' entries under the
    // loaders that hold them. Usually the event entry is last, where both are
    // the same. A duplicate (damaged file) is reset too, so that no stale copy
    // is found first later.
    // Skins are bought with crystals, not earned in the event: they outlive its reset.
    auto fresh = GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment::DragonsEvent);
    if (it->GameEnvironmentOptions) fresh.GameEnvironmentOptions = it->GameEnvironmentOptions;
    for (; it != entries.end(); it = std::find_if(std::next(it), entries.end(), isEvent)) *it = fresh;
    OnProgressCleared.Raise(GameEnvironment::DragonsEvent);
    SaveNow();
    Log::Info("progress reseted");
}

void SaveManager::ClearSaveFile() {
    WaitForWrites();  // a write in flight would bring the file back
    const std::string path = GetSaveFilePath();
    auto& fileSystem = _fileManager.FileSystem();
    std::error_code ec;
    if (fileSystem.Kind(path, ec) == engine::IFileSystem::EntryKind::Missing) {
        Log::Warning("Save file not found.");
        return;
    }
    if (auto error = fileSystem.Remove(path)) {
        // Still there: later saves keep it up to date rather than leave it stale.
        Log::Error(fmt::format("Could not delete the save file \"{}\": {}", path, error.message()));
        return;
    }
    // A complete temporary file left by an interrupted write would otherwise be
    // recovered at the next start and bring the deleted progress back.
    fileSystem.Remove(FileManager::TemporaryPathFor(path));
    Log::Warning("SaveFile deleted.");
    _doNotSaveProgress = true;
    OnProgressCleared.Raise(std::nullopt);
}

// Serves both as the save for a new player and as the base for ConvertToV2. The event world is
// left out; LoadNow adds it.
GameSaveDtoV2 SaveManager::GenerateDefaultSaveFileV2() const {
    Log::Warning("Loading default SaveFile V2.");
    GameSaveDtoV2 save;
    save.SaveDataVersion = SaveDataVersion;
    save.SaveTime = _clock.UtcNow();
    for (auto environment : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons}) {
        save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.push_back(
            GenerateDefaultGameEnvironmentSaveEntryDtoV2(environment));
    }
    save.DailyRewardsSaveEntryDto.CurrentDayOfRewards = 0;
    save.DailyRewardsSaveEntryDto.NextDailyRewardAvailableTime = _clock.LocalNow();
    return save;
}

// The clock is read once, so the times set to now agree exactly. Bonuses that finish now are over
// as soon as the entry exists, while availability times at the minimum are already reached.
PlayerInfoSaveEntryDtoV2 SaveManager::GenerateDefaultGameEnvironmentSaveEntryDtoV2(
    GameEnvironment gameEnvironment) const {
    const auto now = _clock.UtcNow();
    const auto min = engine::DateTimeOffset::MinValue();
    PlayerInfoSaveEntryDtoV2 entry;
    entry.GameEnvironment = gameEnvironment;
    entry.Level = 1;
    entry.Experience = 0;
    entry.MaxGameItemLevelReached = 1;
    entry.Money = BigInt(DefaultStartMoney);
    entry.Tier2Currency = BigInt(0);
    entry.Income = BigInt(0);
    entry.IncomeUpgradeLevel = 0;
    entry.ShopDiscountUpgradeLevel = 0;
    entry.IncomeTimedBonusFinishTime = now;
    entry.SpeedTimedBonusFinishTime = now;
    entry.TimeWhenGameItemForAdsAvailable = min;
    entry.TimeWhenGameItemUpgradeAvailable = min;
    entry.FreeLuckySpinAvailabilityTime = min;
    // Prices are copied from the configs at this moment; the entry holds its own list from then
    // on.
    entry.CurrentGameItemsPrices = ConfiguredPrices();
    entry.SpinAttemptsAvailabilityTimes.assign(DefaultSpinAttempts, min);
    entry.LuckySpinsBought = 0;
    AddQuestsToActive(entry.QuestsProgress, 1);
    entry.GameEnvironmentOptions = DefaultSkins();
    entry.PlatformInfoDtos.assign(DefaultFreeCells, ParkingPlatformSaveEntryDto{});
    entry.SaveTime = now;
    return entry;
}

// Migrate takes only the customization list from this save, which covers Dragons and Monsters.
// BabyDragons joins in step 16, after the conversion to V2.
GameSaveDto SaveManager::GenerateDefaultSaveFileV1() const {
    Log::Warning("Loading default SaveFile V1.");
    const auto now = _clock.UtcNow();
    const auto min = engine::DateTimeOffset::MinValue();
    GameSaveDto save;
    save.SaveDataVersion = SaveDataVersion;
    auto& player = save.PlayerInfoSaveEntryDto;
    player.Level = 1;
    player.Experience = 0;
    player.MaxGameItemLevelReached = 1;
    player.Money = BigInt(DefaultStartMoney);
    player.Tier2Currency = BigInt(0);
    player.HardCurrency = 0;
    player.Income = BigInt(0);
    player.IncomeTimedBonusFinishTime = now;
    player.SpeedTimedBonusFinishTime = now;
    player.TimeWhenGameItemForAdsAvailable = min;
    player.TimeWhenGameItemUpgradeAvailable = min;
    player.CurrentGameItemsPrices = ConfiguredPrices();
    player.SpinAttemptsAvailabilityTimes.assign(DefaultSpinAttempts, min);
    AddQuestsToActive(player.QuestsProgress, 1);
    save.PlatformInfoDtos.assign(DefaultFreeCells, ParkingPlatformSaveEntryDto{});
    for (auto environment : {GameEnvironment::Dragons, GameEnvironment::Monsters}) {
        save.PlayerCustomizationOptions.GameEnvironmentOptionsList.push_back(
            GameEnvironmentOptions{environment, DefaultSkinId, {DefaultSkinId}, DefaultSkinId, {DefaultSkinId}});
    }
    save.SaveTime = now;
    return save;
}

// Uses forward slashes throughout, where Windows would give backslashes. The name of the temporary
// file is derived from this same string, so reading, writing and deleting agree on it.
std::string SaveManager::GetSaveFilePath() const {
    std::string path = (_persistentDataPath / SaveFileLocalFolderName / SaveFileName).string();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The limit is inclusive: at level 5 a quest unlocked at 5 is returned and one unlocked at 6 is
// not.
std::vector<QuestInfoEntryDto> SaveManager::QuestsUnlockedAtLevel(int level) const {
    std::vector<QuestInfoEntryDto> unlocked;
    for (const auto& quest : _configsManager.GetBalanceConfigDto().QuestsInfo) {
        if (quest.UnlockedAtLevel <= level) unlocked.push_back(quest);
    }
    return unlocked;
}

// The unlocked quests are passed as a view of a temporary list that is gone after the call, so the
// function must copy what it wants to keep. With no function set, the active quests stay as they
// are.
void SaveManager::AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests, int level) const {
    if (_addQuestsToActive) _addQuestsToActive(activeQuests, QuestsUnlockedAtLevel(level));
}

// One price per configured item in config order, so an index in the result matches the same index
// in the item list.
std::vector<BigInt> SaveManager::ConfiguredPrices() const {
    std::vector<BigInt> prices;
    for (const auto& item : _configsManager.GetGameItemsDto().GameItems) prices.push_back(item.Price);
    return prices;
}

// No message for the failure case is needed here, as KeepAside logs it and blocks saving itself.
void SaveManager::KeepAsideUnreadable() {
    if (auto kept = KeepAside("unreadable")) {
        Log::Error(fmt::format("Save file is not readable. It is kept as \"{}\"; the game continues with a default save.",
                               kept->generic_string()));
    }
}

fs::path SaveManager::FreeAsideName(std::string_view reason) const {
    return _fileManager.FreeAsideName(GetSaveFilePath(), reason, _clock.UtcNow());
}

bool SaveManager::CopyAsideBeforeFirstSave() {
    const fs::path path = GetSaveFilePath();
    const fs::path kept = FreeAsideName("unreadable");
    // Written like a save, so that the copy is on disk before the file it
    // keeps is replaced.
    std::string original;
    // Copies the raw text instead of writing the record out again, because the values that could
    // not be read exist only in that text.
    const auto readError = _fileManager.FileSystem().ReadFile(path, original);
    if (readError || !_fileManager.SafeWriteToFile(original, kept)) {
        // The file on disk holds values this session could not read; writing
        // over it without a copy would lose them for good.
        Log::Error(fmt::format("Save file \"{}\" could not be copied aside; it is not replaced.", path.generic_string()));
        return false;
    }
    // Cleared only after a successful copy, so one copy is made for the loaded file and later
    // saves go straight to writing.
    _copyAsideBeforeSave = false;
    Log::Warning(fmt::format("Save file had values that could not be read. The file as it was is kept as \"{}\".",
                             kept.generic_string()));
    return true;
}

std::optional<fs::path> SaveManager::KeepAside(std::string_view reason) {
    const fs::path path = GetSaveFilePath();
    std::error_code error;
    if (auto kept = _fileManager.KeepAside(path, reason, _clock.UtcNow(), error)) return kept;
    // Without a copy the next save would destroy the only one: keep it by not saving.
    Log::Error(
        fmt::format("Save file \"{}\" could not be kept aside ({}); nothing is saved in this run so that it "
                    "stays as it is.",
                    path.generic_string(), error.message()));
    _doNotSaveProgress = true;
    return std::nullopt;
}

}  // namespace game
