#pragma once
#include <string>

#include "engine/core/Event.h"

namespace game {

// The talking character's speech bubble as the windows below the tutorial use
// it (achievements, lucky wheel, time warps): they open a line and may wait
// for the player to close it. The tutorial's TalkingPersonHandler implements
// it, so these windows never include the tutorial.
class ITalkingPerson {
public:
    virtual ~ITalkingPerson() = default;
    // term: a localization term; a new line replaces the one shown.
    virtual void OpenDialog(const std::string& term) = 0;
    virtual bool IsOpen() const = 0;
    // Raised whenever the player closes the bubble, whoever opened it.
    virtual engine::Event<>& OnClosed() = 0;
};

}  // namespace game
