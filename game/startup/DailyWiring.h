#pragma once

namespace game {

struct MainSceneContext;

// The timed gifts and the small trading windows of the main screen: the daily
// crystal ladder (its button, its side-menu entry and its badge), free gold
// with its badge and countdown, the lucky wheel, the tier-2 exchange on the
// currency pill, and crystals for videos (its button and side-menu entry).
// The two gifts read their share of the loaded save.
void WireDaily(MainSceneContext& context);

}  // namespace game
