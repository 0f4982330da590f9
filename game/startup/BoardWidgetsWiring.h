#pragma once

namespace game {

struct MainSceneContext;

// The board's two display pieces that live on the main screen: the punch of the money counter
// at every payment, and the flight-slot counter ("FlyingSlotsPanel", bottom right inside the
// safe area, the mirror of the trash can), refreshed once the save has set the player's level.
void WireBoardWidgets(MainSceneContext& context);

}  // namespace game
