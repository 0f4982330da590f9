#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/economy/IGameItemInfo.h"
#include "game/economy/ITutorialState.h"

namespace game::testing {

// The tutorial as the economy and the main screen ask it: finished or not
// (Finished, true by default), and the merges it hears (Merged; with a
// journal also written there as "tutorial merge <level>").
class FakeTutorial final : public ITutorialState {
public:
    FakeTutorial() = default;
    explicit FakeTutorial(std::vector<std::string>& journal) : _journal(&journal) {}

    bool AllTutorialsFinished() const override { return Finished; }
    void GameItemMerged(IGameItemInfo& item) override {
        Merged.push_back(item.GetLevel());
        if (_journal) _journal->push_back(fmt::format("tutorial merge {}", item.GetLevel()));
    }

    bool Finished = true;
    std::vector<int> Merged;

private:
    std::vector<std::string>* _journal = nullptr;
};

}  // namespace game::testing
