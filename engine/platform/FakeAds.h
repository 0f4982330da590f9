#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/IAdsSdk.h"

namespace engine {

// Test double: records what the game asked and raises nothing by itself; a
// test raises the events (directly or through the helpers) when it wants them.
class FakeAds final : public IAdsSdk {
public:
    void Initialize() override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized; }
    void LoadRewardedAd(const std::string& adUnitId) override { loadRequests.push_back(adUnitId); }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        showRequests.emplace_back(adUnitId, placement);
    }

    void CompleteInitialization() {
        initialized = true;
        OnInitialized.Raise();
    }

    int initializeCalls = 0;
    bool initialized = false;
    bool ready = false;
    std::vector<std::string> loadRequests;
    std::vector<std::pair<std::string, std::string>> showRequests;  // ad unit, placement
};

}  // namespace engine
