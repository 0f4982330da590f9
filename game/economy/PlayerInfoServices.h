#pragma once
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Random.h"
#include "game/core/ConfigsManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/LootBoxTier.h"
#include "game/core/SoundId.h"
#include "game/core/WarningMessages.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/persistence/GameSaveDtoV2.h"

namespace game {

// What every part of the player state shares: the configuration, the clock,
// the random source, the loaded world and the scene collaborators. A left-out
// collaborator turns its calls into no-ops here, so the parts never test for it.
class PlayerInfoServices {
public:
    PlayerInfoServices(const ConfigsManager& configsManager, engine::Clock& clock, engine::Random& random,
                       GameEnvironment currentGameEnvironment);

    // Logs one warning per collaborator left out: in a wired game each is a
    // silent feature (no sound, no window), easy to miss without the log.
    void Construct(const PlayerInfoCollaborators& collaborators);
    void SetSkinsCatalog(ISkinsCatalog* skins) { _collaborators.Skins = skins; }

    const ConfigsManager& Configs() const { return _configsManager; }
    const engine::Clock& Clock() const { return _clock; }
    GameEnvironment World() const { return _currentGameEnvironment; }
    // The world's short tag in analytics sources ("md_", ...).
    std::string EnvironmentPrefix() const;
    const PlayerInfoCollaborators& Collaborators() const { return _collaborators; }

    // The current world's entry in a save, or null.
    PlayerInfoSaveEntryDtoV2* FindWorldEntry(GameSaveDtoV2& gameSaveDto) const;
    const PlayerInfoSaveEntryDtoV2* FindWorldEntry(const GameSaveDtoV2& gameSaveDto) const;
    // The creature table's row for a level, or null outside the table.
    const GameItemDto* FindGameItemRow(int gameItemLevel) const;

    void ShowWarning(WarningMessages warning) const;
    void PlaySound(SoundId soundId) const;
    void SpawnOnBoard(int level, LootBoxTier tier, bool addToQueueIfNoFreeSpace) const;
    bool BoardHasFreeSpace() const;
    void RecordPendingPurchase(int level) const;
    void SettlePendingPurchase(int level) const;
    // False without a tutorial: offers wait until the tutorial is known to be over.
    bool AllTutorialsFinished() const;
    // When the next creature offer may come: a few minutes ahead, at random.
    engine::DateTimeOffset NextOfferTime() const;

private:
    const ConfigsManager& _configsManager;
    engine::Clock& _clock;
    engine::Random& _random;
    GameEnvironment _currentGameEnvironment;
    PlayerInfoCollaborators _collaborators;
};

}  // namespace game
