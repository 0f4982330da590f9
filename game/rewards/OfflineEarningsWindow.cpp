/*
 * Pays offline earnings as soon as they are reported, then shows a window that offers to multiply
 * them. OpenWindowPrecalculated adds up the amount, pays the new part, saves, and opens the window
 * at once if a video is ready or after a limited wait. The video and crystal boosts pay just the
 * difference to the multiplied amount, because the base is already with the player. The amount in
 * _currentMoneyToAdd is shared by the texts and both boosts, and a paid boost sets it to zero.
 * Build has to fill Objects before Construct and the animations use them by index.
 */
#include "game/rewards/OfflineEarningsWindow.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/CoroutinesHelper.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/rewards/RewardEffects.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

namespace {
constexpr float PopInSeconds = 0.7f;
}  // namespace

OfflineEarningsWindow* OfflineEarningsWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "OfflineEarningsWindow", theme,
                                                         {theme.Space.WindowWidth, 1420.0f}, "Window_OfflineEarnings");
    auto* handler = window.Root->AddComponent<OfflineEarningsWindow>();
    engine::GameObject& body = *window.Body;  // 860 wide

    // 1: the night sky the creatures worked under, 2: what they did, 3: the amount.
    engine::GameObject* art = UiLayout::Box(body, "Illustration", 150.0f, 0.0f, 560.0f, 400.0f);
    // The 620 square rays reach beyond the 560 x 400 picture, by 30 at each side and 110 above and
    // below, so they stay visible around it while turning.
    engine::GameObject* rays = UiLayout::Place(*art, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {620.0f, 620.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.35f));
    rays->AddComponent<RotatingSpriteEffect>();
    engine::GameObject* picture = UiLayout::Stretched(*art, "Picture");
    UiLayout::Icon(*picture, theme, "offline_earnings_night", theme.Colors.ButtonBlue);

    engine::GameObject* caption = UiLayout::Box(body, "Caption", 20.0f, 420.0f, 820.0f, 150.0f);
    handler->OfflineEarningsCaption =
        UiLayout::Localize(*UiLayout::Label(*caption, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark),
                           theme, "Window_OfflineEarningsText", {{"GOLD", "0"}});

    engine::GameObject* amount = UiLayout::Box(body, "Amount", 130.0f, 590.0f, 600.0f, 140.0f);
    // The panel is decoration and must not catch touches.
    UiLayout::Picture(*amount, theme, "panel", theme.Colors.HudPanel, theme.Colors.HudPanel)->SetRaycastTarget(false);
    // CloseWindow starts the coin flight from this icon.
    handler->CoinFlySource = UiLayout::Box(*amount, "Coin", 30.0f, 20.0f, 100.0f, 100.0f);
    UiLayout::Icon(*handler->CoinFlySource, theme, "icon_money", theme.Colors.Money);
    engine::GameObject* amountText = UiLayout::Box(*amount, "Text", 140.0f, 0.0f, 440.0f, 140.0f);
    handler->OfflineEarningsText = UiLayout::Label(*amountText, "OfflineEarningsText", theme, "+0", theme.Sizes.Title,
                                                   theme.Colors.Money, engine::Text::Anchor::MiddleCenter, true);

    // 4 and 5: the two boosts side by side.
    const engine::Vector2 boostSize{400.0f, 170.0f};
    engine::Button* video = UiLayout::MakeButton(body, "VideoButton", theme, UiLayout::ButtonStyle::Blue,
                                                 "OfflineEarnings_x2ForVideo", boostSize);
    UiLayout::RectOf(*video->GetGameObject()).SetAnchors({0.25f, 0.0f}, {0.25f, 0.0f});
    // Measured from the bottom edge of the body: the half height is added because the position is
    // that of the button's middle, so the button fills 210 to 380.
    UiLayout::RectOf(*video->GetGameObject()).SetAnchoredPosition({0.0f, 210.0f + boostSize.y * 0.5f});
    handler->Keep(video->OnClick.Subscribe([handler] { handler->BuyOfflineEarningsBoostForAds(); }));

    engine::Button* buy =
        UiLayout::MakeButton(body, "HardCurrencyButton", theme, UiLayout::ButtonStyle::Orange, "", boostSize);
    UiLayout::RectOf(*buy->GetGameObject()).SetAnchors({0.75f, 0.0f}, {0.75f, 0.0f});
    UiLayout::RectOf(*buy->GetGameObject()).SetAnchoredPosition({0.0f, 210.0f + boostSize.y * 0.5f});
    engine::GameObject* times = UiLayout::Box(*buy->GetGameObject(), "Multiplier", 10.0f, 10.0f, 170.0f, 150.0f);
    UiLayout::Label(*times, "Text", theme, "x3", theme.Sizes.Title, theme.Colors.Text,
                    engine::Text::Anchor::MiddleCenter, true);
    engine::GameObject* gem = UiLayout::Box(*buy->GetGameObject(), "Gem", 190.0f, 45.0f, 80.0f, 80.0f);
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* price = UiLayout::Box(*buy->GetGameObject(), "Price", 275.0f, 10.0f, 110.0f, 150.0f);
    UiLayout::Label(*price, "Text", theme, std::to_string(HardCurrencyEarningsBoostPrice), theme.Sizes.Button,
                    theme.Colors.Text, engine::Text::Anchor::MiddleLeft, true);
    handler->Keep(buy->OnClick.Subscribe([handler] { handler->BuyOfflineEarningsBoostForHardCurrency(); }));

    // 6: the plain collect, 7: the corner close; both keep what was paid.
    engine::Button* collect = UiLayout::MakeButton(body, "CollectButton", theme, UiLayout::ButtonStyle::Green,
                                                   "Button_Claim", {460.0f, theme.Space.ButtonHeight});
    UiLayout::RectOf(*collect->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*collect->GetGameObject()).SetAnchoredPosition({0.0f, 30.0f + theme.Space.ButtonHeight * 0.5f});
    handler->Keep(collect->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));

    // The order is a contract: DoAnimations brings in 0 to 2 first, then the boosts 3 and 4, then
    // the two exits 5 and 6, and Construct hides entry 3 when there is no video service.
    handler->Objects = {art,
                        caption,
                        amount,
                        video->GetGameObject(),
                        buy->GetGameObject(),
                        collect->GetGameObject(),
                        window.Close->GetGameObject()};
    // Must come after Objects is filled and before the first animation changes a scale;
    // DoAnimations returns to these values.
    handler->RecordScales();

    // The wait for a video runs beside the window, which is hidden while it waits.
    engine::GameObject* timer = UiLayout::Stretched(parent, "OfflineEarningsWindowTimer");
    handler->_routines = timer->AddComponent<CoroutinesHelper>();
    window.Root->SetActive(false);
    return handler;
}

