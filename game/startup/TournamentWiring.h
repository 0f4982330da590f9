#pragma once

namespace game {

struct MainSceneContext;

// The weekly tournament of the world: its service read while the game loads
// (settling a finished week), its window on the main screen's tournament
// button, the place on that button, and the reward window of a settled week.
void WireTournament(MainSceneContext& context);

}  // namespace game
