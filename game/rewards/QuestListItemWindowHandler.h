#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector3.h"
#include "game/core/QuestInfoEntryDto.h"

namespace engine {
class Button;
class Clock;
class GameObject;
class LocalizedText;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct Theme;

// One row of the achievements window: a quest's text with its numbers, its
// progress bar, its reward and, once the goal is reached, the claim button. A
// claimed daily quest shows, in place of its bar, the countdown to its return.
class QuestListItemWindowHandler : public engine::Component {
public:
    // The window's claim: the quest, when a daily quest comes back (none for an
    // achievement) and where the reward's coins start.
    using ClaimCallback = std::function<void(int questId, std::optional<engine::DateTimeOffset> next,
                                             engine::Vector3 rewardIconPosition)>;

    static constexpr float Width = 860.0f;
    static constexpr float Height = 200.0f;

    // A row named `name` under `parent`; `daily` picks the daily rows' frame.
    static QuestListItemWindowHandler* Build(engine::Transform& parent, const std::string& name, const Theme& theme,
                                             bool daily);

    // For the countdown; without one the countdown box stays as Init left it.
    void SetClock(const engine::Clock* clock) { _clock = clock; }

    void Init(const QuestInfoEntryDto& questInfoEntryDto, int progressCurrentValue, ClaimCallback callback,
              std::optional<engine::DateTimeOffset> nextQuestAvailableTime);
    void OnClaimButtonPressed();
    // The screen point of the reward icon of the quest's kind (the coins start there).
    engine::Vector3 GetRewardIconPosition() const;

    // "hh:mm:ss" of the time left, without sign; the hours are counted whole.
    static std::string RemainingTime(engine::TimeSpan left);
    // The countdown as the English table shows it: "Available in " and the time left.
    static std::string CountdownText(engine::TimeSpan left);

    const QuestInfoEntryDto& Quest() const { return _questInfoEntryDto; }
    bool IsCountdownShown() const;

    engine::Text* MainLabel = nullptr;
    engine::LocalizedText* MainTextLocalize = nullptr;
    engine::Text* ProgressLabel = nullptr;
    engine::Slider* ProgressSlider = nullptr;
    engine::Text* RewardAmountLabel = nullptr;
    engine::GameObject* RewardsTypeSoftCurrencyRoot = nullptr;
    engine::GameObject* RewardsTypeHardCurrencyRoot = nullptr;
    engine::Text* NextQuestAvailabilityTimerLabel = nullptr;
    engine::LocalizedText* NextQuestAvailabilityTimerLocalize = nullptr;
    engine::Button* ClaimRewardButton = nullptr;

protected:
    void Update() override;

private:
    engine::GameObject* CountdownBox() const;
    void ShowCountdown(engine::DateTimeOffset localNow);

    QuestInfoEntryDto _questInfoEntryDto;
    std::optional<engine::DateTimeOffset> _nextQuestAvailableTime;
    ClaimCallback _onQuestRewardClaimedCallback;
    const engine::Clock* _clock = nullptr;
    engine::Subscription _claimTap;
};

}  // namespace game
