#pragma once

namespace game {

struct MainSceneContext;

// The guide's steps from the speed boost to the last line, over the main
// screen's buttons and the windows the features before it have built (so its
// line in WireFeatures comes after theirs). A window that is not in the scene
// leaves its steps to warn and skip; the guide still reaches its end.
//
// Hooks for the windows still to come: each is found when its header is in
// the tree (the speed boost, flying bonus and exchange of game/rewards); the
// shop's adapter (ITutorialShop over ShopWindowHandler: OthersToggle, the
// first upgrade row in its default state, ShopItemsInitialized) goes in
// GuideWiring.cpp next to them when game/shops has its window.
void WireGuide(MainSceneContext& context);

}  // namespace game
