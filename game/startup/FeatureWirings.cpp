#include "game/startup/FeatureWirings.h"

#include "game/startup/AdsWiring.h"
#include "game/startup/AnalyticsWiring.h"
#include "game/startup/AudioWiring.h"
#include "game/startup/BoardWidgetsWiring.h"
#include "game/startup/BoostWiring.h"
#include "game/startup/ButtonLevelsWiring.h"
#include "game/startup/DailyWiring.h"
#include "game/startup/EventWiring.h"
#include "game/startup/ExtrasWiring.h"
#include "game/startup/GuideWiring.h"
#include "game/startup/MapWiring.h"
#include "game/startup/NotificationsWiring.h"
#include "game/startup/QuestsWiring.h"
#include "game/startup/ShopsWiring.h"
#include "game/startup/TournamentWiring.h"

namespace game {

// One line a feature. The map comes first: later features (the event windows) travel through it.
void WireFeatures(MainSceneContext& context) {
    WireMap(context);
    WireAudio(context);
    WireAds(context);
    WireAnalytics(context);
    WireNotifications(context);
    WireTournament(context);
    WireDaily(context);
    WireQuests(context);
    WireEvent(context);
    WireBoost(context);
    WireExtras(context);
    WireShops(context);
    WireBoardWidgets(context);
    WireButtonLevels(context);  // after every button is attached
    WireGuide(context);  // last: the guide frames the buttons of the windows wired above
}

}  // namespace game
