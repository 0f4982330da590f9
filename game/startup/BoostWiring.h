#pragma once

namespace game {

struct MainSceneContext;

// The windows that turn time into money: the speed boost on its main-screen
// button (with the milestone badge) and the time warps it opens, the offline
// earnings that greet a returning player or one whose phone resumes the game,
// and the flying bonus over the board with its reward window.
void WireBoost(MainSceneContext& context);

}  // namespace game
