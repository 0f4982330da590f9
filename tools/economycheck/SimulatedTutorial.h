#pragma once
#include "game/economy/ITutorialState.h"

namespace tools {

// The simulation starts after the tutorial: free boxes and offers are on from the first second.
class SimulatedTutorial final : public game::ITutorialState {
public:
    bool AllTutorialsFinished() const override { return true; }
    void GameItemMerged(game::IGameItemInfo&) override {}
};

}  // namespace tools
