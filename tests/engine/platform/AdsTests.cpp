/*
 * Tests two ad SDK implementations and the loading of the ads settings without waiting for real
 * time. Most SimulatedAds cases are tables of steps: Play runs them in order against one
 * SimulatedAds and, after each step, compares the events that EventLog gathered with the expected
 * ones. Time is passed in as seconds through Update and the random draws are queued beforehand, so
 * every outcome is fixed. State carries over from step to step, which makes the order of the rows
 * part of each test.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Paths.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/NoAds.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/testing/TempFolder.h"

using engine::testing::TempFolder;

using engine::AdError;
using engine::AdsSettings;
using engine::IAdsSdk;
using engine::SimulatedAds;

namespace {

// Used both as the configured ad unit and in the calls, so requests name the unit the settings
// know.
const std::string Unit = "0123456789abcdef";

// Turns error codes into words, so a failed comparison of events can be read directly. A value
// outside the listed cases gives "?".
std::string ErrorName(AdError e) {
    switch (e) {
        case AdError::None: return "None";
        case AdError::NotInitialized: return "NotInitialized";
        case AdError::NoFill: return "NoFill";
        case AdError::NotReady: return "NotReady";
        case AdError::AlreadyShowing: return "AlreadyShowing";
        case AdError::Unavailable: return "Unavailable";
    }
    return "?";
}

// Every event of an SDK as a line of text, in order.
class EventLog {
public:
    // The handlers capture this, so the log has to stay at the same address for as long as it is
    // subscribed.
    explicit EventLog(IAdsSdk& sdk) {
        _subs.push_back(sdk.OnInitialized.Subscribe([this] { Add("initialized"); }));
        _subs.push_back(sdk.OnRewardedAdLoaded.Subscribe([this](std::string u) { Add("loaded " + u); }));
        _subs.push_back(sdk.OnRewardedAdLoadFailed.Subscribe(
            [this](std::string u, AdError e) { Add("load failed " + u + " " + ErrorName(e)); }));
        _subs.push_back(sdk.OnRewardedAdDisplayed.Subscribe([this](std::string u) { Add("displayed " + u); }));
        _subs.push_back(sdk.OnRewardedAdDisplayFailed.Subscribe(
            [this](std::string u, AdError e) { Add("display failed " + u + " " + ErrorName(e)); }));
        _subs.push_back(sdk.OnRewardedAdReceivedReward.Subscribe([this](std::string u) { Add("reward " + u); }));
        _subs.push_back(sdk.OnRewardedAdHidden.Subscribe([this](std::string u) { Add("hidden " + u); }));
    }
    // The events since the last call.
    std::vector<std::string> Take() { return std::exchange(_events, {}); }

private:
    void Add(std::string e) { _events.push_back(std::move(e)); }
    std::vector<std::string> _events;
    // Declared after _events because members are destroyed in reverse order: the subscriptions go
    // before the vector their handlers write to.
    std::vector<engine::Subscription> _subs;
};

// The durations differ so that a step can cross one threshold at a time: the close button comes
// after 2 seconds of video, the reward after 5. With a fill rate of 0.5, a draw of 0.3 fills and
// one of 0.7 does not.
AdsSettings TestSettings() {
    AdsSettings s;
    s.adUnitRewardedId = Unit;
    s.fillRate = 0.5f;
    s.initializeSeconds = 0.5f;
    s.loadSeconds = 1.5f;
    s.rewardSeconds = 5.0f;
    s.closeButtonSeconds = 2.0f;
    return s;
}

// One row of a table. An empty expectedEvents is a check too: the action must raise nothing.
struct Step {
    const char* what;
    std::function<void(SimulatedAds&, engine::ScriptedRandom&)> action;
    std::vector<std::string> expectedEvents;
};

// The random source is created before the ads that use it and the log after them, so destruction
// runs the other way and neither is left with a dead reference.
void Play(const std::vector<Step>& steps) {
    engine::ScriptedRandom random;
    SimulatedAds ads(TestSettings(), random);
    EventLog events(ads);
    for (const auto& step : steps) {
        // All steps share one comparison line, so the step's name is what tells which of them
        // failed.
        SCOPED_TRACE(step.what);
        step.action(ads, random);
        EXPECT_EQ(events.Take(), step.expectedEvents);
    }
}

// Returns a closure so that a table row can carry its own duration. It is captured by value
// because the parameter is gone when the step runs.
auto Update(float seconds) {
    return [seconds](SimulatedAds& ads, engine::ScriptedRandom&) { ads.Update(seconds); };
}
// Queues the draw before asking for the ad, so the value is there whenever the load needs it. The
// default 0.1 lies below the fill rate of 0.5.
auto Load(float randomValue = 0.1f) {
    return [randomValue](SimulatedAds& ads, engine::ScriptedRandom& random) {
        random.QueueFloat(randomValue);
        ads.LoadRewardedAd(Unit);
    };
}
void Initialize(SimulatedAds& ads, engine::ScriptedRandom&) { ads.Initialize(); }
void Show(SimulatedAds& ads, engine::ScriptedRandom&) { ads.ShowRewardedAd(Unit, "lucky_spin"); }
void Close(SimulatedAds& ads, engine::ScriptedRandom&) { ads.Close(); }

// The waits add up to the exact limits: 0.4 + 0.1 reaches the 0.5 for initializing, 1.0 + 0.5 the
// 1.5 for loading, and 4.9 + 0.1 the 5.0 for the reward. Closing at 0 seconds is refused without
// an event, and a shown video is used up.
TEST(SimulatedAds, WatchingToTheEndEarnsTheRewardBeforeTheCloseHidesIt) {
    Play({
        {"initialize", Initialize, {}},
        {"still initializing", Update(0.4f), {}},
        {"initialized", Update(0.1f), {"initialized"}},
        {"load", Load(0.3f), {}},
        {"loading", Update(1.0f), {}},
        {"filled", Update(0.5f), {"loaded " + Unit}},
        {"show", Show, {"displayed " + Unit}},
        {"close button not there yet", Close, {}},
        {"watching", Update(4.9f), {}},
        {"watched", Update(0.1f), {"reward " + Unit}},
        {"close", Close, {"hidden " + Unit}},
        {"nothing loaded any more", Show, {"display failed " + Unit + " NotReady"}},
    });
}

// The draw of 0.7 fails only once the 1.5 seconds of loading are over, and a new load may follow.
// A second show is refused without ending the running one. Closing at 2 of 5 seconds is final: ten
// more seconds bring no late reward.
TEST(SimulatedAds, ClosingEarlyGivesNoRewardAndNoFillFailsTheLoad) {
    Play({
        {"initialize", Initialize, {}},
        {"initialized", Update(1.0f), {"initialized"}},
        {"load without fill", Load(0.7f), {}},
        {"no fill", Update(1.5f), {"load failed " + Unit + " NoFill"}},
        {"show without video", Show, {"display failed " + Unit + " NotReady"}},
        {"load again", Load(0.2f), {}},
        {"filled", Update(2.0f), {"loaded " + Unit}},
        {"show", Show, {"displayed " + Unit}},
        {"second show while showing", Show, {"display failed " + Unit + " AlreadyShowing"}},
        {"close button appears", Update(2.0f), {}},
        {"closed before the reward", Close, {"hidden " + Unit}},
        {"time goes on", Update(10.0f), {}},
    });
}

// The refusals arrive within the call itself, with no Update. Initialize alone is not enough,
// since its 0.5 seconds have not passed when the last load is tried.
TEST(SimulatedAds, NothingWorksBeforeInitialization) {
    Play({
        {"load", Load(), {"load failed " + Unit + " NotInitialized"}},
        {"show", Show, {"display failed " + Unit + " NotInitialized"}},
        {"initialize", Initialize, {}},
        {"load while initializing", Load(), {"load failed " + Unit + " NotInitialized"}},
    });
}

TEST(SimulatedAds, OverlayCountsDownAndAHiddenHandlerMayLoadTheNextVideo) {
    engine::ScriptedRandom random;
    SimulatedAds ads(TestSettings(), random);
    auto reload = ads.OnRewardedAdHidden.Subscribe([&](std::string unit) { ads.LoadRewardedAd(unit); });
    ads.Initialize();
    ads.Update(1.0f);
    random.QueueFloat(0.0f);
    ads.LoadRewardedAd(Unit);
    ads.Update(2.0f);
    EXPECT_FALSE(ads.Overlay().showing);
    ads.ShowRewardedAd(Unit, "daily_reward");
    ads.Update(1.5f);
    auto overlay = ads.Overlay();
    EXPECT_TRUE(overlay.showing);
    EXPECT_EQ(overlay.placement, "daily_reward");
    // 1.5 of 5 seconds are watched, which leaves 3.5 and is still short of the 2 seconds the close
    // button needs.
    EXPECT_FLOAT_EQ(overlay.secondsLeft, 3.5f);
    EXPECT_FALSE(overlay.closeAllowed);
    // Brings the total to 5.5 seconds, past the end: the time left stops at 0 instead of going to
    // -0.5.
    ads.Update(4.0f);
    overlay = ads.Overlay();
    EXPECT_FLOAT_EQ(overlay.secondsLeft, 0.0f);
    EXPECT_TRUE(overlay.rewardEarned);
    EXPECT_TRUE(overlay.closeAllowed);
    ASSERT_TRUE(ads.Close());
    // No Update lies between Close and this check, so the handler ran inside Close. Resetting the
    // state after raising the event would lose the load it started.
    EXPECT_EQ(ads.CurrentState(), SimulatedAds::State::Loading) << "the hidden handler's load was taken";
}

// Every request is answered at once, though NoAds gets no Update. Taking the events only at the
// end checks their order as well.
TEST(NoAds, NeverHasAVideoAndEveryShowFails) {
    engine::NoAds ads;
    EventLog events(ads);
    ads.Initialize();
    ads.LoadRewardedAd(Unit);
    EXPECT_FALSE(ads.IsRewardedAdReady(Unit));
    ads.ShowRewardedAd(Unit, "hard_for_ads");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"initialized", "load failed " + Unit + " NoFill",
                                                       "display failed " + Unit + " Unavailable"}));
}

TEST(AdsSettings, ReadsTheFileAndKeepsDefaultsForBadValues) {
    TempFolder data;
    TempFolder shipped;
    engine::LogCapture log;
    const engine::Paths paths(data.Path(), shipped.Path());

    const AdsSettings defaults = AdsSettings::Load(paths);
    EXPECT_TRUE(defaults.adUnitRewardedId.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Ads settings not found; rewarded videos have no ad unit."));

    // Each value takes another path: 1.5 is too large, 3 is a whole number accepted as a float, -1
    // is too small, and "soon" has the wrong type.
    TempFolder::Write(shipped.Path() / "settings/ads.json",
                      R"({"adUnitRewardedId": "fedcba9876543210", "fillRate": 1.5, "loadSeconds": 3,
                          "rewardSeconds": -1, "closeButtonSeconds": "soon"})");
    log.Clear();
    const AdsSettings s = AdsSettings::Load(paths);
    EXPECT_EQ(s.adUnitRewardedId, "fedcba9876543210");
    EXPECT_FLOAT_EQ(s.fillRate, AdsSettings{}.fillRate);
    EXPECT_FLOAT_EQ(s.loadSeconds, 3.0f);
    EXPECT_FLOAT_EQ(s.rewardSeconds, AdsSettings{}.rewardSeconds);
    EXPECT_FLOAT_EQ(s.closeButtonSeconds, AdsSettings{}.closeButtonSeconds);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ads setting fillRate is out of range; using 1."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ads setting rewardSeconds is out of range; using 5."));
    // The id was read from the same file that caused the errors, yet it must not appear in the
    // log.
    EXPECT_FALSE(log.ContainsSubstring("fedcba9876543210"));
}

}  // namespace
