#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "game/core/TutorialSteps.h"

namespace engine {
class IAnalytics;
}

namespace game {

class PlayerInfoController;

// Turns game moments into named custom events for the analytics service.
// One instance for the whole run; each main scene hands it its player state
// (Initialize), whose level-ups, new best creatures and hard-currency moves
// are then reported. Event names of the world's progress carry the world's
// prefix ("md_", "mm_", "bd_", "na_").
//
// Fire-and-forget: a failure while building or sending an event is logged and
// never reaches the game; nothing is retried or queued.
class AnalyticsManager {
public:
    using EventParams = std::map<std::string, std::string>;

    explicit AnalyticsManager(engine::IAnalytics& analytics) : _analytics(analytics) {}
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Moves the four player-state subscriptions to `playerInfoController`;
    // the previous scene's player state is no longer listened to.
    void Initialize(PlayerInfoController& playerInfoController);
    bool IsInitialized() const { return _isInitialized; }
    // The scene of `playerInfoController` has ended: its events are no longer
    // listened to and the world's prefix is unknown ("na_") until the next
    // Initialize. Another player state (a newer scene's) is kept.
    void ForgetPlayerInfo(const PlayerInfoController& playerInfoController);

    void TrackRichEvent(const std::string& eventName, const EventParams& eventParams = {});

    void SendAdView(const std::string& adType, const std::string& lastRewardName, int rewardedAdsWatched,
                    int playerLevel);
    void SendLevelUp(int level);
    void SendNewMaxGameItemLevelAchieved(int newMaxGameItemLevel);
    void SendTutorialStepCompleted(TutorialSteps tutorialStep);
    void SendTutorialFullCompletion();
    void SendUfoWindowOpened(const std::string& rewardType);
    void SendUfoRewardClaimed(const std::string& rewardType, const std::string& currency);
    void SendCrossPromoWindowOpened();
    void SendCrossPromoClicked(const std::string& target);
    void SendHardCurrencyRecieved(int input, const std::string& source);
    void SendHardCurrencySpent(int input, const std::string& source);

private:
    // Builds and sends one event; any error on the way is logged and dropped.
    template <class Build>
    void Send(Build build);
    std::string EnvironmentPrefix() const;

    engine::IAnalytics& _analytics;
    PlayerInfoController* _playerInfoController = nullptr;
    std::vector<engine::Subscription> _playerSubscriptions;
    bool _isInitialized = false;
};

}  // namespace game
