/*
 * Answers from inside the call itself, so handlers must be connected beforehand; a load before
 * Initialize() fails as NotInitialized, not as NoFill.
 */
#include "engine/platform/NoAds.h"

namespace engine {

void NoAds::Initialize() {
    _initialized = true;
    OnInitialized.Raise();
}

void NoAds::LoadRewardedAd(const std::string& adUnitId) {
    OnRewardedAdLoadFailed.Raise(adUnitId, _initialized ? AdError::NoFill : AdError::NotInitialized);
}

void NoAds::ShowRewardedAd(const std::string& adUnitId, const std::string&) {
    OnRewardedAdDisplayFailed.Raise(adUnitId, AdError::Unavailable);
}

}  // namespace engine
