#pragma once

namespace game {

struct MainSceneContext;

// The world map: its window among the popup windows, its button with the attention
// badge on the main canvas, and the world changes it starts. Sets context.Map.
void WireMap(MainSceneContext& context);

}  // namespace game
