#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Time.h"
#include "engine/platform/IAdsSdk.h"
#include "game/ads/ISpinnerPopup.h"
#include "game/common/CoroutinesHelper.h"
#include "game/core/LogicCriteriaType.h"
#include "game/economy/PlayerInfoController.h"
#include "game/quests/QuestsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"

namespace game {

AdsManager::AdsManager(engine::IAdsSdk& sdk, const engine::Clock& clock, std::string adUnitRewardedId)
    : _sdk(sdk), _clock(clock), _adUnitRewardedId(std::move(adUnitRewardedId)) {}

void AdsManager::Construct(const Collaborators& collaborators) { _collaborators = collaborators; }

float AdsManager::RetryDelaySeconds(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(MaxRetryExponent, failures)));
}

void AdsManager::Start() {
    _initializedSubscription = _sdk.OnInitialized.Subscribe([this] { OnSdkInitialized(); });
    _sdk.Initialize();
    // The SDK outlives the scene: after a world change it is ready already
    // and does not announce it again.
    if (_sdk.IsInitialized()) OnSdkInitialized();
}

void AdsManager::OnSdkInitialized() {
    if (_sdkReady) return;
    _sdkReady = true;
    _rewardedSubscriptions.push_back(_sdk.OnRewardedAdLoaded.Subscribe([this](const std::string&) { retryAttempt = 0; }));
    _rewardedSubscriptions.push_back(_sdk.OnRewardedAdLoadFailed.Subscribe([this](const std::string&, engine::AdError) {
        ++retryAttempt;
        StartRoutine(RetryLoad(RetryDelaySeconds(retryAttempt)));
    }));
    _rewardedSubscriptions.push_back(_sdk.OnRewardedAdDisplayed.Subscribe([this](const std::string&) {
        PostResult(AdShowResult::Finished, true);
        ++_rewardedAdsWatched;
        if (_collaborators.Analytics) {
            const int level = _collaborators.Player ? _collaborators.Player->PlayerLevel() : 0;
            _collaborators.Analytics->SendAdView("rewarded", _lastRewardName, _rewardedAdsWatched, level);
        }
    }));
    _rewardedSubscriptions.push_back(_sdk.OnRewardedAdDisplayFailed.Subscribe(
        [this](const std::string&, engine::AdError) { PostResult(AdShowResult::Failed, true); }));
    _rewardedSubscriptions.push_back(
        _sdk.OnRewardedAdReceivedReward.Subscribe([this](const std::string&) { _userRewardForVideoActivated = true; }));
    _rewardedSubscriptions.push_back(
        _sdk.OnRewardedAdHidden.Subscribe([this](const std::string&) { _sdk.LoadRewardedAd(_adUnitRewardedId); }));
    _sdk.LoadRewardedAd(_adUnitRewardedId);
}

void AdsManager::OnDestroy() {
    _initializedSubscription = {};
    _rewardedSubscriptions.clear();
}

engine::Routine AdsManager::RetryLoad(float delaySeconds) {
    co_await engine::WaitForSecondsRealtime(delaySeconds);
    _sdk.LoadRewardedAd(_adUnitRewardedId);
}

bool AdsManager::IsReadyAdRewarded() const { return _sdkReady && _sdk.IsRewardedAdReady(_adUnitRewardedId); }

double AdsManager::SecondsSinceLastRewardedAdShowed() const {
    return (_clock.UtcNow() - LastTimeRewardedAdShowed).TotalSeconds();
}

void AdsManager::ShowAdWithRewardCallback(AdCallback adCallback, const std::string& rewardName) {
    _lastAdCallback = std::move(adCallback);
    _lastRewardName = rewardName;
    if (_collaborators.Spinner) _collaborators.Spinner->StartSpinner(SpinnerSecondsMaxShow);
    // A newer request takes over the wait of an older one instead of showing twice.
    if (auto running = _readinessWait.Lock()) StopRoutine(_readinessWait);
    _readinessWait = {};
    if (IsReadyAdRewarded()) {
        StartVideo();
        return;
    }
    _readinessWait = StartRoutine(WaitForReadinessThenShow());
}

