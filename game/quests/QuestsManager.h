#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/core/DateTimeOffset.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/core/GameReward.h"
#include "game/core/LogicCriteriaType.h"
#include "game/core/QuestInfoEntryDto.h"
#include "game/persistence/PlayerQuestInfo.h"

namespace game {

class ConfigsManager;
class IGameItemInfo;
class PlayerInfoController;

// Keeps the player's quest progress up to date from game events. The
// progress itself is the current world's QuestsProgress of the player state;
// this service holds none of its own, so every lookup goes through that list
// (it is replaced on load and grows on unlock: nothing points into it).
class QuestsManager {
public:
    static constexpr int DailyQuest1Id = 1;
    static constexpr int DailyQuest2Id = 2;

    // Listens to the player's merges, new best levels and initialization.
    QuestsManager(PlayerInfoController& playerInfoController, const ConfigsManager& configsManager);
    QuestsManager(const QuestsManager&) = delete;
    QuestsManager& operator=(const QuestsManager&) = delete;

    // Makes each given quest active (progress 0, unclaimed) unless the list
    // already holds an entry with its id; the given order is kept.
    static void AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests,
                                  std::span<const QuestInfoEntryDto> unlockedQuests);
    // Every configured quest unlocked at `newLevel` or below, in configuration order.
    void AddQuestsToActiveByLevel(int newLevel, std::vector<PlayerQuestInfo>& activeQuests) const;
    void PlayerOpenedNewMaxLevelGameItem(int newLevel);

    // A merge counts for the merge quests and as a creature of the new level collected.
    void MergedGameItem(const IGameItemInfo& newGameItem);
    // A creature the game put on a cell of its own choosing (bought, dropped, merged).
    void NewGameItemCollected(int gameItemLevel);
    void WatchedRewardedAd();

    // One event adds exactly 1 to every unclaimed quest of that criterion
    // (and, unless `additionalCriteriaValue` is 0, of that qualifier), never
    // beyond the quest's target.
    void IncrementActiveUserQuestsProgressWithType(LogicCriteriaType type, int additionalCriteriaValue);
    // Raises OnClaimableRewardAvailableChanged(true) for a claimable entry; never false.
    void CheckIfQuestRewardClaimable(const PlayerQuestInfo& item);
    bool IsAnyRewardClaimable() const;
    bool IsClaimable(const PlayerQuestInfo& item) const;
    void UpdateClaimableRewardAvailableStatus();

    // The claim: marks the quest claimed (a daily one also back to 0 until the
    // coming local midnight) and pays its reward, before anything is shown.
    // Only a claimable quest pays: a second tap, or a claim of a quest already
    // taken (a restart in between), gets nothing and changes nothing. Returns
    // the reward paid, or nothing when no claim took place.
    std::optional<GameReward> ClaimQuestReward(int questId, engine::DateTimeOffset localNow);
    // The window has shown the claim: the badge is recomputed.
    void RewardClaimed(int questId);

    // Once a frame: a claimed daily quest whose return time has come counts again.
    void Tick(engine::DateTimeOffset localNow);

    // The coming local midnight at `localNow`'s offset.
    static engine::DateTimeOffset NextLocalMidnight(engine::DateTimeOffset localNow);

    // The achievements to list, one per chain (the achievements sharing one
    // AdditionalCriteriaValue), chains in the order of their first entry: the
    // chain's claimable one if any, else its smallest target (the first of equals).
    // A claimable goal must show, or the badge would stay lit with nothing to press.
    std::vector<const PlayerQuestInfo*> ListedAchievements() const;

    // The player's entry of a quest, or null while it is not active.
    PlayerQuestInfo* FindEntry(int questId);
    const PlayerQuestInfo* FindEntry(int questId) const;

    engine::Event<bool> OnClaimableRewardAvailableChanged;

private:
    void ReturnDailyQuest(int questId, engine::DateTimeOffset localNow);

    PlayerInfoController& _playerInfoController;
    const ConfigsManager& _configsManager;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
