/*
 * Turns a tap into a show or load request on the simulated ads; outside the ready and idle states
 * it does nothing.
 */
#include "app/demo/DemoAdButton.h"

#include "engine/platform/SimulatedAds.h"

namespace app {

void DemoAdButton::OnPointerClick(engine::PointerEventData&) {
    const std::string& unit = _ads.Settings().adUnitRewardedId;
    if (_ads.IsRewardedAdReady(unit)) {
        _ads.ShowRewardedAd(unit, "demo");
    } else if (_ads.CurrentState() == engine::SimulatedAds::State::Idle) {
        _ads.LoadRewardedAd(unit);
    }
}

}  // namespace app
