/*
 * Lists the conditions a quest can wait for and pairs each with its JSON text.
 */
#pragma once
#include "engine/core/JsonEnum.h"

namespace game {

// What completes a quest. The misspelt PlayeLevel is the configuration's name.
enum class LogicCriteriaType : int {
    None = 0,
    PlayeLevel = 1,
    MaxGameItemReached = 2,
    GameItemsMerged = 3,
    RewardedAdsWatched = 4,
    GameItemsOfLevelCollected = 5,
    // The numbers jump from 5 to 50, so they cannot serve as a dense array index.
    QuestFinished = 50,
};

// A new condition needs its own row here to have a JSON name.
JSON_ENUM_BY_NAME(LogicCriteriaType, {
    {LogicCriteriaType::None, "None"},
    {LogicCriteriaType::PlayeLevel, "PlayeLevel"},
    {LogicCriteriaType::MaxGameItemReached, "MaxGameItemReached"},
    {LogicCriteriaType::GameItemsMerged, "GameItemsMerged"},
    {LogicCriteriaType::RewardedAdsWatched, "RewardedAdsWatched"},
    {LogicCriteriaType::GameItemsOfLevelCollected, "GameItemsOfLevelCollected"},
    {LogicCriteriaType::QuestFinished, "QuestFinished"}})

}  // namespace game
