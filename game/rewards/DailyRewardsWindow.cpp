/*
 * Runs a seven-card gift ladder from two saved values, the day index and the time of the next
 * gift. CanCollect compares that time with the clock and decides the cards, the buttons and the
 * countdown alike. Both claim buttons end in ClaimReward, which pays, moves the two values on and
 * asks for a save; the video button gets there through AdViewCallback. Construct has to run before
 * LoadGameData, because without a clock the saved time is not checked and nothing is collectable.
 */
#include "game/rewards/DailyRewardsWindow.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/persistence/SaveManager.h"
#include "game/rewards/DailyRewardPanelHandler.h"
#include "game/rewards/VideoMark.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

DailyRewardsWindow* DailyRewardsWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "DailyRewardsWindow", theme, {940.0f, 1500.0f}, "Window_DailyRewards");
    auto* handler = window.Root->AddComponent<DailyRewardsWindow>();
    engine::GameObject& body = *window.Body;  // 860 x 1281

    const float gap = theme.Space.Gap;
    // Two gaps and three cards fill the 860 units of the body. Index 4 lands in row 1, column 1;
    // index 6, the seventh day, opens row 2 and takes the full width.
    const float cardWidth = (860.0f - 2.0f * gap) / 3.0f;
    const float cardHeight = 300.0f;
    for (int i = 0; i < DaysRewardedTotal; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        const bool last = i == DaysRewardedTotal - 1;
        handler->DailyRewardPanels.push_back(DailyRewardPanelHandler::Build(
            body, "Day" + std::to_string(i + 1), theme, last ? 0.0f : column * (cardWidth + gap),
            row * (cardHeight + gap), last ? 860.0f : cardWidth, cardHeight));
    }

    // Three card rows with their gaps lie above, so the timer starts 20 units below the last of
    // them.
    engine::GameObject* timerArea = UiLayout::Box(body, "TimerArea", 0.0f, 3.0f * (cardHeight + gap) + 20.0f, 860.0f, 90.0f);
    handler->TimerText = UiLayout::Label(*timerArea, "TimerText", theme, "", theme.Sizes.Heading,
                                         theme.Colors.TextDark, engine::Text::Anchor::MiddleCenter, true);
    handler->TimerText->SetCounter(true);  // a new countdown every second

    const engine::Vector2 buttonSize{400.0f, theme.Space.ButtonHeight};
    handler->CollectButton = UiLayout::MakeButton(body, "CollectButton", theme, UiLayout::ButtonStyle::Green,
                                                  "Button_Claim", buttonSize);
    // Anchors at a quarter and three quarters of the 860-wide body put the two claim buttons
    // around x = 215 and x = 645. Construct moves this one to the centre when there is no video
    // service.
    UiLayout::RectOf(*handler->CollectButton->GetGameObject()).SetAnchors({0.25f, 0.0f}, {0.25f, 0.0f});
    UiLayout::RectOf(*handler->CollectButton->GetGameObject()).SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 10.0f});
    handler->Keep(handler->CollectButton->OnClick.Subscribe([handler] { handler->Collect(); }));

    handler->CollectForAdsButton = UiLayout::MakeButton(body, "CollectForAdsButton", theme,
                                                        UiLayout::ButtonStyle::Blue, "Button_x2", buttonSize);
    UiLayout::RectOf(*handler->CollectForAdsButton->GetGameObject()).SetAnchors({0.75f, 0.0f}, {0.75f, 0.0f});
    UiLayout::RectOf(*handler->CollectForAdsButton->GetGameObject())
        .SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 10.0f});
    handler->Keep(handler->CollectForAdsButton->OnClick.Subscribe([handler] { handler->CollectForAds(); }));
    engine::GameObject& forAds = *handler->CollectForAdsButton->GetGameObject();
    if (engine::Transform* label = forAds.GetTransform().Find("LabelArea"))
        AddVideoMark(forAds, {label->GetGameObject()}, theme);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void DailyRewardsWindow::Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, SaveManager* saves,
                                   IRewardedVideo* video, InfoMessageWindowHandler* infoMessage) {
    _playerInfo = &playerInfo;
    _clock = &clock;
    _saves = saves;
    _video = video;
    _infoMessage = infoMessage;
    // The save manager asks for data through this event, so SaveNow in ClaimReward depends on this
    // subscription to get the new day and time written.
    if (_saves) Keep(_saves->OnNeedToSave.Subscribe([this](GameSaveDtoV2& save) { SavegameData(save); }));
    if (CollectForAdsButton) CollectForAdsButton->GetGameObject()->SetActive(_video != nullptr);
    // Without videos the claim button stands alone, in the middle.
    if (CollectButton && !_video) {
        engine::RectTransform& claim = UiLayout::RectOf(*CollectButton->GetGameObject());
        claim.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    }
}

