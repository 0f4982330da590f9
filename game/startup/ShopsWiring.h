#pragma once

namespace game {

struct MainSceneContext;

// The shop (creatures and upgrades) on its main-screen button, opened once at
// the start to build its rows; the skins shop on its side-menu entry with its
// badge; and the skins' price list for the economy.
void WireShops(MainSceneContext& context);

}  // namespace game
