/*
 * Re-raises the quests' change event without its flag, so listeners must ask for the current
 * state, which is read live.
 */
#include "game/rewards/QuestRewardState.h"

#include "game/quests/QuestsManager.h"

namespace game {

QuestRewardState::QuestRewardState(QuestsManager& quests)
    : _quests(quests),
      _subscription(quests.OnClaimableRewardAvailableChanged.Subscribe([this](bool) { _changed.Raise(); })) {}

bool QuestRewardState::IsAnyRewardClaimable() const { return _quests.IsAnyRewardClaimable(); }

}  // namespace game
