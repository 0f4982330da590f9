#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/platform/IReviewService.h"
#include "game/ui/GameWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
}  // namespace engine

namespace game {

class CoroutinesHelper;
class EmailUtility;
class PlayerInfoController;
struct Theme;

// The rating window with five stars, offered at best creature levels 10, 15
// and 30 until the player has rated. Four or five stars start the platform's
// review flow (and send a short note); fewer open the feedback panel, whose
// Send mails the typed words. Either path pays 10 crystals once: only when the
// rating had not been completed before it started, never twice in a session
// or across a restart (the flag is saved). The crystals are credited the
// moment the path succeeds; the close and the crystal animation follow.
class RateUsWindowHandlerNew : public GameWindow {
public:
    static constexpr int StarCount = 5;
    static constexpr int RewardHardCurrency = 10;
    static constexpr float CloseButtonDelaySeconds = 5.0f;
    static constexpr float CloseAfterRewardSeconds = 1.0f;
    static constexpr float AnimateAfterCloseSeconds = 2.0f;

    static RateUsWindowHandlerNew* Build(engine::GameObject& parent, const Theme& theme);

    // review, mail and coroutines may be null: no review flow (logged as its error) /
    // no mail / the delays run on the window itself.
    void Construct(PlayerInfoController& playerInfo, engine::IReviewService* review, EmailUtility* mail,
                   CoroutinesHelper* coroutines);

    void LevelChanged(int level);
    void OpenWindow() override;
    void CloseWindow() override;
    void StarsClicked(int stars);
    void SendMessage();

    std::string WindowName() const override { return "RateUsWindowHandler"; }
    int Stars() const { return _stars; }
    bool StarsInteractable() const { return _starsInteractable; }
    bool IsFeedbackPanelShown() const;

    // Raised right after the crystals were credited (the root saves then).
    engine::Event<> OnRewardGiven;

    engine::GameObject* Frame = nullptr;
    std::array<engine::Button*, StarCount> StarButtons{};
    std::array<engine::GameObject*, StarCount> StarFills{};
    engine::GameObject* CloseButton = nullptr;
    engine::GameObject* FeedbackPanel = nullptr;
    engine::InputField* FeedbackInput = nullptr;
    engine::GameObject* SendButton = nullptr;

protected:
    void OnDestroy() override;

private:
    static constexpr float ShortHeight = 780.0f;
    static constexpr float TallHeight = 1270.0f;

    void ShowFeedbackPanel(bool shown);
    void SetStarsInteractable(bool value);
    void ShowStars(int stars);
    void StartReview(bool payable);
    void ReviewRequested(std::optional<engine::ReviewInfo> info, int errorCode, bool payable);
    void ReviewLaunched(int errorCode, bool payable);
    void GiveDelayedReward();
    engine::Routine ShowCloseButtonLater();
    static engine::Routine CloseAndAnimate(RateUsWindowHandlerNew* window, PlayerInfoController* player,
                                           std::shared_ptr<bool> alive);

    PlayerInfoController* _playerInfo = nullptr;
    engine::IReviewService* _review = nullptr;
    EmailUtility* _mail = nullptr;
    CoroutinesHelper* _coroutines = nullptr;
    std::optional<engine::ReviewInfo> _reviewInfo;
    int _stars = 3;
    bool _starsInteractable = true;
    // This session's crystals were paid (the saved flag guards the next sessions).
    bool _rewardPaid = false;
    engine::Subscription _levelChanged;
    // The review service answers later, perhaps after this window has gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
