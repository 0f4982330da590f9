/*
 * Sells speed boost time for a video or hard currency and pays three milestone rewards once enough
 * boost is left. Purchases only add time to the player info; its report of added time starts
 * GiveRewardsIfCan, which pays through PayMilestone whether or not the window is open. The shared
 * state is the array of next available times: loading and paying write it, saving, the payout
 * check and the timers read it. Build makes the hidden window, Construct must come next, and saved
 * times are loaded after that because they are checked against the clock.
 */
#include "game/rewards/SpeedBoostWindowHandler.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/rewards/RewardEffects.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {

// The threshold here is only a caption. Payment is decided by secondsNeeded in Milestones, so
// changing a limit there needs the matching text here.
struct MilestoneLook {
    const char* name;
    const char* sprite;
    const char* thresholdText;
};
// The order is the milestone index, shared with Milestones, the stored times, TimerOf and IconOf.
constexpr MilestoneLook MilestoneLooks[3] = {{"Reward1", "speed_reward_1", "5:00"},
                                             {"Reward2", "speed_reward_2", "10:00"},
                                             {"Reward3", "speed_reward_3", "14:30"}};

}  // namespace

SpeedBoostWindowHandler* SpeedBoostWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "SpeedBoostWindow", theme,
                                                         {theme.Space.WindowWidth, 1700.0f}, "Window_SpeedBoost");
    auto* handler = window.Root->AddComponent<SpeedBoostWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    // The speedometer: the dial, the needle turning about its hub, the time left under it.
    engine::GameObject* meter = UiLayout::Box(body, "Speedometer", 150.0f, 0.0f, 560.0f, 560.0f);
    engine::GameObject* dial = UiLayout::Stretched(*meter, "Dial");
    UiLayout::Icon(*dial, theme, "boost_speedometer_dial", theme.Colors.ButtonBlue);
    handler->SpeedArrow =
        UiLayout::Place(*meter, "SpeedArrow", {0.5f, 0.5f}, {0.5f, 0.12f}, {}, {70.0f, 260.0f});
    UiLayout::Icon(*handler->SpeedArrow, theme, "boost_speedometer_needle", theme.Colors.ButtonRed);
    engine::GameObject* clock =
        UiLayout::Place(*meter, "Clock", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {280.0f, 100.0f});
    UiLayout::Picture(*clock, theme, "panel", theme.Colors.HudPanel, theme.Colors.HudPanel)->SetRaycastTarget(false);
    handler->ClockText = UiLayout::Label(*clock, "ClockText", theme, "00:00", theme.Sizes.Heading, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleCenter, true);

    engine::GameObject* barArea = UiLayout::Box(body, "ProgressBar", 50.0f, 585.0f, 760.0f, 50.0f);
    handler->ProgressBarImage = UiLayout::MakeBar(*barArea, "Bar", theme, {760.0f, 50.0f}, theme.Colors.Money).Value;

    // The three milestones, each a card: its reward, the boost time it needs, its cooldown.
    engine::GameObject* row = UiLayout::Box(body, "Milestones", 0.0f, 665.0f, 860.0f, 380.0f);
    for (int i = 0; i < 3; ++i) {
        const MilestoneLook& look = MilestoneLooks[i];
        // Cards are 270 wide with a gap of 15, so they start at 10, 295 and 580; the third ends at
        // 850 and leaves the same margin of 10 in the 860 row.
        engine::GameObject* card =
            UiLayout::Box(*row, look.name, 10.0f + 285.0f * static_cast<float>(i), 0.0f, 270.0f, 380.0f);
        UiLayout::Picture(*card, theme, "panel", theme.Colors.WindowRim)->SetRaycastTarget(false);
        engine::GameObject* need = UiLayout::Box(*card, "Threshold", 0.0f, 14.0f, 270.0f, 56.0f);
        UiLayout::Label(*need, "Text", theme, look.thresholdText, theme.Sizes.Caption, theme.Colors.Text,
                        engine::Text::Anchor::MiddleCenter, true);
        engine::GameObject* icon = UiLayout::Box(*card, "Icon", 55.0f, 74.0f, 160.0f, 160.0f);
        UiLayout::Icon(*icon, theme, look.sprite, theme.Colors.Money);
        engine::GameObject* amount = UiLayout::Box(*card, "Amount", 0.0f, 240.0f, 270.0f, 64.0f);
        // Only the third reward is a fixed number known now. The first two depend on what a time
        // warp is worth to the player, so OnWindowOpening fills them in.
        engine::Text* amountText = UiLayout::Label(
            *amount, "RewardText", theme, i == 2 ? "+" + std::to_string(HardCurrencyReward3) : "", theme.Sizes.Body,
            i == 2 ? theme.Colors.HardCurrency : theme.Colors.Money, engine::Text::Anchor::MiddleCenter, true);
        // Shown while the milestone cools down, hidden while it is ready.
        engine::GameObject* timerParent = UiLayout::Box(*card, "TimerParent", 20.0f, 308.0f, 230.0f, 60.0f);
        UiLayout::Picture(*timerParent, theme, "panel", theme.Colors.HudPanel, theme.Colors.HudPanel)
            ->SetRaycastTarget(false);
        engine::Text* timer = UiLayout::Label(*timerParent, "Timer", theme, "", theme.Sizes.Caption, theme.Colors.Text,
                                              engine::Text::Anchor::MiddleCenter, true);
        // UpdateTimers finds this plate as the label's direct parent and switches it, so no other
        // object may come between the two.
        timerParent->SetActive(false);
        // The third card's amount is not stored, because its text never changes after this point.
        if (i == 0) {
            handler->Reward1Icon = icon;
            handler->RewardText1 = amountText;
            handler->Timer1 = timer;
        } else if (i == 1) {
            handler->Reward2Icon = icon;
            handler->RewardText2 = amountText;
            handler->Timer2 = timer;
        } else {
            handler->Reward3Icon = icon;
            handler->Timer3 = timer;
        }
    }

    // Two ways to add 2:30 of boost, and the way to the time warps.
    const engine::Vector2 buttonSize{400.0f, theme.Space.ButtonHeight};
    engine::Button* video = UiLayout::MakeButton(body, "VideoButton", theme, UiLayout::ButtonStyle::Blue,
                                                 "SpeedBoost_AddForVideo", buttonSize);
    UiLayout::RectOf(*video->GetGameObject()).SetAnchors({0.25f, 0.0f}, {0.25f, 0.0f});
    UiLayout::RectOf(*video->GetGameObject()).SetAnchoredPosition({0.0f, 200.0f + buttonSize.y * 0.5f});
    handler->VideoButton = video->GetGameObject();
    handler->Keep(video->OnClick.Subscribe([handler] { handler->BuySpeedBoostTimeForAds(); }));

    engine::Button* buy =
        UiLayout::MakeButton(body, "HardCurrencyButton", theme, UiLayout::ButtonStyle::Orange, "", buttonSize);
    UiLayout::RectOf(*buy->GetGameObject()).SetAnchors({0.75f, 0.0f}, {0.75f, 0.0f});
    UiLayout::RectOf(*buy->GetGameObject()).SetAnchoredPosition({0.0f, 200.0f + buttonSize.y * 0.5f});
    engine::GameObject* plus = UiLayout::Box(*buy->GetGameObject(), "Time", 20.0f, 10.0f, 180.0f, 110.0f);
    UiLayout::Label(*plus, "Text", theme, "+2:30", theme.Sizes.Button * 0.85f, theme.Colors.Text,
                    engine::Text::Anchor::MiddleCenter, true);
    engine::GameObject* gem = UiLayout::Box(*buy->GetGameObject(), "Gem", 205.0f, 28.0f, 84.0f, 84.0f);
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* price = UiLayout::Box(*buy->GetGameObject(), "Price", 290.0f, 10.0f, 100.0f, 110.0f);
    UiLayout::Label(*price, "Text", theme, std::to_string(HardCurrencyBoostPrice), theme.Sizes.Button,
                    theme.Colors.Text, engine::Text::Anchor::MiddleLeft, true);
    handler->HardCurrencyButton = buy->GetGameObject();
    handler->Keep(buy->OnClick.Subscribe([handler] { handler->BuySpeedBoostTimeForHardCurrency(); }));

    engine::Button* warps = UiLayout::MakeButton(body, "TimeWarpsButton", theme, UiLayout::ButtonStyle::Green,
                                                 "SpeedBoost_TimeWarps", {600.0f, theme.Space.ButtonHeight});
    UiLayout::RectOf(*warps->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*warps->GetGameObject()).SetAnchoredPosition({0.0f, 20.0f + buttonSize.y * 0.5f});
    handler->TimeWarpsButton = warps->GetGameObject();
    // The target is read at the tap, not captured: Construct sets it only after Build has
    // finished.
    handler->Keep(warps->OnClick.Subscribe([handler] {
        if (handler->_timeWarps) handler->_timeWarps->OpenWindow();
    }));

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Meant to run once per window, since each call subscribes again. The player info and clock are
// kept as pointers and must outlive their use here. Saves, video, info message and time warps may
// be null; without a video or time warps the matching button is hidden.
void SpeedBoostWindowHandler::Construct(PlayerInfoController& playerInfo, engine::Clock& clock, SaveManager* saves,
                                        IRewardedVideo* video, InfoMessageWindowHandler* infoMessage,
                                        IGameWindow* timeWarps) {
    _playerInfo = &playerInfo;
    _clock = &clock;
    _saves = saves;
    _video = video;
    _infoMessage = infoMessage;
    _timeWarps = timeWarps;
    // Milestones hang on the event and not on the two purchase methods, so boost time added
    // elsewhere can earn them too.
    Keep(playerInfo.OnSpeedBoostTimeAdded.Subscribe([this] { GiveRewardsIfCan(); }));
    // The save asks for the times when it is written; without this subscription a restart would
    // forget the running cooldowns.
    if (saves) Keep(saves->OnNeedToSave.Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); }));
    if (VideoButton) VideoButton->SetActive(video != nullptr);
    if (TimeWarpsButton) TimeWarpsButton->SetActive(timeWarps != nullptr);
}

