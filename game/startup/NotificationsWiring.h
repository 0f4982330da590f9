#pragma once

namespace game {

struct MainSceneContext;

// The run's local notifications follow the world: not ready while it loads, handed
// the player state and save once the save is read, the reminders scheduled when
// the game shows.
void WireNotifications(MainSceneContext& context);

}  // namespace game
