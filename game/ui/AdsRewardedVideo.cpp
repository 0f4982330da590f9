/*
 * Passes the windows' rewarded-video requests and readiness checks straight to the ads manager,
 * keeping no state itself.
 */
#include "game/ui/AdsRewardedVideo.h"

#include "game/ads/AdsManager.h"

namespace game {

void AdsRewardedVideo::ShowRewardedVideo(const std::string& placement, ResultCallback onResult) {
    _ads.ShowAdWithRewardCallback(std::move(onResult), placement);
}

bool AdsRewardedVideo::IsVideoReady() const { return _ads.IsReadyAdRewarded(); }

}  // namespace game