// The services are kept as pointers and must outlive the window. Video, message window and save
// manager may be null; each use checks for that.
void OfflineEarningsWindow::Construct(PlayerInfoController& playerInfo, IRewardedVideo* video,
                                      InfoMessageWindowHandler* infoMessage, SaveManager* saves) {
    _playerInfo = &playerInfo;
    _video = video;
    _infoMessage = infoMessage;
    _saves = saves;
    if (Objects[3]) Objects[3]->SetActive(video != nullptr);
}

// A missing video service counts as not ready, so the window then opens after the full wait.
bool OfflineEarningsWindow::VideoReady() const { return _video && _video->IsVideoReady(); }

void OfflineEarningsWindow::RecordScales() {
    for (std::size_t i = 0; i < Objects.size(); ++i)
        if (Objects[i]) _objectScales[i] = Objects[i]->GetTransform().LocalScale();
}

// ---------------------------------------------------------------- receiving and paying

void OfflineEarningsWindow::Pay(const BigInt& amount) {
    // Without a player nothing is paid and nothing is saved.
    if (!_playerInfo) return;
    _playerInfo->AddMoneyNoMultipliers(amount, false);
    // The money is the player's now: written before anything else can happen to the game.
    if (_saves) _saves->SaveNow();
}

// Amounts of zero or less are ignored. If earnings arrive while earlier ones are still held, they
// are merged: with 500 on show and 200 new, the window shows 700 but pays 200, since the 500 were
// paid before.
void OfflineEarningsWindow::OpenWindowPrecalculated(const BigInt& offlineEarnings) {
    if (offlineEarnings <= BigInt()) return;
    // Held means on screen or waiting for a video. After a close the old amount no longer counts,
    // and the new total starts from zero.
    const bool alreadyHeld = IsOpened() || _waitingToOpen;
    BigInt total = alreadyHeld ? _currentMoneyToAdd.Clone() : BigInt();
    total.Add(offlineEarnings);
    Init(total);
    // Pays the new part and not the total, which would pay the earlier earnings twice. It also
    // comes before any waiting, so leaving the game during the wait loses nothing.
    Pay(offlineEarnings);
    // The window is open or a routine is about to open it, and Init has already updated the texts;
    // a second routine is not needed.
    if (alreadyHeld) return;
    if (VideoReady()) {
        OpenWindow();
        return;
    }
    // Set before the routine starts, because the routine gives up as soon as it finds the flag
    // cleared.
    _waitingToOpen = true;
    if (_routines) _routines->DoCoroutine(OpenWindowWhenAdsReadyOrTimed());
    else OpenWindow();
}

// Pays nothing. Besides the texts it sets the base that both boosts multiply.
void OfflineEarningsWindow::Init(const BigInt& offlineEarnings) {
    _currentMoneyToAdd = offlineEarnings;
    const std::string text = _currentMoneyToAdd.ToString();
    if (OfflineEarningsText) OfflineEarningsText->SetText("+" + text);
    if (OfflineEarningsCaption) OfflineEarningsCaption->SetParam("GOLD", text);
}

