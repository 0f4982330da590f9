#pragma once

namespace game {

struct MainSceneContext;

// The weekend event: its schedule on the event button, the information,
// rating-list and result windows, the bots that score with the player's event
// earnings, and the way into the event world and back.
void WireEvent(MainSceneContext& context);

}  // namespace game
