#pragma once
#include <string>

#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/IAdsSdk.h"

namespace engine {

class Random;

// The desktop's advertising SDK: behaves like a mediation SDK (initialize,
// load with a fill rate, show, reward, hide) with a full-screen overlay the UI
// draws instead of a video. Time only moves through Update(), so tests step it
// by hand and the game steps it with unscaled frame time.
//
//   NotInitialized -> Initializing -> Idle -> Loading -> Ready -> Showing -> Idle
//                                      ^        | no fill
//                                      +--------+
class SimulatedAds final : public IAdsSdk {
public:
    enum class State { NotInitialized, Initializing, Idle, Loading, Ready, Showing };

    SimulatedAds(AdsSettings settings, Random& random);

    void Initialize() override;
    bool IsInitialized() const override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void Update(float unscaledSeconds);
    // The player's close button. False while it is not shown yet (or nothing shows).
    bool Close();

    State CurrentState() const { return _state; }
    AdOverlay Overlay() const;
    const AdsSettings& Settings() const { return _settings; }

private:
    AdsSettings _settings;
    Random& _random;
    State _state = State::NotInitialized;
    float _timer = 0.0f;  // seconds left of initializing / loading; seconds watched while showing
    std::string _adUnit;
    std::string _placement;
    bool _rewarded = false;
};

}  // namespace engine