// ---------------------------------------------------------------- saved milestone times

void SpeedBoostWindowHandler::LoadGameData(const GameSaveDtoV2& gameSaveDto) {
    const auto& saved = gameSaveDto.SpeedBoostRewardsSaveEntryDto;
    const engine::DateTimeOffset times[3] = {saved.Reward1NextAvailableTime, saved.Reward2NextAvailableTime,
                                             saved.Reward3NextAvailableTime};
    // Without a clock, now is the smallest time, and a real saved time would be cut down to just
    // after it, which ends the cooldown. That is why Construct has to come before loading.
    const engine::DateTimeOffset now = _clock ? _clock->LocalNow() : engine::DateTimeOffset::MinValue();
    for (int i = 0; i < 3; ++i) {
        const int cooldown = Milestones[static_cast<std::size_t>(i)].cooldownSeconds;
        engine::DateTimeOffset time = times[i];
        // A time further ahead than a whole cooldown came from a clock set forward: it would lock the reward.
        if (time > now.AddSeconds(cooldown)) {
            engine::Log::Error(fmt::format(
                "Next speed boost reward is further away then {0} seconds. Should never happen. Set default vaule.",
                cooldown));
            // The wait is shortened, not cancelled. If the cooldown were 3600 s, a saved time 7200
            // s ahead would become 3600 s ahead; times in the past pass through unchanged and mean
            // ready.
            time = now.AddSeconds(cooldown);
        }
        _rewardNextAvailableTime[static_cast<std::size_t>(i)] = time;
    }
}

