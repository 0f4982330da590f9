#pragma once
#include "game/economy/IGameItemWindows.h"

namespace tools {

// A player who never watches the ad of the free-upgrade offer: the window
// closes at once and the one bought creature arrives.
class SimulatedWindows final : public game::IGameItemWindows {
public:
    void OpenNewMaxLevelGameItemWindow(int) override {}
    void OpenFreeGameItemUpgradeWindow(int gameItemLevelBought, int, UpgradeSuccessCallback,
                                       UpgradeFailedCallback failed) override {
        ++OffersDeclined;
        failed(gameItemLevelBought);
    }
    int OffersDeclined = 0;
};

}  // namespace tools
