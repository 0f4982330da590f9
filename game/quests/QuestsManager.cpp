#include "game/quests/QuestsManager.h"

#include <algorithm>

namespace game {

void QuestsManager::AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests,
                                      std::span<const QuestInfoEntryDto> unlockedQuests) {
    for (const auto& quest : unlockedQuests) {
        const bool active = std::any_of(activeQuests.begin(), activeQuests.end(),
                                        [&](const PlayerQuestInfo& entry) { return entry.QuestId == quest.Id; });
        if (active) continue;
        activeQuests.push_back(PlayerQuestInfo{quest.Id, 0, false, std::nullopt});
    }
}

}  // namespace game