void SpeedBoostWindowHandler::SaveGameData(GameSaveDtoV2& gameSaveDto) const {
    auto& saved = gameSaveDto.SpeedBoostRewardsSaveEntryDto;
    saved.Reward1NextAvailableTime = _rewardNextAvailableTime[0];
    saved.Reward2NextAvailableTime = _rewardNextAvailableTime[1];
    saved.Reward3NextAvailableTime = _rewardNextAvailableTime[2];
}

// Counts milestones from 1 to 3, unlike the indices 0 to 2 used inside the class. Any other number
// gives the smallest time, which reads as ready.
engine::DateTimeOffset SpeedBoostWindowHandler::RewardNextAvailableTime(int milestone) const {
    if (milestone < 1 || milestone > 3) return engine::DateTimeOffset::MinValue();
    return _rewardNextAvailableTime[static_cast<std::size_t>(milestone - 1)];
}

// Without a clock the result is the smallest time, so no cooldown would start; GiveRewardsIfCan
// refuses to pay in that case.
engine::DateTimeOffset SpeedBoostWindowHandler::GetNextRewardAvailableTimeFromNow(int secondsCooldown) const {
    return _clock ? _clock->LocalNow().AddSeconds(secondsCooldown) : engine::DateTimeOffset::MinValue();
}

// ---------------------------------------------------------------- buying and milestones

