#pragma once

namespace game {

struct MainSceneContext;

// The rewarded videos' service: its routines, sound, quests and analytics, and the
// spinner shown while a video loads. Without an ads SDK there is nothing to wire.
void WireAds(MainSceneContext& context);

}  // namespace game
