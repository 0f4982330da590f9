/*
 * Builds the wheel window and runs a spin from payment to prize. The three ways to pay meet in
 * DoRandomSpin, which draws the sector first and then sets up a turn that ends on it, so the
 * animation never decides the prize. Update moves the wheel through Turn, and Turn calls
 * GiveReward once when the time is up. FinishSpinNow cuts a turn short through the same path, for
 * a save or for closing the window. The flag _spinning ties it together: it blocks a second
 * payment during a turn and a second prize after it. Build must run before Construct, which hides
 * the video button if there is no video service.
 */
#include "game/rewards/LuckySpinWindow.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/core/GlobalConstants.h"
#include "game/core/RewardType.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/rewards/VideoMark.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/ITalkingPerson.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {
constexpr float WheelSize = 760.0f;
// The 170 wide icons reach 235 + 85 = 320 from the centre, inside the wheel's radius of 380.
constexpr float IconRadius = 235.0f;
constexpr float Pi = 3.14159265358979f;
}  // namespace

LuckySpinWindow* LuckySpinWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "LuckySpinWindow", theme, {940.0f, 1490.0f}, "Window_LuckySpin");
    auto* handler = window.Root->AddComponent<LuckySpinWindow>();
    engine::GameObject& body = *window.Body;  // 860 x 1271

    engine::GameObject* stage = UiLayout::Box(body, "Stage", (860.0f - WheelSize) * 0.5f, 30.0f, WheelSize, WheelSize);
    handler->SpinnableObject = UiLayout::Stretched(*stage, "SpinnableObject");
    UiLayout::Icon(*handler->SpinnableObject, theme, "lucky_wheel", theme.Colors.ButtonOrange);
    // Sector i is centred i x 60 degrees clockwise from the top, so turning the wheel by i x 60 brings it under the pointer.
    for (int i = 0; i < SectorCount; ++i) {
        // Sine gives x and cosine gives y, so angles start at the top and run clockwise: sector 1
        // at 60 degrees lands at about (203.5, 117.5), up and to the right.
        const float angle = static_cast<float>(i) * 60.0f * Pi / 180.0f;
        engine::GameObject* icon =
            UiLayout::Place(*handler->SpinnableObject, "Sector" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                            {IconRadius * std::sin(angle), IconRadius * std::cos(angle)}, {170.0f, 170.0f});
        UiLayout::Icon(*icon, theme, "lucky_wheel_sector_" + std::to_string(i), theme.Colors.Money);
        // The negative turn tilts the icon along with its sector, so it stands upright once the
        // wheel has brought it to the top.
        icon->GetTransform().SetLocalRotation(-static_cast<float>(i) * 60.0f);
        // These three sectors send flying coins or crystals from their icon, so the indices must
        // match cases 0, 2 and 4 in GiveReward.
        if (i == 0) handler->SoftCurrencyReward1Icon = icon;
        if (i == 2) handler->HardCurrencyRewardIcon = icon;
        if (i == 4) handler->SoftCurrencyReward2Icon = icon;
    }
    engine::GameObject* pointer =
        UiLayout::Place(*stage, "Pointer", {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {130.0f, 150.0f});
    UiLayout::Icon(*pointer, theme, "lucky_wheel_pointer", theme.Colors.ButtonRed);

    const float rowFree = WheelSize + 80.0f;
    engine::GameObject* freeRow = UiLayout::Box(body, "FreeSpinRow", 0.0f, rowFree, 860.0f, theme.Space.ButtonHeight);
    // The button and the countdown below share this row; ShowTimers shows one and hides the other.
    handler->FreeSpinButton = UiLayout::MakeButton(*freeRow, "FreeSpinButton", theme, UiLayout::ButtonStyle::Green,
                                                   "Button_Free", {560.0f, theme.Space.ButtonHeight});
    handler->Keep(handler->FreeSpinButton->OnClick.Subscribe([handler] { handler->UseFreeLuckySpin(); }));
    handler->NextFreeSpinAvailableTimerText = UiLayout::Localize(
        *UiLayout::Label(*freeRow, "NextFreeSpinTimer", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                         engine::Text::Anchor::MiddleCenter, true),
        theme, "LuckySpin_NextFreeSpin", {{"TIME", "00:00:00"}});

    const float rowPaid = rowFree + theme.Space.ButtonHeight + 50.0f;
    const engine::Vector2 buttonSize{400.0f, theme.Space.ButtonHeight};
    engine::GameObject* paidRow = UiLayout::Box(body, "PaidRow", 0.0f, rowPaid, 860.0f, theme.Space.ButtonHeight);
    handler->AdsButton = UiLayout::MakeButton(*paidRow, "AdsButton", theme, UiLayout::ButtonStyle::Blue, "", buttonSize);
    // Anchors at 0.25 and 0.75 of the 860 wide row set the two buttons 430 apart, which leaves a
    // gap of 30 between widths of 400.
    UiLayout::RectOf(*handler->AdsButton->GetGameObject()).SetAnchors({0.25f, 0.5f}, {0.25f, 0.5f});
    engine::GameObject& ads = *handler->AdsButton->GetGameObject();
    // The label has its own object so that ShowTimers can swap it for the countdown without
    // touching the button.
    handler->AdsButtonText = UiLayout::Stretched(ads, "AdsButtonText");
    UiLayout::Localize(*UiLayout::Label(*handler->AdsButtonText, "Text", theme, "", theme.Sizes.Button,
                                        theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true),
                       theme, "Button_Watch");
    handler->AdsButtonTimer = UiLayout::Label(ads, "AdsButtonTimer", theme, "", theme.Sizes.Body, theme.Colors.Text,
                                              engine::Text::Anchor::MiddleCenter, true);
    handler->AdsButtonTimer->SetCounter(true);  // a new countdown every second
    handler->Keep(handler->AdsButton->OnClick.Subscribe([handler] { handler->BuyForAds(); }));
    AddVideoMark(ads, {handler->AdsButtonText, handler->AdsButtonTimer->GetGameObject()}, theme);

    handler->HardCurrencyButton = UiLayout::MakeButton(*paidRow, "HardCurrencyButton", theme,
                                                       UiLayout::ButtonStyle::Orange, "", buttonSize);
    UiLayout::RectOf(*handler->HardCurrencyButton->GetGameObject()).SetAnchors({0.75f, 0.5f}, {0.75f, 0.5f});
    engine::GameObject* gem = UiLayout::Box(*handler->HardCurrencyButton->GetGameObject(), "Gem", 90.0f, 25.0f, 90.0f, 90.0f);
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* price = UiLayout::Box(*handler->HardCurrencyButton->GetGameObject(), "Price", 190.0f, 10.0f, 140.0f, 110.0f);
    UiLayout::Label(*price, "Text", theme, std::to_string(HardCurrencyPrice), theme.Sizes.Button, theme.Colors.Text,
                    engine::Text::Anchor::MiddleLeft, true);
    handler->Keep(handler->HardCurrencyButton->OnClick.Subscribe([handler] { handler->BuyForHardCurrency(); }));

    engine::GameObject* attempts = UiLayout::Box(body, "Attempts", 0.0f, rowPaid + theme.Space.ButtonHeight + 10.0f, 430.0f, 64.0f);
    handler->AttemptsText = UiLayout::Label(*attempts, "AttemptsText", theme, "(0/0)", theme.Sizes.Body,
                                            theme.Colors.TextDim, engine::Text::Anchor::MiddleCenter, true);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// The references are kept as pointers and the subscriptions capture this window, so the services
// have to outlive it. Subscribing does not fill in the attempts text; OnWindowOpening does that.
void LuckySpinWindow::Construct(PlayerInfoController& playerInfo, const engine::Clock& clock, engine::Random& random,
                                SaveManager* saves, IRewardedVideo* video, InfoMessageWindowHandler* infoMessage,
                                ITalkingPerson* talkingPerson) {
    _playerInfo = &playerInfo;
    _clock = &clock;
    _random = &random;
    _saves = saves;
    _video = video;
    _infoMessage = infoMessage;
    _talkingPerson = talkingPerson;
    _attempts = playerInfo.OnSpinAttemptsChanged.Subscribe([this](int attempts) { UpdateAttemtps(attempts); });
    // Without a save manager there is no hook, and a running turn then ends by time or by closing
    // the window.
    if (_saves) _save = _saves->OnNeedToSave.Subscribe([this](GameSaveDtoV2& save) { Paid(save); });
    // ShowTimers changes just the button's children and UpdateAttemtps its interactable state, so
    // a button hidden here is not brought back by them.
    if (AdsButton) AdsButton->GetGameObject()->SetActive(_video != nullptr);
}

// The numbers are sector indices and must stay in step with GiveReward and the order of
// RewardsWeights.
std::string LuckySpinWindow::GetNameFromRewardItemNumber(int number) {
    switch (number) {
        case 0: return "Timewarp x4";
        case 1: return "Loot Boxes x4";
        case 2: return "Crystals x20";
        case 3: return "IncomeBoost x60";
        case 4: return "Timewarp x24";
        case 5: return "SpeedBoost x150";
        default: return "Unknown";
    }
}

// The weights add up to 332, so sector 1 with 110 comes up in about 33% of draws and sector 4 with
// 2 in about 0.6%.
int LuckySpinWindow::DrawSector() {
    if (!_random) return 0;
    return VelkStaticHelpers::GetRandomWeightedIndex(RewardsWeights, *_random);
}

// Takes no payment itself. It returns false when a turn is running or there is no random source,
// and callers must see to it that nothing is charged in that case.
bool LuckySpinWindow::DoRandomSpin() {
    if (_spinning || !_random) return false;
    _sector = DrawSector();
    _duration = _random->Range(MinSpinSeconds, MaxSpinSeconds);
    // One full turn for each second, rounded, keeps the average speed similar: 4.2 s gives 4
    // turns, 5.5 s gives 6.
    const float turns = std::nearbyint(_duration);  // halves to even
    // Whole turns are taken off the start angle. The target is at least 4 x 360 = 1440, so from a
    // start below 360 the wheel always turns forward by more than 1080 degrees.
    float rotation = SpinnableObject ? SpinnableObject->GetTransform().LocalRotation() : 0.0f;
    while (rotation >= 360.0f) rotation -= 360.0f;
    _fromRotation = rotation;
    // The target is absolute, not added to the start: 5 turns to sector 2 end at 5 x 360 + 120 =
    // 1920, wherever the wheel stood before.
    _toRotation = turns * 360.0f + static_cast<float>(_sector) * 60.0f;
    _elapsed = 0.0f;
    _spinning = true;
    if (SpinnableObject) SpinnableObject->GetTransform().SetLocalRotation(_fromRotation);
    return true;
}

void LuckySpinWindow::Update() {
    if (_spinning) Turn(GetTime().DeltaTime());
    ShowTimers();
}

// Progress is capped at 1, so a long frame cannot carry the wheel past its sector, and a duration
// of zero counts as finished. With OutQuart, half the time already covers 1 - 0.5^4 = 94% of the
// way, which leaves a long slow end.
void LuckySpinWindow::Turn(float seconds) {
    _elapsed += seconds;
    const float t = _duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    if (SpinnableObject)
        SpinnableObject->GetTransform().SetLocalRotation(_fromRotation +
                                                         (_toRotation - _fromRotation) * engine::Easing::Evaluate(EasingType, t));
    if (t < 1.0f) return;
    // Cleared before the prize is given: if the prize sets off a save, Paid then finds no running
    // turn and cannot pay a second time.
    _spinning = false;
    GiveReward(_sector);
}

// Adding the whole duration to the elapsed time always reaches progress 1, so the wheel jumps to
// its target and pays through the normal path. Without a running turn it does nothing.
void LuckySpinWindow::FinishSpinNow() {
    if (_spinning) Turn(_duration);
}

// Runs inside a save that is being gathered. Raising the event again calls this method once more,
// but the turn has ended by then, so the inner call returns at the first line and there is no
// endless loop.
void LuckySpinWindow::Paid(GameSaveDtoV2& save) {
    if (!_spinning) return;
    FinishSpinNow();
    // The parts written before this one wrote the state before the prize: every part writes again.
    if (_saves) _saves->OnNeedToSave.Raise(save);
}

// The coins need an icon on an open window to start from; the splash is shown either way, as long
// as there is a main screen.
void LuckySpinWindow::FlySoftCurrencyFrom(engine::GameObject* icon) {
    MainUiCanvasHandler* main = MainScreen();
    if (!main) return;
    if (icon && IsOpened()) main->AnimateFlyingSoftCurrency(UiLayout::ScreenCentreOf(*icon), false);
    main->ShowSplashForBonusEffect(RewardType::SoftCurrency);
}

// Pays by sector index without checking that a spin took place, so a direct call pays as well. The
// order of the cases has to match the icons on the wheel.
void LuckySpinWindow::GiveReward(int randomItem) {
    if (!_playerInfo) return;
    switch (randomItem) {
        case 0:
            _playerInfo->GiveTimeWarpRewardForHours(4.0f);
            PlaySound(SoundId::Purchase);
            FlySoftCurrencyFrom(SoftCurrencyReward1Icon);
            break;
        case 1:
            _playerInfo->SpawnBonusLootBoxes(4);
            PlaySound(SoundId::Purchase);
            break;
        case 2:
            _playerInfo->AddHardCurrency(20, "lucky_spin");
            if (MainUiCanvasHandler* main = MainScreen()) {
                // CloseWindow finishes a turn before the window counts as closed, so a prize paid
                // that way still gets its flight.
                if (HardCurrencyRewardIcon && IsOpened())
                    main->AnimateFlyingHardCurrency(UiLayout::ScreenCentreOf(*HardCurrencyRewardIcon), false);
                main->ShowSplashForBonusEffect(RewardType::HardCurrency);
            }
            break;
        case 3:
            _playerInfo->AddIncomeBoostTime(60.0f);
            PlaySound(SoundId::Purchase);
            break;
        case 4:
            _playerInfo->GiveTimeWarpRewardForHours(24.0f);
            PlaySound(SoundId::Purchase);
            FlySoftCurrencyFrom(SoftCurrencyReward2Icon);
            break;
        case 5: _playerInfo->AddSpeedBoostTime(150); break;
        default:
            // A number outside 0 to 5 pays nothing and leaves just this log entry.
            engine::Log::Error("Trying to give unknown reward for spinning lucky wheel: " + std::to_string(randomItem));
            break;
    }
}

// The exact moment of availability already counts as free. A true result also proves that player
// and clock are set, which UseFreeLuckySpin relies on.
bool LuckySpinWindow::CanSpinForFree() const {
    return _playerInfo && _clock && _clock->UtcNow() >= _playerInfo->FreeLuckySpinAvailabilityTime;
}

void LuckySpinWindow::UseFreeLuckySpin() {
    if (!CanSpinForFree()) {
        engine::Log::Error("Trying to use free lucky spin attempt but player has none.");
        return;
    }
    // The next free time is moved after the turn has started, so a press during a running turn
    // does not use up the free spin.
    if (!DoRandomSpin()) return;
    // Counted from the press, not from the old time: a spin taken three hours late moves the next
    // one three hours later too.
    _playerInfo->FreeLuckySpinAvailabilityTime = _clock->UtcNow().AddHours(GlobalConstants::HoursBetweenFreeLuckySpins);
}

// An attempt must be left before the video starts, but it is not taken until the video has
// finished. A skipped or failed video costs nothing.
void LuckySpinWindow::BuyForAds() {
    if (!_video || !_playerInfo || _spinning || _playerInfo->SpinAttemptsAvailable() <= 0) return;
    _video->ShowRewardedVideo("lucky_spin", [this](AdShowResult result) { AdViewCallback(result); });
}

void LuckySpinWindow::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished:
            // The attempt is the payment: taken before the turn, like the crystals.
            if (!_playerInfo || _spinning) return;
            // The count was checked before the video and may have changed since. If it has dropped
            // to zero, the finished video still earns its turn.
            if (_playerInfo->SpinAttemptsAvailable() > 0) _playerInfo->UseSpinAttempt();
            DoRandomSpin();
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

// The check for a running turn has to come before the crystals are taken: DoRandomSpin would
// refuse the turn and its result is not read here, so the price would be lost.
void LuckySpinWindow::BuyForHardCurrency() {
    if (!_playerInfo || _spinning) return;
    if (!_playerInfo->TryRemoveHardCurrency(HardCurrencyPrice, "lucky_spin")) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NotEnoughHardCurrency, "");
        return;
    }
    DoRandomSpin();
}

