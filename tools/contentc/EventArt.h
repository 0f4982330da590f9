#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The weekend event's own art in the "MainUiItems" atlas: the two buttons of the
// event world's screen, the rating list ("event_rating_list", a podium with a
// star) and the way back home ("event_exit", an arrow out of a door). The event
// button's looks and plates and the rating rows are the shell's.
class EventArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