int SpeedBoostWindowHandler::CurrentTimeSeconds() const {
    return _playerInfo ? _playerInfo->GetSpeedBoostSecondsLeft() : 0;
}

// The price is taken first and time is added only if that succeeded, so a refused payment ends in
// a warning with no boost.
void SpeedBoostWindowHandler::BuySpeedBoostTimeForHardCurrency() {
    if (!_playerInfo) return;
    if (!_playerInfo->TryRemoveHardCurrency(HardCurrencyBoostPrice, "speed_boost")) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NotEnoughHardCurrency, "");
        return;
    }
    _playerInfo->AddSpeedBoostTime(BoostStepSeconds);
}

void SpeedBoostWindowHandler::BuySpeedBoostTimeForAds() {
    if (!_video) return;
    // The answer arrives through a callback that captures this, so the window object must still
    // exist when the video reports back.
    _video->ShowRewardedVideo("SpeedBoost", [this](AdShowResult result) { AdViewCallback(result); });
}

// Only a finished video adds time. A failed one is explained to the player, while a skipped one
// was the player's own choice and passes silently.
void SpeedBoostWindowHandler::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            if (_playerInfo) _playerInfo->AddSpeedBoostTime(BoostStepSeconds);
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

// Pays every milestone that is reached and off cooldown in one pass, starting with the third. The
// seconds left are read once beforehand, so a payout cannot change the checks that follow it.
void SpeedBoostWindowHandler::GiveRewardsIfCan() {
    if (!_playerInfo || !_clock) return;
    const int secondsLeft = CurrentTimeSeconds();
    for (int i = 2; i >= 0; --i) {
        const Milestone& milestone = Milestones[static_cast<std::size_t>(i)];
        // The boost runs on while the player buys the next step, so two steps
        // never leave a whole 300 s: milestones 1 and 2 allow for a video's
        // length; milestone 3's mark already sits that far below the cap.
        const int grace = i < 2 ? StepGraceSeconds : 0;
        // Two steps bought 20 s apart leave 280 s; with a grace of 20 s or more the sum reaches
        // 300 and the first milestone counts.
        if (secondsLeft + grace < milestone.secondsNeeded) continue;
        // A time equal to now counts as ready, the same rule UpdateTimers uses to hide the plate.
        if (_rewardNextAvailableTime[static_cast<std::size_t>(i)] > _clock->LocalNow()) continue;
        PayMilestone(i);
    }
}

// Expects an index from 0 to 2 and both the player info and the clock to be set, which
// GiveRewardsIfCan has checked.
void SpeedBoostWindowHandler::PayMilestone(int index) {
    // The cooldown starts before the reward is paid, so the save that follows
    // the crystals already holds it: a restart cannot pay the milestone twice.
    _rewardNextAvailableTime[static_cast<std::size_t>(index)] =
        GetNextRewardAvailableTimeFromNow(Milestones[static_cast<std::size_t>(index)].cooldownSeconds);
    // A closed window gives no icon, and the effect then starts from the middle of the screen.
    const engine::GameObject* icon = IsOpened() ? IconOf(index) : nullptr;
    if (index == 2) {
        _playerInfo->AddHardCurrency(HardCurrencyReward3, "speed_boost_reward");
        // The crystals are saved at once; the time warp rewards below ask for no save here.
        if (_saves) _saves->SaveNow();
        RewardEffects::FlyHardCurrency(MainScreen(), icon);
        return;
    }
    _playerInfo->GiveTimeWarpRewardForHours(index == 0 ? TimeWarpReward1Hours : TimeWarpReward2Hours);
    RewardEffects::FlySoftCurrency(MainScreen(), icon);
}

// ---------------------------------------------------------------- the meter and the timers

void SpeedBoostWindowHandler::OnWindowOpening() {
    UpdateArrowRotation(false);
    // Puts the last refresh far in the past so the once-a-second limit in UpdateTimers lets the
    // next call through. Without it, a window reopened quickly could show old timers for up to a
    // second.
    _lastUpdateTime = -1.0e9;
    UpdateTimers();
    // The amounts are worked out on opening only and stay as they are while the window is open.
    if (_playerInfo) {
        if (RewardText1)
            RewardText1->SetText("+" + _playerInfo->GetTimeWarpRewardForHours(TimeWarpReward1Hours).ToString());
        if (RewardText2)
            RewardText2->SetText("+" + _playerInfo->GetTimeWarpRewardForHours(TimeWarpReward2Hours).ToString());
    }
}

