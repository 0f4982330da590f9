#pragma once
#include <span>
#include <vector>

#include "game/core/QuestInfoEntryDto.h"
#include "game/persistence/PlayerQuestInfo.h"

namespace game {

// Keeps the player's quest progress up to date from game events.
class QuestsManager {
public:
    // Makes each given quest active (progress 0, unclaimed) unless the list
    // already holds an entry with its id; the given order is kept.
    static void AddQuestsToActive(std::vector<PlayerQuestInfo>& activeQuests,
                                  std::span<const QuestInfoEntryDto> unlockedQuests);
};

}  // namespace game
