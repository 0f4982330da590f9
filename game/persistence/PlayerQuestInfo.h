/*
 * Stores the progress of one quest and converts it to and from JSON; both the older player record
 * and the per-world one keep a list of these.
 */
#pragma once
#include <optional>

#include "engine/core/DateTimeOffset.h"
#include "game/persistence/SaveJson.h"

namespace game {

// The player's progress on one active quest.
struct PlayerQuestInfo {
    int QuestId = 0;
    int QuestProgress = 0;
    bool QuestRewardClaimed = false;
    // Stays none for a missing, null or unreadable time.
    std::optional<engine::DateTimeOffset> NextQuestAvailableTime;

    bool operator==(const PlayerQuestInfo&) const = default;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const PlayerQuestInfo& v) {
    j = BasicJsonType::object();
    j["QuestId"] = v.QuestId;
    j["QuestProgress"] = v.QuestProgress;
    j["QuestRewardClaimed"] = v.QuestRewardClaimed;
    j["NextQuestAvailableTime"] = v.NextQuestAvailableTime;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, PlayerQuestInfo& v) {
    v = {};
    if (!savejson::BeginRecord(j, "PlayerQuestInfo")) return;
    // Read as a plain number, not through ReadIdentity, so an unreadable id becomes 0 and the
    // entry stays in the list.
    savejson::Read(j, "QuestId", v.QuestId);
    savejson::Read(j, "QuestProgress", v.QuestProgress);
    savejson::Read(j, "QuestRewardClaimed", v.QuestRewardClaimed);
    savejson::Read(j, "NextQuestAvailableTime", v.NextQuestAvailableTime);
}

}  // namespace game
