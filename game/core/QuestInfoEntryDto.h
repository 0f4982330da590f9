/*
 * Describes one quest row and converts it to and from JSON. The criteria and the reward are nested
 * objects, handled by the to_json and from_json templates of their own types.
 */
#pragma once
#include <string>

#include "game/core/GameReward.h"
#include "game/core/LogicCriteria.h"
#include "game/core/QuestType.h"
#include "game/core/ReadJsonField.h"

namespace game {

// A daily quest or achievement; active once the best creature level reached is
// at least UnlockedAtLevel.
struct QuestInfoEntryDto {
    int Id = 0;
    std::string Text;  // localization term
    ::game::QuestType QuestType = ::game::QuestType::Unknown;
    int UnlockedAtLevel = 0;
    LogicCriteria CompleteCriteria;
    GameReward QuestReward;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const QuestInfoEntryDto& v) {
    j = BasicJsonType::object();
    j["Id"] = v.Id;
    j["Text"] = v.Text;
    j["QuestType"] = v.QuestType;
    j["UnlockedAtLevel"] = v.UnlockedAtLevel;
    j["CompleteCriteria"] = v.CompleteCriteria;
    j["QuestReward"] = v.QuestReward;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, QuestInfoEntryDto& v) {
    ReadJsonField(j, "Id", v.Id);
    ReadJsonField(j, "Text", v.Text);
    ReadJsonField(j, "QuestType", v.QuestType);
    ReadJsonField(j, "UnlockedAtLevel", v.UnlockedAtLevel);
    // Filled in place by the from_json of LogicCriteria: in a fresh entry, {"CriteriaValue": 3}
    // sets that one field and leaves the type at None and the additional value at 0.
    ReadJsonField(j, "CompleteCriteria", v.CompleteCriteria);
    ReadJsonField(j, "QuestReward", v.QuestReward);
}

}  // namespace game
