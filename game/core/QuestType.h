#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// Kind of a quest in the configuration.
enum class QuestType : int {
    Unknown = 0,
    Daily = 1,
    Achievement = 2,
};

JSON_ENUM_BY_NAME(QuestType, {
    {QuestType::Unknown, "Unknown"},
    {QuestType::Daily, "Daily"},
    {QuestType::Achievement, "Achievement"}})

}  // namespace game
