#pragma once

#include "game/ui/MainScreenButton.h"

namespace game {

struct MainSceneContext;

// The best creature level from which a main-screen button shows. A new player
// meets the buy button alone and the others one by one as the guide gets to
// them; a level is never above the one at which the guide frames its button.
struct ButtonLevel {
    MainScreenButton Button;
    int VisibleAfterReachingLevel;
};

// The speed boost from the guide's first window (the guide's merges reach
// level 3 first), the shop from level 5, the tournament at the guide's level 7.
inline constexpr ButtonLevel ButtonLevels[] = {
    {MainScreenButton::SpeedBoost, 3},
    {MainScreenButton::Shop, 5},
    {MainScreenButton::Tournament, 7},
};

// Puts a level switch on every attached button of the table; after the
// features have attached theirs.
void WireButtonLevels(MainSceneContext& context);

}  // namespace game
