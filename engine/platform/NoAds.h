#pragma once
#include "engine/platform/IAdsSdk.h"

namespace engine {

// An SDK that never has a video: loads fail with no fill and every show
// reports a display failure, so a rewarded request still ends (as failed).
class NoAds final : public IAdsSdk {
public:
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

private:
    bool _initialized = false;
};

}  // namespace engine
