#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/AdError.h"

namespace engine {

// What the game asks of an advertising (mediation) SDK for rewarded videos.
// Results arrive as events on the main thread, possibly from inside the call
// that caused them; each event carries the ad unit id.
class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    // OnInitialized follows once the SDK is ready for loads.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Displayed or DisplayFailed follows; after a display, ReceivedReward when the
    // video earned it and Hidden when the player closes it.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    Event<> OnInitialized;
    Event<std::string> OnRewardedAdLoaded;
    Event<std::string, AdError> OnRewardedAdLoadFailed;
    Event<std::string> OnRewardedAdDisplayed;
    Event<std::string, AdError> OnRewardedAdDisplayFailed;
    Event<std::string> OnRewardedAdReceivedReward;
    Event<std::string> OnRewardedAdHidden;
    Event<std::string> OnRewardedAdClicked;
};

}  // namespace engine
