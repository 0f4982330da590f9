/*
 * Declares a click component that changes the language of the Localization passed to it.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class Localization;
}

namespace app {

// A tap switches the showcase between its languages.
class DemoLanguageToggle : public engine::Component, public engine::IPointerClickHandler {
public:
    explicit DemoLanguageToggle(engine::Localization& localization) : _localization(localization) {}
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    // Held by reference, not owned, so the Localization has to outlive this component.
    engine::Localization& _localization;
};

}  // namespace app
