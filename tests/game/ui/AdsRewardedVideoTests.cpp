#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/FakeAds.h"
#include "game/ads/AdsManager.h"
#include "game/ui/AdsRewardedVideo.h"

namespace game {
namespace {

// The offline window waits for a ready video: the answer is the SDK's, and
// nothing is ready before the SDK has finished starting.
TEST(AdsRewardedVideo, IsReadyExactlyWhenTheStartedSdkHoldsAVideo) {
    engine::FakeClock clock;
    engine::FakeAds sdk;
    engine::Scene scene{"MainGame"};
    auto* ads = scene.CreateGameObject("Ads")->AddComponent<AdsManager>(sdk, clock, "0123456789abcdef");
    const AdsRewardedVideo video(*ads);
    scene.Tick(0.05f);

    sdk.ready = true;
    EXPECT_FALSE(video.IsVideoReady()) << "the SDK has not said it is started";
    sdk.CompleteInitialization();
    EXPECT_TRUE(video.IsVideoReady());
    sdk.ready = false;
    EXPECT_FALSE(video.IsVideoReady());
}

}  // namespace
}  // namespace game
