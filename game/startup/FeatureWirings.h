#pragma once

namespace game {

struct MainSceneContext;

// Wires every feature of the main scene, each from its own file
// (<Feature>Wiring.cpp), in the order below. The root calls it once the core
// (services, main screen, board, tutorial) is built and before the game
// manager is constructed, so a feature may still add its load, frame and
// start steps to context.Game.
void WireFeatures(MainSceneContext& context);

}  // namespace game