void SpeedBoostWindowHandler::Update() {
    UpdateArrowRotation(true);
    UpdateTimers();
}

// The needle starts at the larger angle and falls as progress grows, whichever limit is the
// larger. With limits of -90 and 90, progress 0.25 gives 90 - 180 * 0.25 = 45.
float SpeedBoostWindowHandler::TargetAngle(float progress) const {
    const float high = std::max(MinAngle, MaxAngle);
    return high - std::fabs(MaxAngle - MinAngle) * progress;
}

void SpeedBoostWindowHandler::UpdateArrowRotation(bool withAnimation) {
    const float seconds = static_cast<float>(CurrentTimeSeconds());
    const float range = _maxTimeSeconds - _minTimeSeconds;
    // An empty range counts as no progress, which avoids dividing by zero. Over a range of 0 to
    // 900, 450 s gives 0.5 and anything above 900 stays at 1, while the clock text shows the
    // seconds unclamped.
    const float progress = range == 0.0f ? 0.0f : std::clamp((seconds - _minTimeSeconds) / range, 0.0f, 1.0f);
    _currentMeterProgress = progress;
    if (ClockText) ClockText->SetText(FormatCountdown(seconds));
    const float target = TargetAngle(progress);
    if (!withAnimation) {
        if (ProgressBarImage) ProgressBarImage->SetValueWithoutNotify(progress);
        if (SpeedArrow) SpeedArrow->GetTransform().SetLocalRotation(target);
        return;
    }
    // Each frame closes this share of the remaining gap. At a speed of 5 and a frame of 0.02 s the
    // share is 0.1, so a gap of 40 degrees shrinks by 4. The cap at 1 keeps a long frame from
    // carrying the needle past its target.
    const float rate = std::min(1.0f, GetTime().DeltaTime() * ArrowSpeed);
    if (ProgressBarImage) {
        const float fill = ProgressBarImage->Value();
        ProgressBarImage->SetValueWithoutNotify(fill + (progress - fill) * rate);
    }
    if (SpeedArrow) {
        const float angle = SpeedArrow->GetTransform().LocalRotation();
        SpeedArrow->GetTransform().SetLocalRotation(angle + (target - angle) * rate);
    }
}

void SpeedBoostWindowHandler::UpdateTimers() {
    const double gameTime = GetTime().GameTime();
    // Game time only spaces the refreshes; the time left comes from the clock, so a late refresh
    // does not make the countdown drift.
    if (gameTime - _lastUpdateTime < 1.0 || !_clock) return;
    _lastUpdateTime = gameTime;
    const engine::DateTimeOffset now = _clock->LocalNow();
    for (int i = 0; i < 3; ++i) {
        engine::Text* timer = TimerOf(i);
        if (!timer) continue;
        engine::Transform* parentTransform = timer->GetGameObject()->GetTransform().Parent();
        engine::GameObject* parent = parentTransform ? parentTransform->GetGameObject() : nullptr;
        const engine::DateTimeOffset next = _rewardNextAvailableTime[static_cast<std::size_t>(i)];
        const bool ready = next <= now;
        if (parent) parent->SetActive(!ready);
        // Part seconds are cut off, so the plate can read "00:00" during the last fraction before
        // it disappears.
        if (!ready) timer->SetText(FormatCountdown((next - now).TotalSeconds()));
    }
}

std::string SpeedBoostWindowHandler::FormatCountdown(double seconds) {
    const auto whole = static_cast<long long>(std::max(0.0, seconds));
    const long long hours = whole / 3600;
    const long long minutes = (whole / 60) % 60;
    const long long rest = whole % 60;
    if (hours > 0) return fmt::format("{0}:{1:02}:{2:02}", hours, minutes, rest);
    return fmt::format("{0:02}:{1:02}", minutes, rest);
}

// Anything other than 0 or 1 means the third timer, so callers keep to indices 0 to 2.
engine::Text* SpeedBoostWindowHandler::TimerOf(int index) const {
    return index == 0 ? Timer1 : index == 1 ? Timer2 : Timer3;
}

// Follows the same index rule as TimerOf; the result may be null, which the effects accept as no
// icon.
engine::GameObject* SpeedBoostWindowHandler::IconOf(int index) const {
    return index == 0 ? Reward1Icon : index == 1 ? Reward2Icon : Reward3Icon;
}

}  // namespace game
