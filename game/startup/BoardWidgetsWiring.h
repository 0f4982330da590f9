#pragma once

namespace game {

struct MainSceneContext;

// The board's two display pieces that live on the main screen: the punch of the money counter
// at every payment, and the flight-slot counter ("FlyingSlotsPanel", bottom right inside the
// safe area, the mirror of the trash can), which follows the player's level and income upgrade.
void WireBoardWidgets(MainSceneContext& context);

}  // namespace game