// Looks for a video once a second and opens the window as soon as there is one. The loop makes one
// wait fewer than the limit and the line after it adds the last: with a limit of 5 that is 4 + 1
// seconds, after which the window opens with or without a video.
engine::Routine OfflineEarningsWindow::OpenWindowWhenAdsReadyOrTimed() {
    for (int second = 1; second < static_cast<int>(SecondsToWaitForAds); ++second) {
        co_await engine::WaitForSeconds(1.0f);
        // The flag is cleared when the window has been opened some other way; going on would open
        // it again.
        if (!_waitingToOpen) co_return;
        if (VideoReady()) break;
    }
    if (!VideoReady()) co_await engine::WaitForSeconds(1.0f);
    // Checked once more, since the window may have been opened during the last second.
    if (_waitingToOpen) OpenWindow();
}

void OfflineEarningsWindow::OpenWindow() {
    // Cleared first, so that a routine still waiting ends without opening the window a second
    // time.
    _waitingToOpen = false;
    GameWindow::OpenWindow();
    DoAnimations();
}

// Brings the content in by three steps: what was earned, then the boosts, then collect and close.
// Each callback switches its objects on just before their pop-in begins.
void OfflineEarningsWindow::DoAnimations() {
    // A sequence left from an earlier opening would go on changing the same scales and switching
    // objects on.
    if (_animation.IsActive()) _animation.Kill();
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        if (!Objects[i]) continue;
        // A stopped animation may have left an object at a part of its size, so each starts from
        // its recorded scale.
        Objects[i]->GetTransform().SetLocalScale(_objectScales[i]);
        Objects[i]->SetActive(i < 3);
    }
    if (!Objects[0]) return;
    _animation = engine::Tweens::NewSequence(*GetGameObject());
    VelkStaticHelpers::AddPopInElementToSequence(PopInSeconds, _animation, Objects[0]->GetTransform());
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _animation, Objects[1]->GetTransform());
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _animation, Objects[2]->GetTransform());
    _animation.AppendCallback([this] {
        // The button stays hidden without a video service; its place in the sequence is kept, so
        // the steps are the same in both cases.
        if (_video) Objects[3]->SetActive(true);
        Objects[4]->SetActive(true);
    });
    VelkStaticHelpers::AddPopInElementToSequence(PopInSeconds, _animation, Objects[3]->GetTransform());
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _animation, Objects[4]->GetTransform());
    _animation.AppendCallback([this] {
        Objects[5]->SetActive(true);
        Objects[6]->SetActive(true);
    });
    VelkStaticHelpers::AddPopInElementToSequence(PopInSeconds, _animation, Objects[5]->GetTransform());
    VelkStaticHelpers::JoinPopInElementToSequence(PopInSeconds, _animation, Objects[6]->GetTransform());
}

// ---------------------------------------------------------------- boosts

void OfflineEarningsWindow::BuyOfflineEarningsBoostForAds() {
    // The method is public and can be called although the button is hidden.
    if (!_video) return;
    _video->ShowRewardedVideo("offline_earnings_boost", [this](AdShowResult result) { AdViewCallback(result); });
}

// Only a finished video pays. After a failed or skipped one the window and its amount stay as they
// are, so the player can try again or choose the crystals.
void OfflineEarningsWindow::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished: {
            // The window may have been closed while the video ran: the plain amount stays paid,
            // the video still earns its extra.
            BigInt extra = _currentMoneyToAdd.Clone();
            // One share has been paid already: at a multiplier of 2, earnings of 500 bring 1 x 500
            // more. Rounding before the cast keeps a value just under a whole number from being
            // cut to the one below.
            extra.Multiply(static_cast<int>(std::lround(AdsMultiplier)) - 1);
            Pay(extra);
            // CloseWindow logs an error for a window that is not open, and the player may have
            // closed it during the video.
            if (IsOpened()) CloseWindow();
            // With the base at zero, a further result for the same earnings adds nothing.
            _currentMoneyToAdd = BigInt();
            break;
        }
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

void OfflineEarningsWindow::BuyOfflineEarningsBoostForHardCurrency() {
    if (!_playerInfo) return;
    // The price is taken before the extra is paid. If that fails, the window stays open with its
    // amount unchanged.
    if (!_playerInfo->TryRemoveHardCurrency(HardCurrencyEarningsBoostPrice, "offline_earnings_boost")) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NotEnoughHardCurrency, "");
        return;
    }
    BigInt extra = _currentMoneyToAdd.Clone();
    // At a multiplier of 3, earnings of 500 bring 2 x 500 = 1000 more, so 1500 in all.
    extra.Multiply(static_cast<int>(std::lround(HardCurrencyMultiplier)) - 1);
    Pay(extra);
    _currentMoneyToAdd = BigInt();
    CloseWindow();
}

// Leaves _currentMoneyToAdd alone, because a video still running needs it as the base of its extra
// after a plain close.
void OfflineEarningsWindow::CloseWindow() {
    if (!IsOpened()) {
        engine::Log::Error("Trying to close Offline earnings window, but it is not opened.");
        return;
    }
    // Everything was paid already: the coins only show it landing.
    RewardEffects::FlySoftCurrency(MainScreen(), CoinFlySource);
    GameWindow::CloseWindow();
}

}  // namespace game
