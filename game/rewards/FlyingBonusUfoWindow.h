#pragma once
#include <functional>
#include <string>

#include "game/core/AdShowResult.h"
#include "game/core/TutorialSteps.h"
#include "game/rewards/FlyingBonusUfoWindowRewardType.h"
#include "game/ui/GameWindow.h"

namespace engine {
class GameObject;
class LocalizedText;
class Random;
}  // namespace engine

namespace game {

class AnalyticsManager;
class IRewardedVideo;
class InfoMessageWindowHandler;
class PlayerInfoController;
struct Theme;

// What the flying bonus brings when it is tapped: four bonus loot boxes or a
// one-minute income boost (for a video or 3 crystals), or 12 minutes of income
// for free. The reward is drawn at every opening.
class FlyingBonusUfoWindow : public GameWindow {
public:
    static constexpr int HardCurrencyPrice = 3;
    static constexpr float TimeWarpRewardHours = 0.2f;
    static constexpr int LootBoxesCount = 4;
    static constexpr float IncomeBoostSeconds = 60.0f;

    using IsStepFinished = std::function<bool(TutorialSteps)>;

    static FlyingBonusUfoWindow* Build(engine::GameObject& parent, const Theme& theme);

    // video, infoMessage and analytics may be null; isStepFinished empty counts every step as done.
    void Construct(PlayerInfoController& playerInfo, engine::Random& random, IRewardedVideo* video,
                   InfoMessageWindowHandler* infoMessage, AnalyticsManager* analytics, IsStepFinished isStepFinished);

    void OpenWindow() override;
    void BuyRewardForAds();
    void AdViewCallback(AdShowResult showResult);
    void BuyRewardForHardCurrency();
    void CollectRewardForFree();
    void GiveRewardAndCloseWindow();
    void CloseWindow() override;

    std::string WindowName() const override { return "FlyingBonusUfoWindow"; }
    FlyingBonusUfoWindowRewardType CurrentRewardType() const { return _currentRewardType; }

    engine::GameObject* RewardLootBoxesParentObject = nullptr;
    engine::GameObject* RewardIncomeBoostParentObject = nullptr;
    engine::GameObject* RewardFreeGoldParentObject = nullptr;
    engine::LocalizedText* RewardFreeGoldText = nullptr;
    engine::GameObject* FreeCollectButton = nullptr;
    engine::GameObject* BuyCollectButtonsParent = nullptr;
    engine::GameObject* VideoButton = nullptr;
    // The video button's caption: "Watch", or "Free" while the reward needs no video.
    engine::LocalizedText* VideoButtonCaption = nullptr;
    // Set by the tutorial: the video button gives the reward without a video. Cleared at every opening.
    bool DontShowAdsGiveFreeReward = false;

    // The tutorial's claim: the video button shows and gives the reward without a video, and says
    // so (a button reading "Watch" made a new player expect a video). Until the next opening.
    void GiveRewardWithoutVideo();

private:
    void ShowReward();
    void ReportClaim(const std::string& currency);

    PlayerInfoController* _playerInfo = nullptr;
    engine::Random* _random = nullptr;
    IRewardedVideo* _video = nullptr;
    InfoMessageWindowHandler* _infoMessage = nullptr;
    AnalyticsManager* _analytics = nullptr;
    IsStepFinished _isStepFinished;
    FlyingBonusUfoWindowRewardType _currentRewardType = FlyingBonusUfoWindowRewardType::Unknown;
};

}  // namespace game
