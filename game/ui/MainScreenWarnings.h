#pragma once
#include <string>

#include "game/core/RewardType.h"
#include "game/core/WarningMessages.h"

namespace game {

class BonusEffectSplashScreenWindowHandler;
class WarningPopupHandler;

// The main screen's one entry for short warnings and the full-screen bonus
// splash. Either overlay may be absent (handed in later or never): the call
// then shows nothing.
class MainScreenWarnings {
public:
    void SetWarningPopup(WarningPopupHandler* warning) { _warning = warning; }
    void SetSplash(BonusEffectSplashScreenWindowHandler* splash) { _splash = splash; }

    void ShowWarningMessage(WarningMessages warningMessage, const std::string& param) const;
    void ShowSplashForBonusEffect(RewardType rewardType) const;

    // The localization term a warning shows; `showPopup` false for the values without a popup,
    // Unknown and any other value among them (a popup without a term would be an empty box).
    static std::string WarningTerm(WarningMessages warningMessage, const std::string& param, bool& showPopup);

private:
    WarningPopupHandler* _warning = nullptr;
    BonusEffectSplashScreenWindowHandler* _splash = nullptr;
};

}  // namespace game
