#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class ITermSource;
class SimulatedAds;
class TextMesh;
}  // namespace engine

namespace app {

// Steps the simulated ad SDK with real frame time and shows its full-screen
// "advertisement" while a video plays: a countdown, then "tap to close".
// Sits on the overlay object, whose collider covers the screen above
// everything, so taps do not reach the scene while the video shows.
class DemoAdOverlay : public engine::Component, public engine::IPointerClickHandler {
public:
    DemoAdOverlay(engine::SimulatedAds& ads, const engine::ITermSource& terms, engine::GameObject* visuals,
                  engine::TextMesh* countdown)
        : _ads(ads), _terms(terms), _visuals(visuals), _countdown(countdown) {}

    void OnPointerClick(engine::PointerEventData& eventData) override;
    int Rewards() const { return _rewards; }
    // Status line of the ad button ("ready", "loading", ...) as a localization term.
    std::string StatusTerm() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::SimulatedAds& _ads;
    const engine::ITermSource& _terms;
    engine::Ref<engine::GameObject> _visuals;
    engine::Ref<engine::TextMesh> _countdown;
    int _rewards = 0;
    engine::Subscription _rewardSubscription;
};

}  // namespace app
