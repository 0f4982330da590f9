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
    // A line about something else on screen that the player must tap to go on: the hint under
    // the bubble (hintTerm, a localization term) names it instead of asking for a tap on the
    // bubble, and touches pass the bubble's layer to reach it. The caller closes the line.
    virtual void OpenDialogOverTarget(const std::string& term, const std::string& hintTerm) = 0;
    // Closes the line as the player's tap would (OnClosed is raised); nothing when closed.
    virtual void CloseDialog() = 0;
    virtual bool IsOpen() const = 0;
    // Raised whenever the player closes the bubble, whoever opened it.
    virtual engine::Event<>& OnClosed() = 0;
};

}  // namespace game
