#pragma once
#include <string>

#include "game/core/WarningMessages.h"

namespace game {

// The main screen as the player economy sees it: short warnings and the
// default flying hard-currency animation.
class IMainScreen {
public:
    virtual ~IMainScreen() = default;
    virtual void ShowWarningMessage(WarningMessages warningMessage, const std::string& param) = 0;
    // Coins fly from the screen centre to the counter, then the hard-currency splash.
    virtual void AnimateHardCurrencyReceivedDefault() = 0;
};

}  // namespace game
