#pragma once

namespace game {

struct MainSceneContext;

// The world's sounds from its bundle, the sound options in the save and the mute
// until the game is loaded. Without sound output there is nothing to wire.
void WireAudio(MainSceneContext& context);

}  // namespace game
