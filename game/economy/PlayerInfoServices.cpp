/*
 * Gives the parts of the player state one way to reach the configuration, the clock, the random
 * source and the scene. Construct stores the collaborators, and each forwarding call then tests
 * the pointer it needs, so a missing one only silences its feature. The yes-or-no queries lean the
 * same way: no board means no free space and no tutorial means not finished, which makes callers
 * hold back. The lookups hand out pointers into the save or the configuration rather than copies.
 */
#include "game/economy/PlayerInfoServices.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/economy/IAudioPlayer.h"
#include "game/economy/IBoardService.h"
#include "game/economy/IMainScreen.h"
#include "game/economy/ITutorialState.h"

namespace game {

namespace {

// With the upper bound left out, the wait between two offers runs from 180 to 299 seconds.
constexpr int OfferCooldownMinSeconds = 180;
constexpr int OfferCooldownMaxSecondsExclusive = 300;

}  // namespace

PlayerInfoServices::PlayerInfoServices(const ConfigsManager& configsManager, engine::Clock& clock,
                                       engine::Random& random, GameEnvironment currentGameEnvironment)
    : _configsManager(configsManager), _clock(clock), _random(random), _currentGameEnvironment(currentGameEnvironment) {}

void PlayerInfoServices::Construct(const PlayerInfoCollaborators& collaborators) {
    _collaborators = collaborators;
    const std::pair<const void*, const char*> parts[] = {
        {collaborators.Board, "board"},
        {collaborators.MainScreen, "main screen"},
        {collaborators.Audio, "audio player"},
        {collaborators.GameItemWindows, "creature windows"},
        {collaborators.Tutorial, "tutorial"},
        {collaborators.EventBots, "event bots"},
        {collaborators.Skins, "skins catalog"},
    };
    for (const auto& [part, name] : parts) {
        if (!part) {
            engine::Log::Warning(
                fmt::format("PlayerInfoController is wired without the {0}; its calls are skipped.", name));
        }
    }
}

std::string PlayerInfoServices::EnvironmentPrefix() const {
    switch (_currentGameEnvironment) {
        case GameEnvironment::Dragons: return "md_";
        case GameEnvironment::Monsters: return "mm_";
        case GameEnvironment::BabyDragons: return "bd_";
        // A world without a tag of its own still gets a prefix, so source strings keep the same
        // shape.
        default: return "na_";
    }
}

// The first entry of the current world wins. The pointer leads into the save passed in, so writing
// through it changes that save, and it must not be kept longer than the save lives.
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
    // Levels start at 1 and rows at 0: in a table of 40 rows, level 1 reads rows[0], level 40
    // reads rows[39], and 0 or 41 gives null. The row is found by position alone, so the table has
    // to be in level order without gaps.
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

// A missing board counts as a full one, so both creature purchases in PlayerPurchases refuse
// before they take any currency.
bool PlayerInfoServices::BoardHasFreeSpace() const { return _collaborators.Board && _collaborators.Board->HasFreeSpace(); }

bool PlayerInfoServices::AllTutorialsFinished() const {
    return _collaborators.Tutorial && _collaborators.Tutorial->AllTutorialsFinished();
}

engine::DateTimeOffset PlayerInfoServices::NextOfferTime() const {
    return _clock.UtcNow().AddSeconds(_random.Range(OfferCooldownMinSeconds, OfferCooldownMaxSecondsExclusive));
}

}  // namespace game
