#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/IFileSystem.h"
#include "game/core/ConfigsManager.h"
#include "game/core/GameEnvironment.h"
#include "game/persistence/GameSaveDto.h"
#include "game/persistence/FileManager.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/ICompletedTutorialListProvider.h"
#include "game/persistence/ICurrentGameEnvironmentProvider.h"
#include "game/persistence/IInfoMessagePresenter.h"
#include "game/persistence/PlayerInfoSaveEntryDtoV2.h"
#include "game/persistence/PlayerQuestInfo.h"
#include "game/persistence/SaveCommit.h"

namespace game {

// Reads the save file at game start, brings it up to the current layout, keeps
// the one live record and writes it back after every contributor has filled in
// its part. The services it needs from higher modules (the current world, the
// tutorial order, quest activation) come in through small interfaces.
class SaveManager {
public:
    static constexpr int SaveDataVersion = 19;
    static constexpr std::string_view SaveFileLocalFolderName = "DragonsSaveFiles";
    static constexpr std::string_view SaveFileName = "SaveFile.bin";
    static constexpr std::string_view NewerSaveMessage =
        "This save belongs to a newer version of the game. You can play now, but nothing from this session will be "
        "kept. Update the game to go on with your save.";

    // QuestsManager::AddQuestsToActive in the game; quests live above this module.
    using AddQuestsToActiveFunction =
        std::function<void(std::vector<PlayerQuestInfo>&, std::span<const QuestInfoEntryDto>)>;

    SaveManager(const ConfigsManager& configsManager, const ICurrentGameEnvironmentProvider& assetBundlesManager,
                const ICompletedTutorialListProvider& tutorialManager, AddQuestsToActiveFunction addQuestsToActive,
                const engine::Clock& clock, engine::IFileSystem& fileSystem,
                std::filesystem::path persistentDataPath, IInfoMessagePresenter* infoMessages = nullptr);

    // Raised by SaveNow with the live record; each contributor writes its part.
    engine::Event<GameSaveDtoV2&> OnNeedToSave;
    // A world's progress was reset (the event world), or every world's (none: the save was deleted);
    // what others keep beside the save for that progress goes with it.
    engine::Event<std::optional<GameEnvironment>> OnProgressCleared;
    // Raised by SaveNow once the record is stamped, before anything is written: files kept beside the save for
    // the same progress join the commit here (see SaveCommit).
    engine::Event<SaveCommit&> OnCommit;

    // Reads and migrates the file field by field, makes sure every world the
    // loaders may ask for has exactly one entry, runs the callback, then adds
    // the event world's entry if missing. Nothing the player had is lost:
    // - a value that cannot be read leaves only its own field empty, and the
    //   file as it was is copied aside before the first save replaces it;
    // - a file that is not a JSON object with a readable version is moved
    //   aside and a default save takes its place;
    // - a file from a newer build stays where it is, untouched: this session
    //   plays a default save that is never written, and the player is told.
    void LoadNow(const std::function<void(GameSaveDtoV2&)>& saveFileLoadedCallback);
    // True when the file was written; writing in the background, when the
    // write was handed to the worker (its failure is logged there, and the
    // next SaveNow or WaitForWrites answers false).
    bool SaveNow();

    // The files of a save are written off the caller's thread: the frame
    // pays for filling in and copying the record, the worker for the JSON and
    // the fsyncs. Each save waits for the one before it; so does the end of
    // this manager, so that the quit save is on disk before the process ends.
    void WriteInBackground(bool inBackground) { _writeInBackground = inBackground; }
    // Waits for the write in flight; false when it failed.
    bool WaitForWrites();
    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    GameEnvironment GetCurrentGameEnvironment() const;
    // The first entry of the current world; null (with an error) when the save has none.
    PlayerInfoSaveEntryDtoV2* GetCurrentGameEnvironmentDtoFromSaveFile(GameSaveDtoV2& saveFile) const;
    // The live record; null before LoadNow. Entries keep their addresses while
    // the load appends the event world's entry.
    GameSaveDtoV2* GetLatestSaveFile();
    // The SaveTime of the save the folder holds: the one loaded, then each one written. None while it holds none.
    const std::optional<engine::DateTimeOffset>& SaveTimeOnDisk() const { return _saveTimeOnDisk; }

    void ResetProgressOnEvent();
    void ClearSaveFile();

    GameSaveDtoV2 GenerateDefaultSaveFileV2() const;
    PlayerInfoSaveEntryDtoV2 GenerateDefaultGameEnvironmentSaveEntryDtoV2(GameEnvironment gameEnvironment) const;
    GameSaveDto GenerateDefaultSaveFileV1() const;
    std::string GetSaveFilePath() const;

private:
    std::optional<GameSaveDtoV2> ReadSaveFile();
    void KeepOneEntryPerWorld(std::vector<PlayerInfoSaveEntryDtoV2>& entries) const;
    void KeepNewerSaveUntouched(int version);
    // Copies the file as it is before the first save replaces it. False when
    // the copy failed, so that the save must not go ahead.
    bool CopyAsideBeforeFirstSave();
    void AddMissingWorldEntries(std::vector<PlayerInfoSaveEntryDtoV2>& entries) const;
    std::optional<GameSaveDtoV2> Migrate(int version, const nlohmann::ordered_json& document);
    GameSaveDtoV2 ConvertToV2(const GameSaveDto& saveV1) const;
    std::optional<GameSaveDtoV2> ReadV2(const nlohmann::ordered_json& document) const;
    std::vector<QuestInfoEntryDto> QuestsUnlockedAtLevel(int level) const;
    void AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests, int level) const;
    std::vector<BigInt> ConfiguredPrices() const;
    // Moves a file the game cannot use out of the way, under a name that says
    // why and when, so that the next save does not destroy it.
    std::optional<std::filesystem::path> KeepAside(std::string_view reason);
    std::filesystem::path FreeAsideName(std::string_view reason) const;
    void KeepAsideUnreadable();

    const ConfigsManager& _configsManager;
    const ICurrentGameEnvironmentProvider& _assetBundlesManager;
    const ICompletedTutorialListProvider& _tutorialManager;
    AddQuestsToActiveFunction _addQuestsToActive;
    const engine::Clock& _clock;
    FileManager _fileManager;
    std::filesystem::path _persistentDataPath;
    IInfoMessagePresenter* _infoMessages;
    std::optional<GameSaveDtoV2> _lastSaveFileDto;
    // Writes the commit's files, then the record; on the worker or the caller's thread.
    bool WriteCommit(const SaveCommit& commit, const GameSaveDtoV2& record) const;

    std::optional<engine::DateTimeOffset> _saveTimeOnDisk;
    bool _writeInBackground = false;
    // The write on the worker and the stamp it writes.
    std::future<bool> _write;
    engine::DateTimeOffset _writing;
    bool _doNotSaveProgress = false;
    // Some values of the loaded file could not be read: it is copied aside before it is replaced.
    bool _copyAsideBeforeSave = false;
};

}  // namespace game
