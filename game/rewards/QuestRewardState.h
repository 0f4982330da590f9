#pragma once
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/ui/IQuestRewardState.h"

namespace game {

class QuestsManager;

// The quests as the main screen's badge reads them: the quests lie below the
// interface and cannot implement its interface, so this passes their state on.
// Every change report of the quests (true or false, repeated or not) makes the
// badge read IsAnyRewardClaimable again.
class QuestRewardState final : public IQuestRewardState {
public:
    explicit QuestRewardState(QuestsManager& quests);

    bool IsAnyRewardClaimable() const override;
    engine::Event<>& RewardClaimableChanged() override { return _changed; }

private:
    QuestsManager& _quests;
    engine::Event<> _changed;
    engine::Subscription _subscription;
};

}  // namespace game
