#pragma once

namespace game {

// The blocking loading spinner shown while a rewarded video is being fetched.
// The main screen's spinner popup implements it.
class ISpinnerPopup {
public:
    virtual ~ISpinnerPopup() = default;
    // Shows the spinner; with secondsMaxShow > 0 it stops by itself after that long.
    virtual void StartSpinner(int secondsMaxShow) = 0;
    virtual void StopSpinner() = 0;
};

}  // namespace game
