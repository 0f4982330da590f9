/*
 * Plays the part of an ad SDK as a state machine driven by Update(). Initialize() and a load only
 * start a timer, and their results are raised from a later Update(), even when the configured time
 * is zero. A show raises its first events at once, Update() then counts the watched time towards
 * the reward, and Close() ends it. One ad unit is in hand at a time, and the state is set before
 * the event goes out, so handlers may call back in.
 */
#include "engine/platform/SimulatedAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

SimulatedAds::SimulatedAds(AdsSettings settings, Random& random) : _settings(std::move(settings)), _random(random) {}

void SimulatedAds::Initialize() {
    if (_state != State::NotInitialized) return;
    _state = State::Initializing;
    _timer = _settings.initializeSeconds;
}

bool SimulatedAds::IsInitialized() const {
    return _state != State::NotInitialized && _state != State::Initializing;
}

void SimulatedAds::LoadRewardedAd(const std::string& adUnitId) {
    switch (_state) {
        case State::NotInitialized:
        case State::Initializing: OnRewardedAdLoadFailed.Raise(adUnitId, AdError::NotInitialized); return;
        case State::Idle:
            _state = State::Loading;
            _timer = _settings.loadSeconds;
            _adUnit = adUnitId;
            return;
        case State::Loading:
        case State::Ready:
        case State::Showing:
            // One video at a time: the request in hand answers this one too.
            return;
    }
}

bool SimulatedAds::IsRewardedAdReady(const std::string& adUnitId) const {
    return _state == State::Ready && adUnitId == _adUnit;
}

void SimulatedAds::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    // Tested first: while a video shows, IsInitialized() is true and IsRewardedAdReady() false, so
    // the later checks would report NotReady instead.
    if (_state == State::Showing) {
        OnRewardedAdDisplayFailed.Raise(adUnitId, AdError::AlreadyShowing);
        return;
    }
    if (!IsInitialized()) {
        OnRewardedAdDisplayFailed.Raise(adUnitId, AdError::NotInitialized);
        return;
    }
    if (!IsRewardedAdReady(adUnitId)) {
        OnRewardedAdDisplayFailed.Raise(adUnitId, AdError::NotReady);
        return;
    }
    _state = State::Showing;
    _timer = 0.0f;
    _placement = placement;
    _rewarded = false;
    OnRewardedAdDisplayed.Raise(adUnitId);
    // With no watching time required, the reward comes with the display and does not wait for an
    // Update().
    if (_settings.rewardSeconds <= 0.0f) {
        _rewarded = true;
        OnRewardedAdReceivedReward.Raise(adUnitId);
    }
}

void SimulatedAds::Update(float unscaledSeconds) {
    const float dt = std::max(0.0f, unscaledSeconds);
    switch (_state) {
        case State::Initializing:
            _timer -= dt;
            if (_timer <= 0.0f) {
                _state = State::Idle;
                OnInitialized.Raise();
            }
            return;
        case State::Loading:
            _timer -= dt;
            if (_timer <= 0.0f) {
                // Value() is in [0, 1): a fill rate of 1 always fills, 0 never does.
                if (_random.Value() < _settings.fillRate) {
                    _state = State::Ready;
                    OnRewardedAdLoaded.Raise(_adUnit);
                } else {
                    // Idle before the event, so a handler can retry the load immediately.
                    _state = State::Idle;
                    OnRewardedAdLoadFailed.Raise(_adUnit, AdError::NoFill);
                }
            }
            return;
        case State::Showing:
            _timer += dt;
            // The flag makes the reward come once per show. With rewardSeconds 5 and steps of 2,
            // it comes on the third step, at 6.
            if (!_rewarded && _timer >= _settings.rewardSeconds) {
                _rewarded = true;
                OnRewardedAdReceivedReward.Raise(_adUnit);
            }
            return;
        case State::NotInitialized:
        case State::Idle:
        case State::Ready: return;
    }
}

bool SimulatedAds::Close() {
    // The close button has its own delay, so if that is shorter than rewardSeconds a video can be
    // hidden without a reward.
    if (_state != State::Showing || _timer < _settings.closeButtonSeconds) return false;
    // Idle before the event, so that a handler may load the next video at once.
    _state = State::Idle;
    OnRewardedAdHidden.Raise(_adUnit);
    return true;
}

AdOverlay SimulatedAds::Overlay() const {
    AdOverlay overlay;
    if (_state != State::Showing) return overlay;
    overlay.showing = true;
    overlay.placement = _placement;
    // Counts down to the reward, not to the close button, and stays at 0 once the time has passed.
    overlay.secondsLeft = std::max(0.0f, _settings.rewardSeconds - _timer);
    overlay.rewardEarned = _rewarded;
    overlay.closeAllowed = _timer >= _settings.closeButtonSeconds;
    return overlay;
}

}  // namespace engine
