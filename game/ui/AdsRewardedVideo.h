#pragma once
#include "game/ui/IRewardedVideo.h"

namespace game {

class AdsManager;

// The advertising service as the main-screen windows' video source.
class AdsRewardedVideo final : public IRewardedVideo {
public:
    explicit AdsRewardedVideo(AdsManager& ads) : _ads(ads) {}
    void ShowRewardedVideo(const std::string& placement, ResultCallback onResult) override;
    bool IsVideoReady() const override;

private:
    AdsManager& _ads;
};

}  // namespace game
