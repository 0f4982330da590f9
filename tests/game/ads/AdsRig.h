#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/platform/FakeAds.h"
#include "engine/platform/RecordingAnalytics.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ISpinnerPopup.h"
#include "game/common/CoroutinesHelper.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/economy/PlayerInfoController.h"
#include "game/quests/QuestsManager.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/services/ServicesTestDoubles.h"

namespace game::testing {

class JournalSpinner final : public ISpinnerPopup {
public:
    explicit JournalSpinner(std::vector<std::string>& journal) : _journal(journal) {}
    void StartSpinner(int secondsMaxShow) override { _journal.push_back("spinner " + std::to_string(secondsMaxShow)); }
    void StopSpinner() override { _journal.push_back("spinner stop"); }

private:
    std::vector<std::string>& _journal;
};

// The ads manager in a running main scene: a fake SDK that answers only when
// the test raises its events, the real audio manager (unmuted once the game
// is "loaded"), analytics into a recorder, and the rewarded-videos
// achievement (quest 200 of the shipped Dragons balance) active.
struct AdsRig {
    static constexpr const char* AdUnit = "0123456789abcdef";
    static constexpr float Frame = 0.05f;

    AdsRig() {
        player.QuestsProgress = {{200, 0, false, std::nullopt}};
        auto* object = audioRig.scene.CreateGameObject("Ads");
        coroutines = object->AddComponent<CoroutinesHelper>();
        ads = object->AddComponent<AdsManager>(sdk, clock, AdUnit);
        ads->Construct({coroutines, audioRig.audio, &analytics, &quests, &player, &spinner});
        Run(Frame);
        sdk.CompleteInitialization();
        Run(1.1f);  // the master volume has faded in
    }

    void Request(const std::string& rewardName, const std::string& caller = "caller") {
        ads->ShowAdWithRewardCallback(
            [this, caller](AdShowResult result) {
                journal.push_back(caller + " " + std::string(EnumName(result)));
                results.push_back(result);
            },
            rewardName);
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame) audioRig.scene.Tick(Frame);
    }
    // The SDK's events of a video the player watches to the end and closes.
    void WatchToTheEnd() {
        sdk.OnRewardedAdDisplayed.Raise(AdUnit);
        sdk.OnRewardedAdReceivedReward.Raise(AdUnit);
        sdk.OnRewardedAdHidden.Raise(AdUnit);
    }
    void CloseEarly() {
        sdk.OnRewardedAdDisplayed.Raise(AdUnit);
        sdk.OnRewardedAdHidden.Raise(AdUnit);
    }
    int QuestProgress() const { return player.QuestsProgress.front().QuestProgress; }
    bool Muted() const { return audioRig.audio->IsMuted(); }

    engine::FakeClock clock;
    engine::FakeAds sdk;
    engine::RecordingAnalytics sink;
    AnalyticsManager analytics{sink};
    engine::ScriptedRandom random;
    PlayerInfoController player{ShippedConfigs(), clock, random, GameEnvironment::Dragons};
    QuestsManager quests{player, ShippedConfigs()};
    std::vector<std::string> journal;
    std::vector<AdShowResult> results;
    JournalSpinner spinner{journal};
    // Last, so that the scene (and the components in it) goes first.
    AudioRig audioRig;
    CoroutinesHelper* coroutines = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace game::testing