// Called on each change of the count and at every opening. With 2 of 5 left the text is "(2/5)";
// at zero the video button stays visible but cannot be pressed.
void LuckySpinWindow::UpdateAttemtps(int spinAttemptsAvailable) {
    if (AttemptsText && _playerInfo)
        AttemptsText->SetText("(" + std::to_string(spinAttemptsAvailable) + "/" +
                              std::to_string(_playerInfo->SpinAttemptsMax()) + ")");
    if (AdsButton) AdsButton->SetInteractable(spinAttemptsAvailable > 0);
}

// Runs on every Update and once while opening, so the window does not appear with old texts.
void LuckySpinWindow::ShowTimers() {
    if (!_playerInfo || !_clock) return;
    const engine::DateTimeOffset now = _clock->UtcNow();
    const bool noAttempts = _playerInfo->SpinAttemptsAvailable() <= 0;
    if (AdsButtonTimer) {
        AdsButtonTimer->GetGameObject()->SetActive(noAttempts);
        if (noAttempts) {
            engine::TimeSpan left = _playerInfo->GetSpinAttemptMinTimier() - now;
            // If the refill moment has passed while the count is still zero, the text stays at
            // zero instead of going negative.
            if (left < engine::TimeSpan::Zero()) left = engine::TimeSpan::Zero();
            AdsButtonTimer->SetText(left.Format("hh\\:mm\\:ss"));
        }
    }
    if (AdsButtonText) AdsButtonText->SetActive(!noAttempts);
    const bool free = CanSpinForFree();
    if (FreeSpinButton) FreeSpinButton->GetGameObject()->SetActive(free);
    if (NextFreeSpinAvailableTimerText) {
        NextFreeSpinAvailableTimerText->GetGameObject()->SetActive(!free);
        if (!free) {
            engine::TimeSpan left = _playerInfo->FreeLuckySpinAvailabilityTime - now;
            if (left < engine::TimeSpan::Zero()) left = engine::TimeSpan::Zero();
            NextFreeSpinAvailableTimerText->SetParam("TIME", left.Format("hh\\:mm\\:ss"));
        }
    }
}

// The subscription reports changes alone, so the current count is read here.
void LuckySpinWindow::OnWindowOpening() {
    if (_playerInfo) UpdateAttemtps(_playerInfo->SpinAttemptsAvailable());
    ShowTimers();
}

void LuckySpinWindow::OpenWindow() {
    GameWindow::OpenWindow();
    // The flag is kept on the player, not on the window, and is set even without a talking person;
    // the dialog is then not made up for later.
    if (_playerInfo && !_playerInfo->OpenedLuckySpinWindow) {
        _playerInfo->OpenedLuckySpinWindow = true;
        if (_talkingPerson) _talkingPerson->OpenDialog("TalkingPersonLuckySpinWindowOpen");
    }
}

void LuckySpinWindow::CloseWindow() {
    // Closed mid-turn: the wheel cannot be watched any more, so it stops and pays now.
    if (IsOpened()) FinishSpinNow();
    GameWindow::CloseWindow();
}

}  // namespace game