engine::Routine AdsManager::WaitForReadinessThenShow() {
    for (int check = 0; check < ReadinessChecks; ++check) {
        if (IsReadyAdRewarded()) {
            StartVideo();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
    // The SDK reports a display failure when it has nothing, which ends the request.
    StartVideo();
}

void AdsManager::StartVideo() {
    if (!_sdkReady) {
        // Nothing is shown before the SDK is ready, and no event would ever
        // answer the request: it ends as a video that could not be shown.
        engine::Log::Warning("Rewarded video requested before the ads SDK was initialized.");
        PostResult(AdShowResult::Failed, false);
        return;
    }
    // A confirmation left over from an earlier video (one that came after its
    // wait ended) must not pay for this one.
    _userRewardForVideoActivated = false;
    Mute(true);
    LastTimeRewardedAdShowed = _clock.UtcNow();
    _showAwaitingResult = ++_shows;
    StartRoutine(UnmuteIfNoResult(_showAwaitingResult));
    _sdk.ShowRewardedAd(_adUnitRewardedId, _lastRewardName);
}

engine::Routine AdsManager::UnmuteIfNoResult(std::uint64_t show) {
    co_await engine::WaitForSecondsRealtime(UnmuteAfterSecondsWithoutResult);
    if (_showAwaitingResult != show) co_return;
    // The SDK never answered: the spinner has gone by now, and the game must
    // not stay silent. The request itself stays pending.
    _showAwaitingResult = 0;
    engine::Log::Warning("No rewarded video result 35 s after the show started; sound is back on.");
    Mute(false);
}

void AdsManager::Mute(bool mute) {
    if (_collaborators.Audio) _collaborators.Audio->SetMute(mute);
}

void AdsManager::PostResult(AdShowResult result, bool unmute) {
    _showAwaitingResult = 0;
    // One slot: a second event before the next frame replaces the first.
    _rewardedAdsCallbackDelayed = [this, result, unmute] { ShowResult(result, unmute); };
    _delayedPostedFrame = GetGameObject() ? GetTime().FrameCount() : 0;
}

void AdsManager::Update() {
    if (!_rewardedAdsCallbackDelayed || GetTime().FrameCount() <= _delayedPostedFrame) return;
    auto action = std::move(_rewardedAdsCallbackDelayed);
    _rewardedAdsCallbackDelayed = nullptr;
    action();
}

void AdsManager::ShowResult(AdShowResult result, bool unmute) {
    if (unmute) Mute(false);
    bool rewardUnconfirmed = false;
    switch (result) {
        case AdShowResult::Finished:
            engine::Log::Info("ShowResult Finished");
            if (_lastAdCallback) {
                if (_collaborators.Quests) {
                    _collaborators.Quests->IncrementActiveUserQuestsProgressWithType(LogicCriteriaType::RewardedAdsWatched,
                                                                                     0);
                }
                rewardUnconfirmed = !_userRewardForVideoActivated;
            }
            break;
        case AdShowResult::Skipped: engine::Log::Info("ShowResult Skipped"); break;
        case AdShowResult::Failed: engine::Log::Info("ShowResult Failed"); break;
        default: engine::Log::Warning("ShowResult: unknown response."); break;
    }
    if (!_lastAdCallback) return;
    LastTimeRewardedAdShowed = _clock.UtcNow();
    if (result == AdShowResult::Finished && rewardUnconfirmed) {
        // On the shared runner, so that the wait survives this component being switched off.
        auto wait = WaitForRewardConfirmation(engine::Ref<AdsManager>(this), GetTime().GameTime());
        if (_collaborators.Coroutines) _collaborators.Coroutines->DoCoroutine(std::move(wait));
        else StartRoutine(std::move(wait));
        return;
    }
    DeliverResult(result);
}

engine::Routine AdsManager::WaitForRewardConfirmation(engine::Ref<AdsManager> self, double startGameTime) {
    while (self && !self->_userRewardForVideoActivated &&
           self->GetTime().GameTime() - startGameTime < RewardConfirmationSeconds) {
        co_await engine::NextFrame();
    }
    if (!self) co_return;
    self->DeliverResult(self->_userRewardForVideoActivated ? AdShowResult::Finished : AdShowResult::Skipped);
}

void AdsManager::DeliverResult(AdShowResult result) {
    _userRewardForVideoActivated = false;
    if (_collaborators.Spinner) _collaborators.Spinner->StopSpinner();
    // Taken out before the call, so that a callback which asks for the next
    // video at once keeps that request.
    AdCallback callback = std::move(_lastAdCallback);
    _lastAdCallback = nullptr;
    if (callback) callback(result);
}

}  // namespace game
