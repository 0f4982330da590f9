#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// Result of a rewarded video.
enum class AdShowResult : int {
    Failed = 0,
    Skipped = 1,
    Finished = 2,
};

JSON_ENUM_BY_NAME(AdShowResult, {
    {AdShowResult::Failed, "Failed"},
    {AdShowResult::Skipped, "Skipped"},
    {AdShowResult::Finished, "Finished"}})

}  // namespace game
