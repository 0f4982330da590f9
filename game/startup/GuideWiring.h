#pragma once

namespace game {

struct MainSceneContext;

// The guide's steps from the speed boost to the last line, over the main
// screen's buttons and the windows the features before it have built (so its
// line in WireFeatures comes after theirs). A window that is not in the scene
// leaves its steps to warn and skip; the guide still reaches its end.
//
// Each window's adapter (speed boost, flying bonus, tournament, exchange,
// shop) finds the window its own wiring
// built on the popup layer (the flying bonus on its layer); a window not in
// the scene stays null.
void WireGuide(MainSceneContext& context);

}  // namespace game
