/*
 * Joins the simulated ads to the scene: Update advances the ads first, then copies the fresh
 * overlay state into the visuals, the collider and the countdown text. Rewards arrive through a
 * separate event and are only counted here; the ad button's label reads the count and StatusTerm.
 */
#include "app/demo/DemoAdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/ITermSource.h"

namespace app {

void DemoAdOverlay::Awake() {
    // The handler captures this, so the subscription is kept as a member and shares the
    // component's lifetime.
    _rewardSubscription = _ads.OnRewardedAdReceivedReward.Subscribe([this](const std::string&) { ++_rewards; });
}

void DemoAdOverlay::Update() {
    _ads.Update(GetTime().UnscaledDeltaTime());
    const engine::AdOverlay overlay = _ads.Overlay();
    if (_visuals && _visuals->ActiveSelf() != overlay.showing) _visuals->SetActive(overlay.showing);
    // The collider blocks the scene only while the video shows.
    if (auto* blocker = GetComponent<engine::BoxCollider2D>()) blocker->SetEnabled(overlay.showing);
    if (overlay.showing && _countdown) {
        if (!overlay.closeAllowed) {
            // Rounding up keeps the last second visible: 2.1 s left reads 3, and 0.4 s still reads
            // 1.
            const int seconds = static_cast<int>(std::ceil(overlay.secondsLeft));
            _countdown->SetText(_terms.Translate("DemoAdCountdown", {{"SECONDS", fmt::format("{}", seconds)}}));
        } else {
            _countdown->SetText(_terms.Translate(overlay.rewardEarned ? "DemoAdClose" : "DemoAdCloseEarly", {}));
        }
    }
}

void DemoAdOverlay::OnPointerClick(engine::PointerEventData&) { _ads.Close(); }

// States other than the four listed fall to the starting term.
std::string DemoAdOverlay::StatusTerm() const {
    switch (_ads.CurrentState()) {
        case engine::SimulatedAds::State::Ready: return "DemoAdReady";
        case engine::SimulatedAds::State::Loading: return "DemoAdLoading";
        case engine::SimulatedAds::State::Showing: return "DemoAdShowing";
        case engine::SimulatedAds::State::Idle: return "DemoAdIdle";
        default: return "DemoAdStarting";
    }
}

}  // namespace app
