#pragma once
#include <string>

namespace engine {

// What the UI draws while a simulated video plays: a full-screen
// "advertisement" with a countdown and, once allowed, a close button.
struct AdOverlay {
    bool showing = false;
    std::string placement;
    float secondsLeft = 0.0f;  // until the reward is earned
    bool rewardEarned = false;
    bool closeAllowed = false;
};

}  // namespace engine
