/*
 * Advances quest counters in the player state and signals when a quest reaches its target. An
 * event such as a watched ad goes through the increment method, which looks up each entry's target
 * in the configuration by quest id. The claimable test is always worked out from progress, target
 * and claimed flag, so no separate state has to be kept in step.
 */
#include "game/quests/QuestsManager.h"

#include <algorithm>

#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

QuestsManager::QuestsManager(PlayerInfoController& playerInfoController, const ConfigsManager& configsManager)
    : _playerInfoController(playerInfoController), _configsManager(configsManager) {}

void QuestsManager::AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests,
                                      std::span<const QuestInfoEntryDto> unlockedQuests) {
    for (const auto& quest : unlockedQuests) {
        // The search also sees entries pushed earlier in this loop, so an id given twice is added
        // once.
        const bool active = std::any_of(activeQuests.begin(), activeQuests.end(),
                                        [&](const PlayerQuestInfo& entry) { return entry.QuestId == quest.Id; });
        if (active) continue;
        activeQuests.push_back(PlayerQuestInfo{quest.Id, 0, false, std::nullopt});
    }
}

void QuestsManager::IncrementActiveUserQuestsProgressWithType(LogicCriteriaType type, int additionalCriteriaValue) {
    for (PlayerQuestInfo& entry : _playerInfoController.QuestsProgress) {
        if (entry.QuestRewardClaimed) continue;
        const QuestInfoEntryDto* quest = _configsManager.GetQuestInfoById(entry.QuestId);
        // An entry whose id the configuration doesn't know is passed over and keeps its progress.
        if (!quest || quest->CompleteCriteria.CriteriaType != type) continue;
        // For a quest with qualifier 3, a call with 3 or 0 counts, while a call with 2 doesn't.
        if (additionalCriteriaValue != 0 && quest->CompleteCriteria.AdditionalCriteriaValue != additionalCriteriaValue) {
            continue;
        }
        // With a target of 5, progress 4 becomes 5 and raises the event; the next call finds 5 and
        // does nothing, so the event isn't repeated.
        if (entry.QuestProgress < quest->CompleteCriteria.CriteriaValue) {
            ++entry.QuestProgress;
            CheckIfQuestRewardClaimable(entry);
        }
    }
}

void QuestsManager::WatchedRewardedAd() {
    IncrementActiveUserQuestsProgressWithType(LogicCriteriaType::RewardedAdsWatched, 0);
}

bool QuestsManager::IsClaimable(const PlayerQuestInfo& item) const {
    if (item.QuestRewardClaimed) return false;
    const QuestInfoEntryDto* quest = _configsManager.GetQuestInfoById(item.QuestId);
    return quest && item.QuestProgress >= quest->CompleteCriteria.CriteriaValue;
}

void QuestsManager::CheckIfQuestRewardClaimable(const PlayerQuestInfo& item) {
    if (IsClaimable(item)) OnClaimableRewardAvailableChanged.Raise(true);
}

bool QuestsManager::IsAnyRewardClaimable() const {
    const auto& quests = _playerInfoController.QuestsProgress;
    return std::any_of(quests.begin(), quests.end(), [this](const PlayerQuestInfo& item) { return IsClaimable(item); });
}

}  // namespace game