// Takes both values from the save but corrects them before anything uses them, then refreshes the
// buttons and, through the event, the badge.
void DailyRewardsWindow::LoadGameData(GameSaveDtoV2& gameSaveDto) {
    const DailyRewardsSaveEntryDto& saved = gameSaveDto.DailyRewardsSaveEntryDto;
    _nextDailyRewardAvailableTime = saved.NextDailyRewardAvailableTime;
    // A clock set back, or a damaged save, would otherwise hold the gift back for days.
    if (_clock && _nextDailyRewardAvailableTime - _clock->LocalNow() > engine::TimeSpan::FromDays(1)) {
        engine::Log::Error("Next daily reward is further away then 1 day. Should never happen. Set default vaule.");
        // A claim sets the time to the next midnight, so a gap of more than a day cannot come from
        // a normal claim. A saved time five days ahead becomes the coming midnight, and the player
        // waits hours instead of days.
        _nextDailyRewardAvailableTime = GetNextDayStartTime();
    }
    _currentDayOfRewards = saved.CurrentDayOfRewards;
    // The index goes straight into HardCurrencyRewards and DailyRewardPanels, so it has to stay
    // within 0 to 6; a saved 7 or -1 restarts the ladder at the first day.
    if (_currentDayOfRewards < 0 || _currentDayOfRewards >= DaysRewardedTotal) {
        engine::Log::Error("_currentDayOfRewards is not wthing the expected bonds (" +
                           std::to_string(_currentDayOfRewards) + "). Should never happen. Set default vaule.");
        _currentDayOfRewards = 0;
    }
    // Set before the refresh below, since CanCollect answers false until the flag is up and the
    // buttons would stay disabled.
    _loaded = true;
    UpdateButtonStates();
}

void DailyRewardsWindow::SavegameData(GameSaveDtoV2& gameSaveDto) const {
    // Before the load there is nothing of ours to write: the record keeps what the file had.
    if (!_loaded) return;
    gameSaveDto.DailyRewardsSaveEntryDto.CurrentDayOfRewards = _currentDayOfRewards;
    gameSaveDto.DailyRewardsSaveEntryDto.NextDailyRewardAvailableTime = _nextDailyRewardAvailableTime;
}

bool DailyRewardsWindow::CanCollect() const {
    // The comparison is strict: at the exact instant of the stored time the gift is still held
    // back, and it opens just after.
    return _loaded && _clock && _nextDailyRewardAvailableTime < _clock->LocalNow();
}

engine::DateTimeOffset DailyRewardsWindow::GetNextDayStartTime() const {
    // With no clock the answer is the far end of time, which keeps a gift from appearing by
    // default.
    if (!_clock) return engine::DateTimeOffset::MaxValue();
    // Date drops the time of day before the day is added, so a claim at 09:00 and one at 23:59 on
    // the same date both give the same midnight.
    return _clock->LocalNow().Date().AddDays(1);
}

void DailyRewardsWindow::OnWindowOpening() { ShowPanels(); }

void DailyRewardsWindow::ShowPanels() {
    // The loop below indexes the cards by day, so any other count leaves them as they are, and the
    // button refresh is skipped too.
    if (DailyRewardPanels.size() != static_cast<std::size_t>(DaysRewardedTotal)) {
        engine::Log::Info("There are less or more Daily rewards panels(" + std::to_string(DailyRewardPanels.size()) +
                          ") than days to reward(" + std::to_string(DaysRewardedTotal) + ").");
        return;
    }
    // The index names the next gift to take, not the last one taken. With c = 3 and a gift
    // waiting, cards 0 to 2 are claimed, card 3 can be claimed and the rest cannot. With no gift
    // waiting, card 3 is closed as well.
    const int c = _currentDayOfRewards;
    const bool k = CanCollect();
    for (int i = 0; i < DaysRewardedTotal; ++i) {
        DailyRewardPanelState state = DailyRewardPanelState::Claimed;
        if (i >= c) {
            if (k || c > 0)
                state = (i == c && k) ? DailyRewardPanelState::CanBeClaimed : DailyRewardPanelState::CanNotBeClaimed;
            // c = 0 with nothing to collect: the ladder has just wrapped, all seven are taken.
        }
        // Today is the waiting card, or else the one taken last. After a claim that leaves c = 3,
        // that is card 2; after the ladder wraps to c = 0, it is card 6.
        const bool today = k ? i == c : i == (c == 0 ? DaysRewardedTotal - 1 : c - 1);
        DailyRewardPanels[static_cast<std::size_t>(i)]->Init(i + 1, state, HardCurrencyRewards[static_cast<std::size_t>(i)],
                                                             today);
    }
    UpdateButtonStates();
}

