#pragma once
#include "engine/core/Ref.h"
#include "game/ads/ISpinnerPopup.h"
#include "game/ui/SpinnerPopupHandler.h"

namespace game {

// The advertising service's loading spinner: the main screen's spinner popup
// while it exists.
class AdsSpinner final : public ISpinnerPopup {
public:
    explicit AdsSpinner(SpinnerPopupHandler* spinner) : _spinner(spinner) {}
    void StartSpinner(int secondsMaxShow) override {
        if (_spinner) _spinner->StartSpinner(secondsMaxShow);
    }
    void StopSpinner() override {
        if (_spinner) _spinner->StopSpinner();
    }

private:
    engine::Ref<SpinnerPopupHandler> _spinner;
};

}  // namespace game
