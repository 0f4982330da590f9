#pragma once
#include <string>
#include <string_view>

namespace engine {

class Paths;

// "settings/ads.json": the rewarded ad unit of the publisher's account and how
// the desktop's simulated SDK behaves.
//
//     { "adUnitRewardedId": "...", "fillRate": 0.9, "initializeSeconds": 0.5,
//       "loadSeconds": 1.5, "rewardSeconds": 5, "closeButtonSeconds": 2 }
struct AdsSettings {
    static constexpr std::string_view FileName = "ads.json";

    std::string adUnitRewardedId;
    float fillRate = 1.0f;           // share of loads that get a video, 0..1
    float initializeSeconds = 0.5f;  // until the SDK reports it is initialized
    float loadSeconds = 1.5f;        // from a load request to loaded / load failed
    float rewardSeconds = 5.0f;      // watching time that earns the reward
    float closeButtonSeconds = 2.0f; // the close button shows after this (closing earlier than the reward skips it)

    // Missing file or values keep the defaults; out-of-range values are logged
    // (by name, never by value) and keep the default.
    static AdsSettings Load(const Paths& paths);
};

}  // namespace engine
