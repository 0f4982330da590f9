/*
 * Gives the parts of the player state one shared way to reach configuration, time, chance, the
 * current world and the scene. Construct stores the collaborators and logs the absent ones; the
 * forwarding calls then test their pointer each time and do nothing, or answer false, when it is
 * null. The lookups match a save entry by world and a creature row by level, and answer null when
 * nothing fits, so callers have to test the result.
 */
#include "game/economy/PlayerInfoServices.h"

#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "game/economy/IAudioPlayer.h"
#include "game/economy/IBoardService.h"
#include "game/economy/IMainScreen.h"
#include "game/economy/ITutorialState.h"

namespace game {

namespace {

// Bounds in seconds for the random wait in NextOfferTime: from three minutes up to five.
constexpr int OfferCooldownMinSeconds = 180;
constexpr int OfferCooldownMaxSecondsExclusive = 300;

}  // namespace

PlayerInfoServices::PlayerInfoServices(const ConfigsManager& configsManager, engine::Clock& clock,
                                       engine::Random& random, GameEnvironment currentGameEnvironment)
    : _configsManager(configsManager), _clock(clock), _random(random), _currentGameEnvironment(currentGameEnvironment) {}

void PlayerInfoServices::Construct(const PlayerInfoCollaborators& collaborators) {
    // The whole set is replaced, so a later call also drops a catalog given through
    // SetSkinsCatalog unless the new set carries it.
    _collaborators = collaborators;
    // The event bots and the skins catalog come with features still to be built: their absence is
    // expected and gets one quiet line, while a missing core part is a wiring fault worth a warning.
    struct Part {
        // Only compared with null, which lets pointers of unrelated types share one table.
        const void* part;
        const char* name;
        bool expectedLater;
    };
    const Part parts[] = {
        {collaborators.Board, "board", false},        {collaborators.MainScreen, "main screen", false},
        {collaborators.Audio, "audio player", false}, {collaborators.GameItemWindows, "creature windows", false},
        {collaborators.Tutorial, "tutorial", false},  {collaborators.EventBots, "event bots", true},
        {collaborators.Skins, "skins catalog", true},
    };
    // Names of the expected absences are gathered first so that they share one log line; with both
    // absent it reads "without the event bots and the skins catalog".
    std::vector<std::string> later;
    for (const auto& [part, name, expectedLater] : parts) {
        if (part) continue;
        if (expectedLater) {
            later.emplace_back(name);
        } else {
            engine::Log::Warning(
                fmt::format("PlayerInfoController is wired without the {0}; its calls are skipped.", name));
        }
    }
    if (!later.empty()) {
        engine::Log::Info(fmt::format("PlayerInfoController runs without the {0} for now; their calls are skipped.",
                                      fmt::join(later, " and the ")));
    }
}

std::string PlayerInfoServices::EnvironmentPrefix() const {
    switch (_currentGameEnvironment) {
        case GameEnvironment::Dragons: return "md_";
        case GameEnvironment::Monsters: return "mm_";
        case GameEnvironment::BabyDragons: return "bd_";
        // Any world without its own tag shares this one.
        default: return "na_";
    }
}

// The first entry of the current world wins. The pointer leads into the caller's save, so changes
// made through it change that save, and it must not be kept after the list grows or the save is
// gone.
PlayerInfoSaveEntryDtoV2* PlayerInfoServices::FindWorldEntry(GameSaveDtoV2& gameSaveDto) const {
    for (auto& entry : gameSaveDto.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        if (entry.GameEnvironment == _currentGameEnvironment) return &entry;
    }
    return nullptr;
}

const PlayerInfoSaveEntryDtoV2* PlayerInfoServices::FindWorldEntry(const GameSaveDtoV2& gameSaveDto) const {
    for (const auto& entry : gameSaveDto.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList) {
        if (entry.GameEnvironment == _currentGameEnvironment) return &entry;
    }
    return nullptr;
}

const GameItemDto* PlayerInfoServices::FindGameItemRow(int gameItemLevel) const {
    const auto& rows = _configsManager.GetGameItemsDto().GameItems;
    // Levels count from 1 and rows from 0, and a row is found by its position alone. With 40 rows,
    // level 1 reads rows[0] and level 40 reads rows[39], while 0 and 41 give null.
    if (gameItemLevel < 1 || gameItemLevel > static_cast<int>(rows.size())) return nullptr;
    return &rows[gameItemLevel - 1];
}

void PlayerInfoServices::ShowWarning(WarningMessages warning) const {
    if (_collaborators.MainScreen) _collaborators.MainScreen->ShowWarningMessage(warning, "");
}

void PlayerInfoServices::PlaySound(SoundId soundId) const {
    if (_collaborators.Audio) _collaborators.Audio->PlaySound(soundId);
}

void PlayerInfoServices::SpawnOnBoard(int level, LootBoxTier tier, bool addToQueueIfNoFreeSpace) const {
    if (_collaborators.Board) _collaborators.Board->SpawnNewGameItemByLevel(level, tier, addToQueueIfNoFreeSpace);
}

void PlayerInfoServices::RecordPendingPurchase(int level) const {
    if (_collaborators.Board) _collaborators.Board->RecordPendingPurchase(level);
}

void PlayerInfoServices::SettlePendingPurchase(int level) const {
    if (_collaborators.Board) _collaborators.Board->SettlePendingPurchase(level);
}

// An absent board counts as full.
bool PlayerInfoServices::BoardHasFreeSpace() const { return _collaborators.Board && _collaborators.Board->HasFreeSpace(); }

bool PlayerInfoServices::AllTutorialsFinished() const {
    return _collaborators.Tutorial && _collaborators.Tutorial->AllTutorialsFinished();
}

engine::DateTimeOffset PlayerInfoServices::NextOfferTime() const {
    // Each call draws a new wait, so the caller has to store the result to keep one fixed offer
    // time.
    return _clock.UtcNow().AddSeconds(_random.Range(OfferCooldownMinSeconds, OfferCooldownMaxSecondsExclusive));
}

}  // namespace game
