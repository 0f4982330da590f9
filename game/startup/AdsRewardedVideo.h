#pragma once
#include "game/ads/AdsManager.h"
#include "game/ui/IRewardedVideo.h"

namespace game {

// The windows' video buttons on the world's advertising service.
class AdsRewardedVideo final : public IRewardedVideo {
public:
    explicit AdsRewardedVideo(AdsManager& ads) : _ads(ads) {}
    void ShowRewardedVideo(const std::string& placement, ResultCallback onResult) override {
        _ads.ShowAdWithRewardCallback(std::move(onResult), placement);
    }

private:
    AdsManager& _ads;
};

}  // namespace game
