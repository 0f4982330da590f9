#pragma once
#include "tools/economycheck/SimulationOptions.h"
#include "tools/economycheck/SimulationReport.h"

namespace tools {

// Plays one world forward on the real PlayerInfoController with a fake clock:
// every second the fliers pay their laps, equal creatures merge, free boxes
// arrive on their timer, the best affordable creature among the top levels the
// shop sells for money is bought while there is room, level-ups pay their rewards (as
// the level-up window does), and cheap upgrades are bought through the
// currency exchange. Optionally the game is closed between sessions and the
// absence paid as offline earnings. No ads, boosts or quests: a steady player.
class EconomySimulation {
public:
    static SimulationReport Run(const SimulationOptions& options);
};

}  // namespace tools
