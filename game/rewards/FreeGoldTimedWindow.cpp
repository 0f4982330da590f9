/*
 * Offers a timed gift of income and rests on one stored moment, the time from which the next gift
 * may be taken. Construct supplies the clock and the save hook, then LoadGameData brings in the
 * stored time; until both have run nothing can be collected. Update compares the clock with the
 * last known state and raises CanCollectUpdate when it flips, which is how listeners outside the
 * window learn of it. A tap goes through Collect to ClaimReward, which pays, moves the time
 * forward and asks for a save.
 */
#include "game/rewards/FreeGoldTimedWindow.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/core/RewardType.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

FreeGoldTimedWindow* FreeGoldTimedWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "FreeGoldTimedWindow", theme, {940.0f, 1100.0f}, "Window_FreeGold");
    auto* handler = window.Root->AddComponent<FreeGoldTimedWindow>();
    engine::GameObject& body = *window.Body;  // 860 x 881

    engine::GameObject* stage = UiLayout::Box(body, "Stage", 0.0f, 0.0f, 860.0f, 440.0f);
    engine::GameObject* rays = UiLayout::Place(*stage, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {520.0f, 520.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.45f));
    rays->AddComponent<RotatingSpriteEffect>();
    engine::GameObject* gift = UiLayout::Place(*stage, "Gift", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300.0f, 300.0f});
    UiLayout::Icon(*gift, theme, "daily_gift_box", theme.Colors.Money);

    engine::GameObject* amountArea = UiLayout::Box(body, "AmountArea", 0.0f, 450.0f, 860.0f, 110.0f);
    handler->GoldAmountText = UiLayout::Label(*amountArea, "GoldAmountText", theme, "+0", theme.Sizes.Title,
                                              theme.Colors.Money, engine::Text::Anchor::MiddleCenter, true);

    engine::GameObject* hintArea = UiLayout::Box(body, "HintArea", 40.0f, 580.0f, 780.0f, 70.0f);
    UiLayout::Localize(*UiLayout::Label(*hintArea, "Text", theme, "", theme.Sizes.Caption, theme.Colors.TextDim),
                       theme, "FreeGold_Hint");

    const engine::Vector2 buttonSize{theme.Space.WideButtonWidth, theme.Space.ButtonHeight};
    // The button gets no text of its own: CollectText and TimerText lie over each other on it, and
    // ShowCountdown shows one of the two.
    handler->CollectButton = UiLayout::MakeButton(body, "CollectButton", theme, UiLayout::ButtonStyle::Green,
                                                  "", buttonSize);
    UiLayout::RectOf(*handler->CollectButton->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*handler->CollectButton->GetGameObject()).SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 10.0f});
    handler->CollectText = UiLayout::Stretched(*handler->CollectButton->GetGameObject(), "CollectText");
    UiLayout::Localize(*UiLayout::Label(*handler->CollectText, "Text", theme, "", theme.Sizes.Button,
                                        theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true),
                       theme, "Button_Claim");
    // The countdown takes the caption's place until the gold waits.
    handler->TimerText = UiLayout::Label(*handler->CollectButton->GetGameObject(), "TimerText", theme, "",
                                         theme.Sizes.Button, theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true);
    handler->TimerText->SetCounter(true);  // a new countdown every second
    handler->Keep(handler->CollectButton->OnClick.Subscribe([handler] { handler->Collect(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Call this before LoadGameData: without a clock the check on the loaded time is skipped and
// CanCollect stays false. The objects are kept as pointers and must outlive their use here.
void FreeGoldTimedWindow::Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, SaveManager* saves) {
    _playerInfo = &playerInfo;
    _clock = &clock;
    _saves = saves;
    if (_saves) Keep(_saves->OnNeedToSave.Subscribe([this](GameSaveDtoV2& save) { SaveGameData(save); }));
}

void FreeGoldTimedWindow::LoadGameData(GameSaveDtoV2& gameSaveDto) {
    _nextFreeGoldAvailableTime = gameSaveDto.GlobalPlayerInfoSaveEntryDto.NextFreeGoldAvailableTime;
    // A wait can't be longer than one interval, so a larger one means the stored time and the
    // local clock disagree. If the clock was set back an hour with 300 seconds to go, 3900 seconds
    // would be left; the wait is cut to 600.
    if (_clock && _nextFreeGoldAvailableTime - _clock->LocalNow() >
                      engine::TimeSpan::FromSeconds(GoldRewardsIntervalSeconds)) {
        engine::Log::Error("Next free gold reward is further away then " + std::to_string(GoldRewardsIntervalSeconds) +
                           " seconds. Should never happen. Set default vaule.");
        _nextFreeGoldAvailableTime = GetNextRewardAvailableTimeFromNow();
    }
    // Must be set before CanCollect is asked, as that returns false until the load is done.
    // Storing the answer here keeps the next Update from taking it for a change.
    _loaded = true;
    _canCollect = CanCollect();
    UpdateButtonStates();
}

void FreeGoldTimedWindow::SaveGameData(GameSaveDtoV2& gameSaveDto) const {
    // Before a load the member holds only its default, which would overwrite the real time in the
    // save.
    if (!_loaded) return;
    gameSaveDto.GlobalPlayerInfoSaveEntryDto.NextFreeGoldAvailableTime = _nextFreeGoldAvailableTime;
}

bool FreeGoldTimedWindow::CanCollect() const {
    // Strictly later: at the exact moment the countdown reads 00:00 but the gift can't be taken
    // yet.
    return _loaded && _clock && _nextFreeGoldAvailableTime < _clock->LocalNow();
}

std::string FreeGoldTimedWindow::GetTimeLeftForNextReward() const {
    if (!_clock) return "00:00";
    engine::TimeSpan left = _nextFreeGoldAvailableTime - _clock->LocalNow();
    // Once the gift waits the difference is negative and keeps growing, so it is held at zero.
    if (left < engine::TimeSpan::Zero()) left = engine::TimeSpan::Zero();
    return left.Format("mm\\:ss");
}

engine::DateTimeOffset FreeGoldTimedWindow::GetNextRewardAvailableTimeFromNow() const {
    // With no clock the furthest possible time is given, so a missing clock can't make the gift
    // look due.
    if (!_clock) return engine::DateTimeOffset::MaxValue();
    return _clock->LocalNow().AddSeconds(GoldRewardsIntervalSeconds);
}

void FreeGoldTimedWindow::OnWindowOpening() {
    UpdateButtonStates();
    // Worked out at opening and not refreshed while the window stays open. It uses the same hours
    // as the payment in ClaimReward.
    if (GoldAmountText && _playerInfo)
        GoldAmountText->SetText("+" + _playerInfo->GetTimeWarpRewardForHours(TimeWarpRewardHours).ToString());
    _canCollect = CanCollect();
    ShowCountdown();
}

void FreeGoldTimedWindow::Update() {
    // Works in both directions: when the wait ends, and on the first update after a claim, because
    // Collect leaves _canCollect as it was. The event is therefore raised a second time after a
    // claim, and listeners must bear repeats.
    if (CanCollect() != _canCollect) {
        _canCollect = !_canCollect;
        UpdateButtonStates();
    }
    ShowCountdown();
}

void FreeGoldTimedWindow::ShowCountdown() {
    // Reads the stored _canCollect, so callers refresh that first; otherwise caption and countdown
    // would show the earlier state.
    if (CollectText) CollectText->SetActive(_canCollect);
    if (TimerText) {
        TimerText->GetGameObject()->SetActive(!_canCollect);
        TimerText->SetText(GetTimeLeftForNextReward());
    }
}

void FreeGoldTimedWindow::UpdateButtonStates() {
    if (CollectButton) CollectButton->SetInteractable(CanCollect());
    // Raised on each call, whether or not the answer changed.
    CanCollectUpdate.Raise();
}

void FreeGoldTimedWindow::Collect() {
    PlaySound(SoundId::ClickBasic);
    ClaimReward();
    UpdateButtonStates();
}

void FreeGoldTimedWindow::ClaimReward() {
    // Guards against a second tap: the first claim has already moved the time 600 seconds ahead,
    // so another one pays nothing.
    if (!_playerInfo || !CanCollect()) return;
    _playerInfo->GiveTimeWarpRewardForHours(TimeWarpRewardHours);
    // The new time is set before SaveNow, so a save that calls SaveGameData records the payment
    // together with the restarted wait.
    _nextFreeGoldAvailableTime = GetNextRewardAvailableTimeFromNow();
    if (_saves) _saves->SaveNow();
    // Effects only; the gift is already paid, so a missing main screen costs nothing but the
    // animation.
    if (MainUiCanvasHandler* main = MainScreen()) {
        main->AnimateFlyingSoftCurrency({0.0f, 0.0f, 0.0f}, true);
        main->ShowSplashForBonusEffect(RewardType::SoftCurrency);
    }
}

}  // namespace game
