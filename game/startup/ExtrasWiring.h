#pragma once

namespace game {

struct MainSceneContext;

// The player-facing extras of the side menu: the rating window with stars (its
// review flow and feedback mail) on the Rating entry, the store-page rating
// window that offers itself at its levels, and the cross-promotion window on
// the CrossPromo entry; in development builds also the developer panel, the
// on-screen log and the frame-rate display.
void WireExtras(MainSceneContext& context);

}  // namespace game
