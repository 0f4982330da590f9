/*
 * Shows one day of the daily reward: its number, the reward amount, a marker for today and a tick
 * once claimed. Build creates the parts, Init sets all of them for a given day and state, and
 * ClaimAnimation moves a shown panel to the claimed look with a short punch of the tick. Init can
 * be called again on the same panel, as it resets what an earlier call or animation left behind.
 */
#include "game/rewards/DailyRewardPanelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

namespace {
const char* StateName(DailyRewardPanelState state) {
    switch (state) {
        case DailyRewardPanelState::Claimed: return "Claimed";
        case DailyRewardPanelState::CanBeClaimed: return "CanBeClaimed";
        case DailyRewardPanelState::CanNotBeClaimed: return "CanNotBeClaimed";
    }
    // Reached only by a value outside the enumerators, such as a number cast to the type.
    return "Unknown";
}
}  // namespace

DailyRewardPanelHandler* DailyRewardPanelHandler::Build(engine::GameObject& parent, const std::string& name,
                                                        const Theme& theme, float x, float y, float width,
                                                        float height) {
    engine::GameObject* root = UiLayout::Box(parent, name, x, y, width, height);
    auto* panel = root->AddComponent<DailyRewardPanelHandler>();
    // On the root, so one alpha value fades the whole panel.
    panel->Group = root->AddComponent<engine::CanvasGroup>();
    UiLayout::Picture(*root, theme, "panel", theme.Colors.HudPanel, engine::Color{0.85f, 0.9f, 1.0f, 1.0f});

    engine::GameObject* today = UiLayout::Stretched(*root, "TodayMarker");
    UiLayout::Picture(*today, theme, "daily_reward_today", theme.Colors.Money.WithAlpha(0.5f));
    panel->TodayMarkerObjects.push_back(today);

    engine::GameObject* dayArea = UiLayout::Box(*root, "Day", 0.0f, 8.0f, width, 60.0f);
    panel->DayText = UiLayout::Label(*dayArea, "DayText", theme, "", theme.Sizes.Caption, theme.Colors.TextDark,
                                     engine::Text::Anchor::MiddleCenter, true);
    panel->DayTextLocalizedParam = UiLayout::Localize(*panel->DayText, theme, "Window_DailyRewardDay", {{"DAY", "1"}});

    // Sized by the shorter side so that it fits wide and tall panels. A panel of 200 x 300 gets a
    // gem of 84, centered at x 58, and a tick of 75.6 whose left edge is at 118.4, 6 short of the
    // right side.
    const float gem = std::min(width, height) * 0.42f;
    engine::GameObject* icon = UiLayout::Box(*root, "Gem", (width - gem) * 0.5f, 70.0f, gem, gem);
    UiLayout::Icon(*icon, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* rewardArea = UiLayout::Box(*root, "Reward", 0.0f, height - 72.0f, width, 60.0f);
    panel->RewardText = UiLayout::Label(*rewardArea, "RewardText", theme, "x0", theme.Sizes.Body,
                                        theme.Colors.HardCurrency, engine::Text::Anchor::MiddleCenter, true);

    const float tick = gem * 0.9f;
    panel->MarkIcon = UiLayout::Box(*root, "MarkIcon", width - tick - 6.0f, 50.0f, tick, tick);
    UiLayout::Icon(*panel->MarkIcon, theme, "daily_reward_tick", theme.Colors.Experience);
    panel->MarkIcon->SetActive(false);
    return panel;
}

void DailyRewardPanelHandler::Init(int dayNumber, DailyRewardPanelState state, int rewardAmount, bool isToday) {
    _state = state;
    _isToday = isToday;
    if (DayTextLocalizedParam) DayTextLocalizedParam->SetParam("DAY", std::to_string(dayNumber));
    if (RewardText) RewardText->SetText("x" + std::to_string(rewardAmount));
    for (engine::GameObject* marker : TodayMarkerObjects) marker->SetActive(isToday);
    // A punch cut short could leave the tick at an odd size.
    if (MarkIcon) MarkIcon->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    switch (state) {
        case DailyRewardPanelState::Claimed:
            if (MarkIcon) MarkIcon->SetActive(true);
            if (Group) Group->SetAlpha(ClaimedAlpha);
            break;
        // Both look the same here; the today marker is set by isToday alone, independent of the
        // state.
        case DailyRewardPanelState::CanBeClaimed:
        case DailyRewardPanelState::CanNotBeClaimed:
            if (MarkIcon) MarkIcon->SetActive(false);
            if (Group) Group->SetAlpha(1.0f);
            break;
        // The tick and the alpha keep their earlier values, though _state already holds the
        // unknown one.
        default:
            engine::Log::Error(std::string("Unknown state in DailyRewardPanelHandler: ") + StateName(state));
            break;
    }
}

// Sets the final look at once and animates on top of it, so the panel is claimed even if the tick
// is absent or the tween is cut short.
void DailyRewardPanelHandler::ClaimAnimation() {
    _state = DailyRewardPanelState::Claimed;
    if (Group) Group->SetAlpha(ClaimedAlpha);
    if (!MarkIcon) return;
    MarkIcon->SetActive(true);
    engine::Transform& transform = MarkIcon->GetTransform();
    // A second call during a punch starts from full size, not from a scale in between.
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::PunchScale(transform, {1.0f, 1.0f, 0.0f}, 0.35f, 2, 1.0f);
}

}  // namespace game
