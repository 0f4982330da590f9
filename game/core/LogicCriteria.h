#pragma once
#include "game/core/LogicCriteriaType.h"
#include "game/core/ReadJsonField.h"

namespace game {

// What completes a quest: a target count or level, with an optional qualifier
// such as a creature level.
struct LogicCriteria {
    LogicCriteriaType CriteriaType = LogicCriteriaType::None;
    int CriteriaValue = 0;
    int AdditionalCriteriaValue = 0;
};

template <class BasicJsonType>
void to_json(BasicJsonType& j, const LogicCriteria& v) {
    j = BasicJsonType::object();
    j["CriteriaType"] = v.CriteriaType;
    j["CriteriaValue"] = v.CriteriaValue;
    j["AdditionalCriteriaValue"] = v.AdditionalCriteriaValue;
}

template <class BasicJsonType>
void from_json(const BasicJsonType& j, LogicCriteria& v) {
    ReadJsonField(j, "CriteriaType", v.CriteriaType);
    ReadJsonField(j, "CriteriaValue", v.CriteriaValue);
    ReadJsonField(j, "AdditionalCriteriaValue", v.AdditionalCriteriaValue);
}

}  // namespace game
