#pragma once
#include "engine/core/Event.h"

namespace game {

// Whether a quest reward waits to be claimed, for the badge on the quests
// button; the quests service implements it.
class IQuestRewardState {
public:
    virtual ~IQuestRewardState() = default;
    virtual bool IsAnyRewardClaimable() const = 0;
    virtual engine::Event<>& RewardClaimableChanged() = 0;
};

}  // namespace game
