#pragma once
#include "engine/core/Component.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class SimulatedAds;
}

namespace app {

// Asks for a rewarded video when tapped: shows it when one is loaded, else loads one.
class DemoAdButton : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit DemoAdButton(engine::SimulatedAds& ads) : _ads(ads) {}
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    engine::SimulatedAds& _ads;
};

}  // namespace app
