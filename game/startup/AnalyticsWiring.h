#pragma once

namespace game {

struct MainSceneContext;

// Analytics learns this world's player state before the first frame.
void WireAnalytics(MainSceneContext& context);

}  // namespace game
