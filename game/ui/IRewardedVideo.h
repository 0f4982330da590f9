#pragma once
#include <functional>
#include <string>

#include "game/core/AdShowResult.h"

namespace game {

// Rewarded videos as the main-screen windows use them; the advertising
// service answers it (AdsRewardedVideo). A window without one hides its video button.
class IRewardedVideo {
public:
    using ResultCallback = std::function<void(AdShowResult)>;

    virtual ~IRewardedVideo() = default;
    // `placement` names the offer for analytics ("game_item_upgrade").
    virtual void ShowRewardedVideo(const std::string& placement, ResultCallback onResult) = 0;
    // Whether a video is loaded now (a window that waits for one before it opens asks this).
    virtual bool IsVideoReady() const = 0;
};

}  // namespace game
