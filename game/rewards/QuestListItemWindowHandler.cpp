/*
 * Shows one quest as a row and hands the claim on to whoever filled the row. Build lays out the
 * widgets with the claim button and countdown hidden; Init then stores the quest, the callback and
 * the return time that the tap, Update and GetRewardIconPosition later read. The clock belongs
 * before Init, which already judges the countdown by it. After that Update only refreshes or hides
 * the countdown. No reward is paid here: a tap changes the row's look and calls the callback.
 */
#include "game/rewards/QuestListItemWindowHandler.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/quests/QuestsManager.h"

namespace game {

// The widget pointers are filled in here and null-checked by the methods that use them, so a row
// with some of them unset still takes Init and Update.
QuestListItemWindowHandler* QuestListItemWindowHandler::Build(engine::Transform& parent, const std::string& name,
                                                              const Theme& theme, bool daily) {
    engine::GameObject* row = UiLayout::Box(*parent.GetGameObject(), name, 0.0f, 0.0f, Width, Height);
    UiLayout::Picture(*row, theme, daily ? "quest_row_daily" : "quest_row_frame", theme.Colors.WindowFace)
        ->SetRaycastTarget(false);
    auto* handler = row->AddComponent<QuestListItemWindowHandler>();

    engine::GameObject* textArea = UiLayout::Box(*row, "MainText", 30.0f, 18.0f, 560.0f, 70.0f);
    handler->MainLabel = UiLayout::Label(*textArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                         engine::Text::Anchor::MiddleLeft, true);
    handler->MainTextLocalize = UiLayout::Localize(*handler->MainLabel, theme, "");

    engine::GameObject* barArea = UiLayout::Box(*row, "Progress", 30.0f, 112.0f, 400.0f, 52.0f);
    const UiLayout::Bar bar = UiLayout::MakeBar(*barArea, "ProgressBar", theme, {400.0f, 52.0f});
    handler->ProgressSlider = bar.Value;
    engine::GameObject* progressArea = UiLayout::Box(*row, "ProgressText", 440.0f, 104.0f, 170.0f, 68.0f);
    handler->ProgressLabel = UiLayout::Label(*progressArea, "Text", theme, "(0/0)", theme.Sizes.Caption,
                                             theme.Colors.TextDim, engine::Text::Anchor::MiddleLeft, true);

    // The reward: an icon of its kind and the amount, where the coins fly from.
    engine::GameObject* reward = UiLayout::Box(*row, "Reward", 620.0f, 14.0f, 220.0f, 80.0f);
    handler->RewardsTypeHardCurrencyRoot = UiLayout::Box(*reward, "HardCurrencyIcon", 0.0f, 4.0f, 72.0f, 72.0f);
    UiLayout::Icon(*handler->RewardsTypeHardCurrencyRoot, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    handler->RewardsTypeSoftCurrencyRoot = UiLayout::Box(*reward, "SoftCurrencyIcon", 0.0f, 4.0f, 72.0f, 72.0f);
    UiLayout::Icon(*handler->RewardsTypeSoftCurrencyRoot, theme, "icon_money", theme.Colors.Money);
    handler->RewardsTypeSoftCurrencyRoot->SetActive(false);
    engine::GameObject* amountArea = UiLayout::Box(*reward, "Amount", 80.0f, 0.0f, 140.0f, 80.0f);
    handler->RewardAmountLabel = UiLayout::Label(*amountArea, "Text", theme, "x0", theme.Sizes.Heading,
                                                 theme.Colors.Text, engine::Text::Anchor::MiddleLeft, true);

    engine::Button* claim = UiLayout::MakeButton(*row, "ClaimRewardButton", theme, UiLayout::ButtonStyle::Green,
                                                 "Button_Claim", {220.0f, 92.0f});
    UiLayout::RectOf(*claim->GetGameObject()).SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    UiLayout::RectOf(*claim->GetGameObject()).SetAnchoredPosition({-130.0f, 58.0f});
    handler->ClaimRewardButton = claim;
    // The lambda holds a bare pointer to the handler, so the subscription is kept in the handler
    // itself instead of being dropped when Build returns.
    handler->_claimTap = claim->OnClick.Subscribe([handler] { handler->OnClaimButtonPressed(); });
    claim->GetGameObject()->SetActive(false);

    // Over the bar while a claimed daily quest waits for its return: the claimed mark and the time left.
    engine::GameObject* countdown = UiLayout::Box(*row, "NextQuestAvailability", 20.0f, 100.0f, 600.0f, 80.0f);
    UiLayout::Picture(*countdown, theme, "quest_timer_plate", theme.Colors.HudPanel)->SetRaycastTarget(false);
    engine::GameObject* mark = UiLayout::Box(*countdown, "ClaimedMark", 8.0f, 4.0f, 72.0f, 72.0f);
    UiLayout::Icon(*mark, theme, "quest_claimed_mark", theme.Colors.ButtonGreen);
    engine::GameObject* timerArea = UiLayout::Box(*countdown, "Timer", 90.0f, 0.0f, 500.0f, 80.0f);
    handler->NextQuestAvailabilityTimerLabel = UiLayout::Label(
        *timerArea, "Text", theme, "", theme.Sizes.Caption, theme.Colors.Text, engine::Text::Anchor::MiddleLeft, true);
    handler->NextQuestAvailabilityTimerLabel->SetCounter(true);  // a new countdown every second
    // Only TIME changes afterwards: ShowCountdown replaces that parameter and leaves the term
    // alone.
    handler->NextQuestAvailabilityTimerLocalize =
        UiLayout::Localize(*handler->NextQuestAvailabilityTimerLabel, theme, "Quests_AvailableIn", {{"TIME", ""}});
    countdown->SetActive(false);
    return handler;
}

// A row can be filled again for another quest: the icons, the countdown box and the claim button
// are each set or cleared here, so nothing of the previous quest stays visible.
void QuestListItemWindowHandler::Init(const QuestInfoEntryDto& questInfoEntryDto, int progressCurrentValue,
                                      ClaimCallback callback,
                                      std::optional<engine::DateTimeOffset> nextQuestAvailableTime) {
    _questInfoEntryDto = questInfoEntryDto;
    _onQuestRewardClaimedCallback = std::move(callback);
    _nextQuestAvailableTime = nextQuestAvailableTime;

    const LogicCriteria& criteria = questInfoEntryDto.CompleteCriteria;
    // The term itself goes in as plain text first, so a row without a LocalizedText still shows
    // something.
    if (MainLabel) MainLabel->SetText(questInfoEntryDto.Text);
    if (MainTextLocalize) {
        // The parameters go in before the term, so the new term is never paired with the previous
        // quest's numbers.
        MainTextLocalize->SetParams({{"CRITERIAVALUE", std::to_string(criteria.CriteriaValue)},
                                     {"ADDITIONAL", std::to_string(criteria.AdditionalCriteriaValue)}});
        MainTextLocalize->SetTerm(questInfoEntryDto.Text);
    }
    if (ProgressSlider) {
        // Range before value: 7 set against an older range of 0 to 5 could be cut to 5. The label
        // below prints the raw numbers, so 12 of 10 reads "(12/10)".
        ProgressSlider->SetRange(0.0f, static_cast<float>(criteria.CriteriaValue));
        ProgressSlider->SetValueWithoutNotify(static_cast<float>(progressCurrentValue));
    }
    if (ProgressLabel) {
        ProgressLabel->SetText("(" + std::to_string(progressCurrentValue) + "/" +
                               std::to_string(criteria.CriteriaValue) + ")");
    }

    const GameReward& reward = questInfoEntryDto.QuestReward;
    // Both icons go off before one comes on. An unknown reward kind therefore leaves the row
    // without an icon, but still with its amount.
    if (RewardsTypeSoftCurrencyRoot) RewardsTypeSoftCurrencyRoot->SetActive(false);
    if (RewardsTypeHardCurrencyRoot) RewardsTypeHardCurrencyRoot->SetActive(false);
    switch (reward.GameRewardType) {
        case GameRewardType::HardCurrency:
            if (RewardsTypeHardCurrencyRoot) RewardsTypeHardCurrencyRoot->SetActive(true);
            break;
        case GameRewardType::SoftCurrency:
            if (RewardsTypeSoftCurrencyRoot) RewardsTypeSoftCurrencyRoot->SetActive(true);
            break;
        default:
            engine::Log::Error("Trying to initialize QuestListItem with unknown reward type: " +
                               std::string(EnumName(reward.GameRewardType)));
            break;
    }
    if (RewardAmountLabel) RewardAmountLabel->SetText("x" + std::to_string(reward.GameRewardValue));

    // The return moment itself still counts as waiting, matching the strict comparison in Update.
    // Without a clock, having a return time at all is enough to show the box, though its text is
    // not refreshed.
    const bool waiting = nextQuestAvailableTime && (!_clock || _clock->LocalNow() <= *nextQuestAvailableTime);
    if (engine::GameObject* box = CountdownBox()) box->SetActive(waiting);
    if (waiting && _clock) ShowCountdown(_clock->LocalNow());
    if (ClaimRewardButton) {
        // Progress alone decides: 10 of 10 shows the button, 9 of 10 hides it.
        ClaimRewardButton->GetGameObject()->SetActive(progressCurrentValue >= criteria.CriteriaValue);
    }
}

// Runs the countdown while its label is visible. Once the time has passed the box is hidden, which
// also hides the label inside it, so later frames stop at the visibility check although the return
// time stays stored.
void QuestListItemWindowHandler::Update() {
    if (!_clock || !_nextQuestAvailableTime || !NextQuestAvailabilityTimerLabel) return;
    if (!NextQuestAvailabilityTimerLabel->GetGameObject()->ActiveInHierarchy()) return;
    const engine::DateTimeOffset now = _clock->LocalNow();
    if (now > *_nextQuestAvailableTime) {
        if (engine::GameObject* box = CountdownBox()) box->SetActive(false);
        return;
    }
    ShowCountdown(now);
}

// The localized label is preferred; the fixed English sentence serves only a row that has no
// LocalizedText for the timer.
void QuestListItemWindowHandler::ShowCountdown(engine::DateTimeOffset localNow) {
    if (!_nextQuestAvailableTime) return;
    const engine::TimeSpan left = *_nextQuestAvailableTime - localNow;
    if (NextQuestAvailabilityTimerLocalize) {
        NextQuestAvailabilityTimerLocalize->SetParam("TIME", RemainingTime(left));
    } else if (NextQuestAvailabilityTimerLabel) {
        NextQuestAvailabilityTimerLabel->SetText(CountdownText(left));
    }
}

// Fractions are cut off, so 3725.9 s becomes 3725 and reads "01:02:05". Hours do not wrap at a
// day: 90000 s reads "25:00:00".
std::string QuestListItemWindowHandler::RemainingTime(engine::TimeSpan left) {
    long long seconds = static_cast<long long>(left.TotalSeconds());
    if (seconds < 0) seconds = -seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string QuestListItemWindowHandler::CountdownText(engine::TimeSpan left) {
    return "Available in " + RemainingTime(left);
}

// Reads the box's own flag, so it can be true while the row or its window is hidden; Update asks
// about the whole hierarchy instead.
bool QuestListItemWindowHandler::IsCountdownShown() const {
    const engine::GameObject* box = CountdownBox();
    return box && box->ActiveSelf();
}

// The row takes on its claimed look first and the callback comes last, so the listener finds the
// row already changed. A daily quest stays in the list and counts down; any other kind hides its
// row and passes no return time.
void QuestListItemWindowHandler::OnClaimButtonPressed() {
    std::optional<engine::DateTimeOffset> next;
    if (_questInfoEntryDto.QuestType == QuestType::Daily) {
        next = QuestsManager::NextLocalMidnight(_clock ? _clock->LocalNow() : engine::DateTimeOffset());
        _nextQuestAvailableTime = next;
        // Only the box is switched on here; the next Update writes the time into it.
        if (engine::GameObject* box = CountdownBox()) box->SetActive(true);
    } else {
        GetGameObject()->SetActive(false);
    }
    if (_onQuestRewardClaimedCallback)
        _onQuestRewardClaimedCallback(_questInfoEntryDto.Id, next, GetRewardIconPosition());
}

engine::Vector3 QuestListItemWindowHandler::GetRewardIconPosition() const {
    // The soft currency icon is the starting choice, so an unknown reward kind is logged and still
    // gets a usable point.
    engine::GameObject* icon = RewardsTypeSoftCurrencyRoot;
    switch (_questInfoEntryDto.QuestReward.GameRewardType) {
        case GameRewardType::HardCurrency: icon = RewardsTypeHardCurrencyRoot; break;
        case GameRewardType::SoftCurrency: break;
        default:
            engine::Log::Error("Trying to get reward icon position of QuestListItem with unknown reward type: " +
                               std::string(EnumName(_questInfoEntryDto.QuestReward.GameRewardType)));
            break;
    }
    // With no icon set, the coins start from the middle of the row itself.
    engine::GameObject* from = icon ? icon : GetGameObject();
    // The coins fly on the overlay in screen space.
    return UiLayout::ScreenCentreOf(*from);
}

// Finds the box by climbing two parents from the label, so the nesting made in Build must stay:
// one more container in between would make the show and hide calls act on the wrong object.
// Returns null when the label or a parent is absent, and callers check for that.
engine::GameObject* QuestListItemWindowHandler::CountdownBox() const {
    if (!NextQuestAvailabilityTimerLabel) return nullptr;
    // The label sits in "Timer" inside the box.
    engine::GameObject* timer = NextQuestAvailabilityTimerLabel->GetGameObject()->Parent();
    return timer ? timer->Parent() : nullptr;
}

}  // namespace game
