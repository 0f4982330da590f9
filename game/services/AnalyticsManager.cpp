/*
 * Turns game happenings into named analytics events and passes them to the platform's analytics
 * interface. Some arrive through subscriptions to the player state, made in Initialize and dropped
 * in ForgetPlayerInfo; the others come from direct calls to the Send methods. Each of those
 * methods hands a small builder to the Send template, which runs it, skips events without a name
 * and logs standard exceptions instead of letting them reach the game.
 */
#include "game/services/AnalyticsManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/IAnalytics.h"
#include "game/economy/PlayerInfoController.h"

namespace game {

namespace {

// An empty name means "send nothing"; builders return it to call an event off.
struct BuiltEvent {
    std::string name;
    AnalyticsManager::EventParams params;
};

}  // namespace

// May be called again with another player state: the old subscriptions go first, so one level-up
// is not reported twice. The pointer is kept for later reads, so ForgetPlayerInfo has to be called
// before that player state is destroyed.
void AnalyticsManager::Initialize(PlayerInfoController& playerInfoController) {
    // Dropping the subscriptions unsubscribes from the previous player state; it cannot fail.
    _playerSubscriptions.clear();
    _playerInfoController = &playerInfoController;
    _playerSubscriptions.push_back(playerInfoController.OnLevelUp.Subscribe([this](int level) { SendLevelUp(level); }));
    _playerSubscriptions.push_back(playerInfoController.OnMaxGameItemLevelReachedChanged.Subscribe(
        [this](int level) { SendNewMaxGameItemLevelAchieved(level); }));
    _playerSubscriptions.push_back(playerInfoController.OnHardCurrencyRecieved.Subscribe(
        [this](int amount, const std::string& source) { SendHardCurrencyRecieved(amount, source); }));
    _playerSubscriptions.push_back(playerInfoController.OnHardCurrencySpent.Subscribe(
        [this](int amount, const std::string& source) { SendHardCurrencySpent(amount, source); }));
    _isInitialized = true;
}

void AnalyticsManager::ForgetPlayerInfo(const PlayerInfoController& playerInfoController) {
    // Compares addresses, so a late call for a replaced player state does nothing: after
    // Initialize(A) and Initialize(B), forgetting A leaves B's subscriptions in place.
    if (_playerInfoController != &playerInfoController) return;
    _playerSubscriptions.clear();
    _playerInfoController = nullptr;
    _isInitialized = false;
}

// Takes a builder rather than a finished event so that reading the player state and joining
// strings also happen inside the try block. An event built by the caller beforehand would throw
// outside it.
template <class Build>
void AnalyticsManager::Send(Build build) {
    try {
        const BuiltEvent event = build();
        if (event.name.empty()) return;
        TrackRichEvent(event.name, event.params);
    } catch (const std::exception& e) {
        engine::Log::Error(
            std::string("Exception has occured while trying to send analytics info. Isolated and continue processing "
                        "without it. Exception: ") +
            e.what());
    }
}

// Has neither the empty-name check nor the exception guard; both come from going through Send.
void AnalyticsManager::TrackRichEvent(const std::string& eventName, const EventParams& eventParams) {
    _analytics.TrackEvent(eventName, eventParams);
}

std::string AnalyticsManager::EnvironmentPrefix() const {
    // Without a player state the world is unknown, which is what "na_" stands for.
    return _playerInfoController ? _playerInfoController->GetEnvironmentPrefix() : std::string("na_");
}

void AnalyticsManager::SendAdView(const std::string& adType, const std::string& lastRewardName,
                                  int rewardedAdsWatched, int playerLevel) {
    Send([&] {
        return BuiltEvent{"ad_view",
                          {{"af_level", std::to_string(playerLevel)},
                           {"counter", std::to_string(rewardedAdsWatched)},
                           {"item_received", lastRewardName},
                           {"ad_type", adType}}};
    });
}

// Without a player state the item level is reported as 0, so level 5 gives "na_level_5" with
// af_level "5" and max_item_level "0".
void AnalyticsManager::SendLevelUp(int level) {
    Send([&] {
        const int maxItemLevel = _playerInfoController ? _playerInfoController->MaxGameItemLevelReached() : 0;
        return BuiltEvent{EnvironmentPrefix() + "level_" + std::to_string(level),
                          {{"af_level", std::to_string(level)}, {"max_item_level", std::to_string(maxItemLevel)}}};
    });
}

// The level is part of the name and there are no parameters, so every level reached counts as an
// event of its own.
void AnalyticsManager::SendNewMaxGameItemLevelAchieved(int newMaxGameItemLevel) {
    Send([&] {
        return BuiltEvent{EnvironmentPrefix() + "max_item_level_achieved_" + std::to_string(newMaxGameItemLevel), {}};
    });
}

// The step numbers are written out instead of taken from the enum, so reordering TutorialSteps
// leaves the event names alone. SpeedBoostClose1, for example, gives "tutorial_step_complete_2".
void AnalyticsManager::SendTutorialStepCompleted(TutorialSteps tutorialStep) {
    Send([&] {
        // Only four steps mark the funnel; the rest send nothing.
        int number = 0;
        switch (tutorialStep) {
            case TutorialSteps::CloseNewGameItemMergedWindow2: number = 1; break;
            case TutorialSteps::SpeedBoostClose1: number = 2; break;
            case TutorialSteps::UfoWindowFreeButtonTap1: number = 3; break;
            case TutorialSteps::ShopWindowClose: number = 4; break;
            // The default event has an empty name, which makes Send drop it.
            default: return BuiltEvent{};
        }
        return BuiltEvent{"tutorial_step_complete_" + std::to_string(number), {}};
    });
}

void AnalyticsManager::SendTutorialFullCompletion() {
    Send([] { return BuiltEvent{"af_tutorial_completion", {}}; });
}

void AnalyticsManager::SendUfoWindowOpened(const std::string& rewardType) {
    Send([&] { return BuiltEvent{"ufo_window_opened_" + rewardType, {}}; });
}

// The reward type comes before the currency in the name: "a" and "b" give
// "ufo_reward_claimed_a_b".
void AnalyticsManager::SendUfoRewardClaimed(const std::string& rewardType, const std::string& currency) {
    Send([&] { return BuiltEvent{"ufo_reward_claimed_" + rewardType + "_" + currency, {}}; });
}

void AnalyticsManager::SendCrossPromoWindowOpened() {
    Send([] { return BuiltEvent{"cross_promo_window_opened", {}}; });
}

void AnalyticsManager::SendCrossPromoClicked(const std::string& target) {
    Send([&] { return BuiltEvent{"cross_promo_clicked_" + target, {}}; });
}

// The amount is there to fit the subscription's arguments and is not sent; only the source is
// reported. An empty source yields an empty name, so no event goes out with a bare prefix.
void AnalyticsManager::SendHardCurrencyRecieved(int /*input*/, const std::string& source) {
    Send([&] { return BuiltEvent{source.empty() ? std::string() : "hard_recieved_" + source, {}}; });
}

// Follows the same rule for spending: the source "time_warp_2" becomes "hard_spend_time_warp_2",
// with no price attached.
void AnalyticsManager::SendHardCurrencySpent(int /*input*/, const std::string& source) {
    Send([&] { return BuiltEvent{source.empty() ? std::string() : "hard_spend_" + source, {}}; });
}

}  // namespace game
