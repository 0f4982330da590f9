#pragma once
#include <span>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/LogicCriteriaType.h"
#include "game/core/QuestInfoEntryDto.h"
#include "game/persistence/PlayerQuestInfo.h"

namespace game {

class ConfigsManager;
class PlayerInfoController;

// Keeps the player's quest progress up to date from game events. The
// progress itself is the current world's QuestsProgress of the player state;
// this service holds none of its own.
class QuestsManager {
public:
    QuestsManager(PlayerInfoController& playerInfoController, const ConfigsManager& configsManager);
    QuestsManager(const QuestsManager&) = delete;
    QuestsManager& operator=(const QuestsManager&) = delete;

    // Makes each given quest active (progress 0, unclaimed) unless the list
    // already holds an entry with its id; the given order is kept.
    static void AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests,
                                  std::span<const QuestInfoEntryDto> unlockedQuests);

    // One event adds exactly 1 to every unclaimed quest of that criterion
    // (and, unless `additionalCriteriaValue` is 0, of that qualifier), never
    // beyond the quest's target.
    void IncrementActiveUserQuestsProgressWithType(LogicCriteriaType type, int additionalCriteriaValue);
    void WatchedRewardedAd();
    // Raises OnClaimableRewardAvailableChanged(true) for a claimable entry; never false.
    void CheckIfQuestRewardClaimable(const PlayerQuestInfo& item);
    bool IsAnyRewardClaimable() const;

    engine::Event<bool> OnClaimableRewardAvailableChanged;

private:
    bool IsClaimable(const PlayerQuestInfo& item) const;

    PlayerInfoController& _playerInfoController;
    const ConfigsManager& _configsManager;
};

}  // namespace game