// Called after a load, a claim and the drawing of the cards. The event goes out even if the answer
// did not change, so listeners must accept repeats.
void DailyRewardsWindow::UpdateButtonStates() {
    const bool can = CanCollect();
    if (CollectButton) CollectButton->SetInteractable(can);
    if (CollectForAdsButton) CollectForAdsButton->SetInteractable(can);
    CanCollectUpdate.Raise();
}

std::string DailyRewardsWindow::TimerTextNow() const {
    if (CanCollect()) return "NOW";
    // Before the load the stored time is the maximum value, and a countdown to it would mean
    // nothing, so the text stays empty.
    if (!_clock || !_loaded) return "";
    engine::TimeSpan left = _nextDailyRewardAvailableTime - _clock->LocalNow();
    // The clock is read again after CanCollect, so the moment may pass between the two reads;
    // clamping shows 00:00:00 instead of a negative time.
    if (left < engine::TimeSpan::Zero()) left = engine::TimeSpan::Zero();
    return left.Format("hh\\:mm\\:ss");
}

void DailyRewardsWindow::Update() {
    if (TimerText) TimerText->SetText(TimerTextNow());
}

void DailyRewardsWindow::Collect() {
    PlaySound(SoundId::ClickBasic);
    // No check is needed here, because ClaimReward returns without paying when no gift waits.
    ClaimReward(false);
    UpdateButtonStates();
}

void DailyRewardsWindow::CollectForAds() {
    PlaySound(SoundId::ClickBasic);
    // Stops a video from starting when there is nothing to double. ClaimReward tests again when
    // the result arrives, as the gift may have been taken meanwhile.
    if (!_video || !CanCollect()) return;
    _video->ShowRewardedVideo("daily_reward", [this](AdShowResult result) { AdViewCallback(result); });
}

// Only a finished video pays. After a failed or skipped one the gift still waits, and the player
// can try again or take the single amount.
void DailyRewardsWindow::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            ClaimReward(true);
            UpdateButtonStates();
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

void DailyRewardsWindow::ClaimReward(bool isDoubleReward) {
    if (!_playerInfo || !CanCollect()) return;
    // The day is copied because the index moves on before the animation needs the card that was
    // paid.
    const int day = _currentDayOfRewards;
    DailyRewardPanelHandler* panel =
        DailyRewardPanels.size() == static_cast<std::size_t>(DaysRewardedTotal) ? DailyRewardPanels[static_cast<std::size_t>(day)] : nullptr;
    // Paid, moved on and saved before any animation: a kill now neither loses nor doubles the gift.
    _playerInfo->AddHardCurrency(HardCurrencyRewards[static_cast<std::size_t>(day)] * (isDoubleReward ? 2 : 1), "");
    // The seventh day pays 13, or 26 when doubled, and the index goes back to 0. Moving the time
    // to the next midnight makes CanCollect false, which is what blocks a second payment.
    _currentDayOfRewards = day == DaysRewardedTotal - 1 ? 0 : day + 1;
    _nextDailyRewardAvailableTime = GetNextDayStartTime();
    if (_saves) _saves->SaveNow();
    // A video result can arrive after the window was closed. The gift is paid all the same, and
    // just the card animation and the flying crystals are left out.
    if (panel && IsOpened()) {
        panel->ClaimAnimation();
        if (MainScreen())
            MainScreen()->AnimateFlyingHardCurrency(UiLayout::ScreenCentreOf(*panel->GetGameObject()), false);
    }
}

}  // namespace game
