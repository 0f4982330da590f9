#include "game/startup/AnalyticsWiring.h"

#include "game/services/AnalyticsManager.h"
#include "game/startup/MainSceneContext.h"

namespace game {

void WireAnalytics(MainSceneContext& context) {
    AnalyticsManager* analytics = context.Analytics;
    if (!analytics) return;
    PlayerInfoController* player = context.PlayerInfo;
    context.Game.beforeFirstFrame = [analytics, player] { analytics->Initialize(*player); };
    // Analytics outlives the world; the world's player state does not.
    context.AtScopeEnd([analytics, player] { analytics->ForgetPlayerInfo(*player); });
}

}  // namespace game
