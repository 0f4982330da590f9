#pragma once

#include "tools/contentc/AtlasBuilder.h"

#include <vector>

namespace tools {

// The flight slot's own art in the "MainUiItems" atlas: "icon_flight_slot", the reward badge of
// the level-up window and the emblem of the main screen's flight-slot counter (a winged round
// plate, the same wings as "flight_slot_busy").
class FlightSlotArt {
public:
    static std::vector<AtlasSprite> Sprites();
};

}  // namespace tools
