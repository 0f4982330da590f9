/*
 * Turns a warning code into a term and a decision to show it, then hands the term to the popup if
 * one was set, while bonus splashes go straight to their own overlay.
 */
#include "game/ui/MainScreenWarnings.h"

#include "engine/core/Log.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/WarningPopupHandler.h"

namespace game {

std::string MainScreenWarnings::WarningTerm(WarningMessages warningMessage, const std::string& param, bool& showPopup) {
    // Overwrites whatever the caller passed in, so a case that shows a popup just returns its term
    // and a silent one has to clear the flag itself.
    showPopup = true;
    switch (warningMessage) {
        case WarningMessages::NoFlyingSlots: return "No room on the skyway";
        case WarningMessages::NoFreePlatforms: return "Not enough space";
        case WarningMessages::NotEnoughMoney: return "Not enough money";
        case WarningMessages::ComingSoon: return "Coming soon";
        case WarningMessages::NotEnoughHardCurrency: showPopup = false; return "";
        // The caller's text passes through unchanged.
        case WarningMessages::Custom: return param;
        case WarningMessages::Unknown:
        default:
            // A popup without a term would be an empty box: log it and show nothing.
            showPopup = false;
            engine::Log::Warning("Trying to show user Unknown warning message.");
            return "";
    }
}

void MainScreenWarnings::ShowWarningMessage(WarningMessages warningMessage, const std::string& param) const {
    bool showPopup = true;
    const std::string term = WarningTerm(warningMessage, param, showPopup);
    if (showPopup && _warning) _warning->ShowMessage(term);
}

void MainScreenWarnings::ShowSplashForBonusEffect(RewardType rewardType) const {
    if (_splash) _splash->Show(rewardType);
}

}  // namespace game
