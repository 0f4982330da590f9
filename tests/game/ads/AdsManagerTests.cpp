/*
 * Plays rewarded video requests against a fake ad SDK and checks what the player, the caller and
 * the analytics get. A request starts a spinner, waits for a video, shows it and turns the SDK's
 * events into one result; the tests raise those events by hand and advance time with the rig. The
 * rig's journal keeps spinner and caller messages in one order, so it also proves that the spinner
 * stops before the caller hears back. The loading tests cover the first load, retries after
 * failures and the load after a closed video.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ads/AdsRig.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// One rewarded request from the start to its result, as the player sees it:
// when the video starts, what the SDK reports, when the result arrives and
// what it is, and whether the rewarded-videos quest counted it.
TEST(AdsManagerRequest, EveryResultPathEndsInItsResultAtItsTime) {
    enum class Sdk { WatchedToTheEnd, ClosedEarly, ClosedEarlyRewardLater, DisplayFails };
    struct Case {
        const char* name;
        float readyAfter;   // seconds after the request; negative: never
        Sdk sdkReport;
        float rewardDelay;  // with ClosedEarlyRewardLater: seconds after the return
        float showAt;       // when the video is asked for
        AdShowResult result;
        // Seconds from the show to the result, as the loop below measures them.
        float resultAfterShow;
        // A video closed early without a reward still counts here and in adViews, while one that
        // fails to display counts in neither.
        int questProgress;
        int adViews;
    };
    // Without a ready video the show is still asked for after 4 s, and the failed display gives
    // the result. An early close waits about 2.5 s for a reward: one after 1 s still makes the
    // result Finished, none makes it Skipped at 2.55 s.
    const std::vector<Case> cases = {
        {"ready at once", 0.0f, Sdk::WatchedToTheEnd, 0, 0.0f, AdShowResult::Finished, 0.05f, 1, 1},
        {"ready after 2 s", 2.0f, Sdk::WatchedToTheEnd, 0, 2.0f, AdShowResult::Finished, 0.05f, 1, 1},
        {"never ready", -1.0f, Sdk::DisplayFails, 0, 4.0f, AdShowResult::Failed, 0.05f, 0, 0},
        {"reward 1 s after the return", 0.0f, Sdk::ClosedEarlyRewardLater, 1.0f, 0.0f, AdShowResult::Finished, 1.05f,
         1, 1},
        {"no reward", 0.0f, Sdk::ClosedEarly, 0, 0.0f, AdShowResult::Skipped, 2.55f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig rig;
        rig.sdk.ready = c.readyAfter == 0.0f;
        rig.Request("game_item_upgrade");
        float t = 0.0f;
        // Negative means not yet seen, so the checks below record the first moment alone.
        float shownAt = -1.0f;
        float resultAt = -1.0f;
        bool mutedWhileShown = false;
        // 8 s is longer than the slowest case, which shows at 4 s and ends a frame later, so a
        // second show or result would also be caught.
        while (t < 8.0f) {
            // The SDK has the video by the end of the frame about to run.
            if (c.readyAfter > 0.0f && t + AdsRig::Frame >= c.readyAfter - 1e-4f) rig.sdk.ready = true;
            if (shownAt < 0.0f && !rig.sdk.showRequests.empty()) {
                shownAt = t;
                // Read before the SDK's answer is raised, since the end of the video turns the
                // sound back on.
                mutedWhileShown = rig.Muted();
                if (c.sdkReport == Sdk::DisplayFails) rig.sdk.OnRewardedAdDisplayFailed.Raise(AdsRig::AdUnit, engine::AdError::NoFill);
                else if (c.sdkReport == Sdk::WatchedToTheEnd) rig.WatchToTheEnd();
                else rig.CloseEarly();
            }
            // The time is a sum of frames in floating point, so the moment of the reward is
            // matched with a small tolerance instead of equality.
            if (c.sdkReport == Sdk::ClosedEarlyRewardLater && shownAt >= 0.0f &&
                std::abs(t - shownAt - c.rewardDelay) < 1e-3f) {
                rig.sdk.OnRewardedAdReceivedReward.Raise(AdsRig::AdUnit);
            }
            rig.Run(AdsRig::Frame);
            t += AdsRig::Frame;
            // The result is stamped after the frame has run and the show before it, so even an
            // immediate result reads as one frame, hence 0.05 in the table.
            if (resultAt < 0.0f && !rig.results.empty()) resultAt = t;
        }
        ASSERT_EQ(rig.sdk.showRequests.size(), 1u);
        EXPECT_EQ(rig.sdk.showRequests[0], std::make_pair(std::string(AdsRig::AdUnit), std::string("game_item_upgrade")));
        EXPECT_NEAR(shownAt, c.showAt, 0.06f);
        EXPECT_TRUE(mutedWhileShown);
        EXPECT_THAT(rig.results, ElementsAre(c.result));
        EXPECT_NEAR(resultAt - shownAt, c.resultAfterShow, 0.06f);
        // The spinner is started with its limit of 35 s and is stopped before the caller gets the
        // result.
        EXPECT_THAT(rig.journal, ElementsAre("spinner 35", "spinner stop", std::string("caller ") + std::string(EnumName(c.result))));
        EXPECT_EQ(rig.QuestProgress(), c.questProgress);
        EXPECT_EQ(rig.ads->RewardedAdsWatched(), c.adViews);
        EXPECT_FALSE(rig.Muted());
        EXPECT_FALSE(rig.ads->HasPendingCallback());
    }
}

TEST(AdsManagerRequest, ADisplayedVideoIsReportedWithItsRewardNameCounterAndLevel) {
    AdsRig rig;
    GameSaveDtoV2 save;
    PlayerInfoSaveEntryDtoV2 dragons;
    dragons.Level = 14;
    save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList.push_back(dragons);
    // The level sent with the event comes from the loaded save, so it is set to a value that a
    // fresh player would not have by chance.
    rig.player.LoadGameData(save);
    ASSERT_EQ(rig.player.PlayerLevel(), 14);
    rig.sdk.ready = true;
    engine::LogCapture logs;
    rig.Request("lucky_spin");
    rig.WatchToTheEnd();
    rig.Run(0.1f);
    rig.Request("hard_for_ads");
    rig.WatchToTheEnd();
    rig.Run(0.1f);

    ASSERT_EQ(rig.sink.events.size(), 2u);
    // The second event is the one compared, because it proves that the counter has gone up to 2
    // and that the name belongs to the latest request.
    EXPECT_EQ(rig.sink.events[1].name, "ad_view");
    EXPECT_EQ(rig.sink.events[1].params, (engine::AnalyticsParams{{"af_level", "14"},
                                                                 {"counter", "2"},
                                                                 {"item_received", "hard_for_ads"},
                                                                 {"ad_type", "rewarded"}}));
    // One information line for each of the two videos.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info), 2);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "ShowResult Finished"));
}

TEST(AdsManagerRequest, ASecondRequestReplacesTheFirstAndOnlyItsCallerHearsBack) {
    AdsRig rig;
    rig.Request("daily_reward", "first");
    rig.Run(1.0f);
    rig.Request("lucky_spin", "second");
    rig.Run(0.5f);
    // The video becomes ready 1.5 s after the first request and 0.5 s after the second, while the
    // second is still waiting.
    rig.sdk.ready = true;
    rig.Run(1.0f);
    ASSERT_EQ(rig.sdk.showRequests.size(), 1u);
    EXPECT_EQ(rig.sdk.showRequests[0].second, "lucky_spin");
    rig.WatchToTheEnd();
    // Six more seconds outlast the 4 s wait of either request, so a timer left over from the first
    // would show another video or call back again.
    rig.Run(6.0f);
    // Both requests start the spinner but it stops once, and the first caller gets no message, not
    // even a failure.
    EXPECT_THAT(rig.journal, ElementsAre("spinner 35", "spinner 35", "spinner stop", "second Finished"));
    EXPECT_EQ(rig.sdk.showRequests.size(), 1u);
}

// A reward confirmation that comes after the wait for it has ended belongs to
// that video; the next video, closed early, must not be paid by it.
TEST(AdsManagerRequest, ALateConfirmationDoesNotPayTheNextVideo) {
    AdsRig rig;
    rig.sdk.ready = true;
    rig.Request("SpeedBoost", "watched");
    rig.CloseEarly();
    // Three seconds are more than the 2.5 s wait for a reward, so the first video has already
    // ended as Skipped.
    rig.Run(3.0f);
    rig.sdk.OnRewardedAdReceivedReward.Raise(AdsRig::AdUnit);  // too late for the first video
    rig.Run(0.5f);

    rig.Request("SpeedBoost", "closed early");
    // Closed without a reward of its own. If the late confirmation were remembered, this result
    // would be Finished.
    rig.CloseEarly();
    rig.Run(3.0f);
    EXPECT_THAT(rig.journal,
                ElementsAre("spinner 35", "spinner stop", "watched Skipped", "spinner 35", "spinner stop",
                            "closed early Skipped"));
}

TEST(AdsManagerRequest, NoAnswerFromTheServiceUnmutesAfter35SecondsAndKeepsTheRequest) {
    AdsRig rig;
    rig.sdk.ready = true;
    rig.Request("offline_earnings_boost");
    // The SDK has been asked to show but reports nothing. One check lies just before the 35 s
    // limit and one just after it, at 35.1 s.
    rig.Run(34.0f);
    EXPECT_TRUE(rig.Muted());
    rig.Run(1.1f);
    EXPECT_FALSE(rig.Muted());
    // The limit gives back the sound but does not end the request: the callback is kept and no
    // result is sent.
    EXPECT_TRUE(rig.ads->HasPendingCallback());
    EXPECT_THAT(rig.journal, ElementsAre("spinner 35"));

    // The answer may still come; the caller then hears it.
    rig.WatchToTheEnd();
    rig.Run(0.1f);
    EXPECT_THAT(rig.results, ElementsAre(AdShowResult::Finished));
    EXPECT_FALSE(rig.Muted());
}

TEST(AdsManagerRequest, ARequestBeforeTheServiceIsReadyFailsInsteadOfHanging) {
    AdsRig rig;
    // An SDK that never finishes initializing.
    engine::FakeAds silent;
    // This manager lives in the rig's scene and uses the rig's clock, so running the rig moves it
    // forward too.
    AdsManager* waiting = rig.audioRig.scene.CreateGameObject("Waiting")->AddComponent<AdsManager>(silent, rig.clock, "ffffffffffffffff");
    rig.Run(0.1f);
    std::vector<AdShowResult> results;
    waiting->ShowAdWithRewardCallback([&](AdShowResult r) { results.push_back(r); }, "game_item");
    // Slightly more than the 4 s wait for a video. Unlike the case of a video that is never ready,
    // no show is asked for and the failure comes from the manager itself.
    rig.Run(4.2f);
    EXPECT_TRUE(silent.showRequests.empty());
    EXPECT_THAT(results, ElementsAre(AdShowResult::Failed));
    EXPECT_FALSE(waiting->IsReadyAdRewarded());
}

TEST(AdsManagerLoading, FailedLoadsAreRetriedAfterDoublingDelaysUpTo64Seconds) {
    AdsRig rig;
    // The first load is requested during startup, without any call from the game.
    ASSERT_EQ(rig.sdk.loadRequests.size(), 1u);
    std::vector<float> delays;
    for (int failure = 0; failure < 7; ++failure) {
        // Each round raises one failure and counts the time until another load request appears.
        // The limit of 100 s keeps the test from looping forever if none comes.
        const auto before = rig.sdk.loadRequests.size();
        rig.sdk.OnRewardedAdLoadFailed.Raise(AdsRig::AdUnit, engine::AdError::NoFill);
        float waited = 0.0f;
        while (rig.sdk.loadRequests.size() == before && waited < 100.0f) {
            rig.Run(AdsRig::Frame);
            waited += AdsRig::Frame;
        }
        // The wait is measured in frames and may end slightly past the full second, so it is
        // rounded.
        delays.push_back(std::round(waited));
    }
    // The delay is 2 to the power of the failure count, so the sixth gives 64, and the seventh
    // stays there instead of going to 128.
    EXPECT_THAT(delays, ElementsAre(2, 4, 8, 16, 32, 64, 64));

    rig.sdk.OnRewardedAdLoaded.Raise(AdsRig::AdUnit);
    // A successful load starts the series anew: the next failure is followed by a load after 2 s,
    // not 64.
    EXPECT_EQ(rig.ads->retryAttempt, 0);
    rig.sdk.OnRewardedAdLoadFailed.Raise(AdsRig::AdUnit, engine::AdError::NoFill);
    const auto before = rig.sdk.loadRequests.size();
    rig.Run(2.05f);
    EXPECT_EQ(rig.sdk.loadRequests.size(), before + 1);
}

TEST(AdsManagerLoading, AClosedVideoLoadsTheNextAndAnSdkReadyFromAnEarlierSceneIsUsedAtOnce) {
    AdsRig rig;
    rig.sdk.ready = true;
    rig.Request("game_item");
    rig.WatchToTheEnd();
    // The closing of the video asks for the next one at once, as no frame has run since.
    EXPECT_EQ(rig.sdk.loadRequests.size(), 2u);

    // The next world's scene finds the SDK initialized already.
    engine::Scene nextScene;
    AdsManager* next = nextScene.CreateGameObject("Ads")->AddComponent<AdsManager>(rig.sdk, rig.clock, AdsRig::AdUnit);
    // A single tick is enough for the third load request, because the new manager does not wait
    // for an initialization event that has already passed.
    nextScene.Tick(AdsRig::Frame);
    EXPECT_EQ(rig.sdk.loadRequests.size(), 3u);
    EXPECT_TRUE(next->IsReadyAdRewarded());
}

}  // namespace
}  // namespace game::testing
