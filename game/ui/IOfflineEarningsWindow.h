#pragma once
#include "game/core/BigInt.h"

namespace game {

// The window that pays the earnings of the time the game was closed; the
// main screen offers it on the first frame once the tutorial is over.
class IOfflineEarningsWindow {
public:
    virtual ~IOfflineEarningsWindow() = default;
    virtual void OpenWindowPrecalculated(const BigInt& offlineEarnings) = 0;
};

}  // namespace game
