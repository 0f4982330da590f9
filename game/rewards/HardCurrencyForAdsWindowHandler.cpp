/*
 * Pays hard currency for watched videos along a ladder whose reward grows by one with each
 * finished video. _currentReward is the step to be paid next; once it reaches LadderFinished, one
 * past the last reward, the button locks and shows a countdown. A tap goes through
 * GiveHardCurrencyForAds to the video, whose result comes back to AdViewCallback, which pays and
 * then moves the ladder on. _lastUseTime marks the last paid video, and when the reset time has
 * passed since then the ladder starts again at 1. Update chooses between the two looks of the
 * button and ends the pause.
 */
#include "game/rewards/HardCurrencyForAdsWindowHandler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/VideoMark.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

HardCurrencyForAdsWindowHandler* HardCurrencyForAdsWindowHandler::Build(engine::GameObject& parent,
                                                                        const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "HardCurrencyForAdsWindow", theme, {940.0f, 1100.0f},
                                                         "Window_HardCurrencyForAds");
    auto* handler = window.Root->AddComponent<HardCurrencyForAdsWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 x 881

    engine::GameObject* stage = UiLayout::Box(body, "Stage", 0.0f, 0.0f, 860.0f, 400.0f);
    engine::GameObject* rays = UiLayout::Place(*stage, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {480.0f, 480.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.HardCurrency.WithAlpha(0.4f));
    rays->AddComponent<RotatingSpriteEffect>();
    engine::GameObject* gem = UiLayout::Place(*stage, "Gem", {0.5f, 0.5f}, {0.5f, 0.5f}, {-60.0f, 0.0f}, {240.0f, 240.0f});
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* reward = UiLayout::Place(*stage, "Reward", {0.5f, 0.5f}, {0.0f, 0.5f}, {70.0f, 0.0f}, {260.0f, 160.0f});
    handler->CurrentRewardText = UiLayout::Label(*reward, "CurrentRewardText", theme, "+1", theme.Sizes.Title * 1.4f,
                                                 theme.Colors.HardCurrency, engine::Text::Anchor::MiddleLeft, true);

    // The ladder: seven steps, filled as the videos are watched.
    engine::GameObject* ladderArea = UiLayout::Box(body, "LadderArea", 60.0f, 440.0f, 740.0f, 70.0f);
    const UiLayout::Bar bar = UiLayout::MakeBar(*ladderArea, "Ladder", theme, {740.0f, 70.0f});
    handler->ProgressBar = bar.Value;
    engine::GameObject* ladder = bar.Root;
    for (int i = 1; i <= MaximumReward; ++i) {
        // Cuts the bar into equal parts and centres an 80 wide box on each; the 40 is half a box.
        // With seven steps, step 4 has its centre at 740 * 3.5 / 7 = 370, the middle of the bar,
        // so its box starts at 330. The top of -5 lets the 80 high box stand out 5 units above and
        // below the 70 high bar.
        const float x = 740.0f * (static_cast<float>(i) - 0.5f) / static_cast<float>(MaximumReward) - 40.0f;
        engine::GameObject* step = UiLayout::Box(*ladder, "Step" + std::to_string(i), x, -5.0f, 80.0f, 80.0f);
        UiLayout::Label(*step, "Text", theme, "+" + std::to_string(i), theme.Sizes.Caption, theme.Colors.Text,
                        engine::Text::Anchor::MiddleCenter, true);
    }

    engine::GameObject* hintArea = UiLayout::Box(body, "HintArea", 40.0f, 550.0f, 780.0f, 120.0f);
    UiLayout::Localize(*UiLayout::Label(*hintArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDim),
                       theme, "HardCurrencyForAds_Hint");

    const engine::Vector2 buttonSize{theme.Space.WideButtonWidth, theme.Space.ButtonHeight};
    handler->ButtonAds =
        UiLayout::MakeButton(body, "ButtonAds", theme, UiLayout::ButtonStyle::Blue, "", buttonSize);
    UiLayout::RectOf(*handler->ButtonAds->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*handler->ButtonAds->GetGameObject()).SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 10.0f});
    handler->ButtonDefaultText = UiLayout::Stretched(*handler->ButtonAds->GetGameObject(), "ButtonDefaultText");
    UiLayout::Localize(*UiLayout::Label(*handler->ButtonDefaultText, "Text", theme, "", theme.Sizes.Button,
                                        theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true),
                       theme, "Button_Watch");
    handler->ButtonTimerText = UiLayout::Label(*handler->ButtonAds->GetGameObject(), "ButtonTimerText", theme, "",
                                               theme.Sizes.Button, theme.Colors.Text, engine::Text::Anchor::MiddleCenter,
                                               true);
    handler->ButtonTimerText->SetCounter(true);  // a new countdown every second
    // Takes both captions, so it has to come after they are built.
    AddVideoMark(*handler->ButtonAds->GetGameObject(),
                 {handler->ButtonDefaultText, handler->ButtonTimerText->GetGameObject()}, theme);
    // The ladder starts unfinished, so the button begins with its normal caption; Update swaps the
    // two later.
    handler->ButtonTimerText->GetGameObject()->SetActive(false);
    handler->Keep(handler->ButtonAds->OnClick.Subscribe([handler] { handler->GiveHardCurrencyForAds(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void HardCurrencyForAdsWindowHandler::Construct(PlayerInfoController& playerInfo, const engine::Clock& clock,
                                                IRewardedVideo& video, InfoMessageWindowHandler* infoMessage) {
    _playerInfo = &playerInfo;
    _clock = &clock;
    _video = &video;
    _infoMessage = infoMessage;
    // Fills in the text and bar from the starting step, so they are right before the first
    // opening.
    UpdateCurrentReward();
}

void HardCurrencyForAdsWindowHandler::OnWindowOpening() { ResetCurrentRewardIfTimedOut(); }

// The time runs from the last paid video and also applies to a half-climbed ladder: a player
// waiting at +4 for the whole reset time drops back to +1. Without a clock the step stays. Text
// and bar are redrawn either way.
void HardCurrencyForAdsWindowHandler::ResetCurrentRewardIfTimedOut() {
    if (_clock && _clock->UtcNow() - _lastUseTime >= engine::TimeSpan::FromMinutes(MinutesUntilRewardReset))
        _currentReward = 1;
    UpdateCurrentReward();
}

void HardCurrencyForAdsWindowHandler::ResetRewardTimer() {
    if (_clock) _lastUseTime = _clock->UtcNow();
}

void HardCurrencyForAdsWindowHandler::UpdateCurrentReward() {
    // On a finished ladder the step is 8, which is no reward, so the text stays at +7.
    if (CurrentRewardText) CurrentRewardText->SetText("+" + std::to_string(std::min(_currentReward, MaximumReward)));
    // The bar counts steps already paid, hence the minus one: step 1 gives 0, step 4 gives 3/7 or
    // about 0.43, and the finished ladder at 8 gives 7/7, a full bar.
    if (ProgressBar)
        ProgressBar->SetValue(
            std::clamp(static_cast<float>(_currentReward - 1) / static_cast<float>(MaximumReward), 0.0f, 1.0f));
}

void HardCurrencyForAdsWindowHandler::GiveHardCurrencyForAds() {
    PlaySound(SoundId::ClickBasic);
    // Done before the check below, so a pause that has just run out doesn't refuse the tap, and an
    // outdated step isn't carried into the video.
    ResetCurrentRewardIfTimedOut();
    if (!_video || _currentReward >= LadderFinished) return;
    // The lambda holds this, so the window must still exist when the result arrives.
    _video->ShowRewardedVideo("hard_for_ads", [this](AdShowResult result) { AdViewCallback(result); });
}

// Pays the step that is current when the result arrives, not the one at the tap. A failed or
// skipped video leaves both the step and the reset time untouched.
void HardCurrencyForAdsWindowHandler::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            // A finished ladder pays nothing more until its pause is over (8 is not a reward).
            if (!_playerInfo || _currentReward >= LadderFinished) return;
            // Pay first, then step up: at step 3 the player gets 3 and the next video is worth 4.
            // The other order would pay one too many and, after the seventh video, pay 8.
            _playerInfo->AddHardCurrency(_currentReward, "hard_for_ads");
            IncreaseCurrentReward();
            _playerInfo->AnimatehardCurrenccyReceivedDefault();
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

void HardCurrencyForAdsWindowHandler::IncreaseCurrentReward() {
    // Stops at LadderFinished, the value the other methods test for to refuse videos and lock the
    // button. Each paid video also restarts the reset time, so the pause is counted from the last
    // one.
    _currentReward = std::min(_currentReward + 1, LadderFinished);
    ResetRewardTimer();
    UpdateCurrentReward();
}

void HardCurrencyForAdsWindowHandler::Update() {
    // Unfinished ladder: the normal look is set again on each update, which also brings the button
    // back after a pause.
    if (_currentReward < LadderFinished) {
        if (ButtonDefaultText) ButtonDefaultText->SetActive(true);
        if (ButtonTimerText) ButtonTimerText->GetGameObject()->SetActive(false);
        if (ButtonAds) ButtonAds->SetInteractable(true);
        return;
    }
    // Without a clock the pause can't be measured, so the button keeps its present look.
    if (!_clock) return;
    const engine::TimeSpan timeUntilReset =
        _lastUseTime + engine::TimeSpan::FromMinutes(MinutesUntilRewardReset) - _clock->UtcNow();
    // The reset puts the step back to 1 and returns; the next Update then takes the branch above
    // and unlocks the button.
    if (timeUntilReset <= engine::TimeSpan::Zero()) {
        engine::Log::Info("timeUntilReset.TotalSeconds: " + std::to_string(timeUntilReset.TotalSeconds()));
        ResetCurrentRewardIfTimedOut();
        return;
    }
    if (ButtonTimerText) {
        ButtonTimerText->GetGameObject()->SetActive(true);
        ButtonTimerText->SetText(timeUntilReset.Format("mm\\:ss"));
    }
    if (ButtonDefaultText) ButtonDefaultText->SetActive(false);
    if (ButtonAds) ButtonAds->SetInteractable(false);
}

void HardCurrencyForAdsWindowHandler::CloseWindow() {
    // Closing a window that isn't open is logged and ignored, so the base class's closing doesn't
    // run for it.
    if (!IsOpened()) {
        engine::Log::Error("Trying to close HardCurrencyForAdsWindowHandler window, but it is not opened.");
        return;
    }
    GameWindow::CloseWindow();
}

}  // namespace game
