/*
 * Hands the scene's coroutines, audio, analytics, quests, player state and spinner to its ads
 * manager in one call; a scene without that manager is left as it is.
 */
#include "game/startup/AdsWiring.h"

#include "game/ads/AdsManager.h"
#include "game/startup/MainSceneContext.h"
#include "game/ui/SpinnerPopupHandler.h"

namespace game {

void WireAds(MainSceneContext& context) {
    AdsManager* ads = context.Ads;
    if (!ads) return;
    ads->Construct({context.Coroutines, context.Audio, context.Analytics, context.Quests, context.PlayerInfo,
                    context.Screen.Spinner});
}

}  // namespace game
