#include "game/startup/AnalyticsWiring.h"

#include "game/services/AnalyticsManager.h"
#include "game/startup/MainSceneContext.h"

namespace game {

void WireAnalytics(MainSceneContext& context) {
    AnalyticsManager* analytics = context.Analytics;
    if (!analytics) return;
    context.Game.beforeFirstFrame = [analytics, player = context.PlayerInfo] { analytics->Initialize(*player); };
}

}  // namespace game
