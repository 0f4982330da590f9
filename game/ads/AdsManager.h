#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/platform/AdError.h"
#include "game/core/AdShowResult.h"

namespace engine {
class Clock;
class IAdsSdk;
}  // namespace engine

namespace game {

class AnalyticsManager;
class AudioManager;
class CoroutinesHelper;
class ISpinnerPopup;
class PlayerInfoController;
class QuestsManager;

// The main scene's rewarded videos: a window asks for a video with a reward
// name and learns whether the reward was earned (Finished), the video was
// closed early (Skipped) or none could be shown (Failed).
//
// The SDK's display events are handled on the frame after they arrive (on a
// phone, the first frame after the player returns from the full-screen video),
// and a Finished video still waits up to 2.5 s of game time for the SDK to
// confirm the reward, which some networks send only after the return. The
// game's sound is muted from the start of a video until its result.
//
// Set-up:
//   auto* ads = object->AddComponent<AdsManager>(sdk, clock, settings.adUnitRewardedId);
//   ads->Construct({&coroutinesHelper, &audio, &analytics, &quests, &player, &spinner});
// Any collaborator may be left out; calls to it are then skipped. The SDK is
// initialized on the first frame; nothing is loaded or shown before it says
// it is ready. Nothing here throws.
class AdsManager : public engine::Component {
public:
    using AdCallback = std::function<void(AdShowResult)>;

    struct Collaborators {
        CoroutinesHelper* Coroutines = nullptr;
        AudioManager* Audio = nullptr;
        AnalyticsManager* Analytics = nullptr;
        QuestsManager* Quests = nullptr;
        const PlayerInfoController* Player = nullptr;
        ISpinnerPopup* Spinner = nullptr;
    };

    static constexpr int SpinnerSecondsMaxShow = 35;
    static constexpr float UnmuteAfterSecondsWithoutResult = 35.0f;
    static constexpr int ReadinessChecks = 4;
    static constexpr float RewardConfirmationSeconds = 2.5f;
    static constexpr int MaxRetryExponent = 6;

    AdsManager(engine::IAdsSdk& sdk, const engine::Clock& clock, std::string adUnitRewardedId);

    void Construct(const Collaborators& collaborators);

    // The callback gets one result at most; a newer request replaces a pending
    // one, whose callback is then never called. `rewardName` names the reward
    // for analytics only.
    void ShowAdWithRewardCallback(AdCallback adCallback, const std::string& rewardName);
    bool IsReadyAdRewarded() const;
    double SecondsSinceLastRewardedAdShowed() const;

    // Seconds until the next load after `failures` consecutive failed loads: 2, 4, ... 64.
    static float RetryDelaySeconds(int failures);

    int retryAttempt = 0;
    engine::DateTimeOffset LastTimeRewardedAdShowed = engine::DateTimeOffset::MinValue();
    int RewardedAdsWatched() const { return _rewardedAdsWatched; }
    const std::string& LastRewardName() const { return _lastRewardName; }
    bool HasPendingCallback() const { return static_cast<bool>(_lastAdCallback); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void StartVideo();
    void PostResult(AdShowResult result, bool unmute);
    void ShowResult(AdShowResult result, bool unmute);
    void DeliverResult(AdShowResult result);
    void Mute(bool mute);
    engine::Routine WaitForReadinessThenShow();
    engine::Routine UnmuteIfNoResult(std::uint64_t show);
    engine::Routine RetryLoad(float delaySeconds);
    static engine::Routine WaitForRewardConfirmation(engine::Ref<AdsManager> self, double startGameTime);

    engine::IAdsSdk& _sdk;
    const engine::Clock& _clock;
    std::string _adUnitRewardedId;
    Collaborators _collaborators;
    engine::Subscription _initializedSubscription;
    std::vector<engine::Subscription> _rewardedSubscriptions;
    bool _sdkReady = false;

    int _rewardedAdsWatched = 0;
    AdCallback _lastAdCallback;
    std::string _lastRewardName;
    std::function<void()> _rewardedAdsCallbackDelayed;
    std::int64_t _delayedPostedFrame = 0;
    bool _userRewardForVideoActivated = false;
    engine::RoutineHandle _readinessWait;
    // Counts started videos; the show still waiting for its display event, 0 when none.
    std::uint64_t _shows = 0;
    std::uint64_t _showAwaitingResult = 0;
};

}  // namespace game
