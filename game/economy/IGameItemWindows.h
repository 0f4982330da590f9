#pragma once
#include <functional>

namespace game {

// The two windows the player economy opens by itself: the new best creature,
// and the offer to turn one bought creature into several.
class IGameItemWindows {
public:
    using UpgradeSuccessCallback = std::function<void(int gameItemLevel, int countToGive)>;
    using UpgradeFailedCallback = std::function<void(int gameItemLevel)>;

    virtual ~IGameItemWindows() = default;
    virtual void OpenNewMaxLevelGameItemWindow(int gameItemLevelOpened) = 0;
    virtual void OpenFreeGameItemUpgradeWindow(int gameItemLevelBought, int countToGive,
                                               UpgradeSuccessCallback success, UpgradeFailedCallback failed) = 0;
};

}  // namespace game
