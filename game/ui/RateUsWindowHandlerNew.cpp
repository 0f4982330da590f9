/*
 * Runs the star rating from the offer to the reward. A level event opens the window; StarsClicked
 * then either shows the feedback panel, which ends in SendMessage, or starts the review, which
 * runs through StartReview, ReviewRequested and ReviewLaunched. Both paths read the completed flag
 * before setting it and carry the answer as payable, which decides whether GiveDelayedReward is
 * called. Review callbacks and the closing routine can outlast the window, so they test the shared
 * _alive flag before they touch it. Build sets the widget pointers and has to run before
 * Construct.
 */
#include "game/ui/RateUsWindowHandlerNew.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/CoroutinesHelper.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/ui/EmailUtility.h"

namespace game {

namespace {

// With a gap of 14 a star can be at most 160 units wide before five of them outgrow the 860-wide
// body: 5 * 160 + 4 * 14 = 856.
constexpr float StarSize = 150.0f;
constexpr float StarGap = 14.0f;

// The feedback panel: a caption, the text box and Send.
engine::GameObject* BuildFeedbackPanel(engine::GameObject& body, const Theme& theme, RateUsWindowHandlerNew& handler) {
    // The panel starts at 450, below the reward row, which ends at 330 + 100 = 430. It needs the
    // window at TallHeight, which ShowFeedbackPanel sets together with the panel's visibility.
    engine::GameObject* panel = UiLayout::Box(body, "FeedbackPanel", 0.0f, 450.0f, 860.0f, 560.0f);
    UiLayout::Picture(*panel, theme, "panel", theme.Colors.WindowFace)->SetRaycastTarget(false);
    engine::GameObject* caption = UiLayout::Box(*panel, "Caption", 30.0f, 20.0f, 800.0f, 90.0f);
    UiLayout::Localize(*UiLayout::Label(*caption, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleCenter, true),
                       theme, "RateUs_FeedbackTitle");

    engine::GameObject* box = UiLayout::Box(*panel, "FeedbackInput", 40.0f, 125.0f, 780.0f, 220.0f);
    UiLayout::Picture(*box, theme, "progress_bar_bg", theme.Colors.BarBack);
    engine::GameObject* textArea = UiLayout::Box(*box, "TextArea", 30.0f, 20.0f, 720.0f, 180.0f);
    engine::Text* typed = UiLayout::Label(*textArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.Text,
                                          engine::Text::Anchor::UpperLeft);
    typed->SetWrap(true);
    // Neither the typed text nor the placeholder takes raycasts, so they do not stand between a
    // tap and the box behind them, which carries the input field.
    typed->SetRaycastTarget(false);
    engine::Text* placeholder = UiLayout::Label(*textArea, "Placeholder", theme, "", theme.Sizes.Body,
                                                theme.Colors.Text.WithAlpha(0.55f), engine::Text::Anchor::UpperLeft);
    placeholder->SetWrap(true);
    placeholder->SetRaycastTarget(false);
    UiLayout::Localize(*placeholder, theme, "Feedback_Placeholder");
    handler.FeedbackInput = box->AddComponent<engine::InputField>();
    handler.FeedbackInput->SetTextComponent(typed);
    handler.FeedbackInput->SetPlaceholder(placeholder);
    // The limit is taken from EmailUtility, so what can be typed here follows the mail's own limit
    // if that changes.
    handler.FeedbackInput->SetCharacterLimit(static_cast<int>(EmailUtility::MaxBodyCharacters));

    engine::Button* send = UiLayout::MakeButton(*panel, "SendButton", theme, UiLayout::ButtonStyle::Green,
                                                "Feedback_Send", {440.0f, theme.Space.ButtonHeight});
    UiLayout::RectOf(*send->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*send->GetGameObject()).SetAnchoredPosition({0.0f, theme.Space.ButtonHeight * 0.5f + 40.0f});
    handler.SendButton = send->GetGameObject();
    // Capturing the reference parameter binds the lambda to the handler component itself, not to a
    // local of this function, so it stays valid after the panel is built, for as long as the
    // handler lives.
    handler.Keep(send->OnClick.Subscribe([&handler] { handler.SendMessage(); }));
    return panel;
}

}  // namespace

RateUsWindowHandlerNew* RateUsWindowHandlerNew::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "RateUsWindowNew", theme, {940.0f, TallHeight}, "Window_StoreRating");
    auto* handler = window.Root->AddComponent<RateUsWindowHandlerNew>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* question = UiLayout::Box(body, "QuestionArea", 0.0f, 0.0f, 860.0f, 130.0f);
    engine::Text* questionText = UiLayout::Label(*question, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                                 engine::Text::Anchor::MiddleCenter);
    questionText->SetWrap(true);
    UiLayout::Localize(*questionText, theme, "RateUs_Question");

    engine::GameObject* row = UiLayout::Box(body, "Stars", 0.0f, 150.0f, 860.0f, StarSize);
    // Centres the row: five stars take 750 and four gaps 56, together 806, so 27 units remain on
    // either side.
    const float left = (860.0f - StarCount * StarSize - (StarCount - 1) * StarGap) * 0.5f;
    for (int i = 0; i < StarCount; ++i) {
        engine::GameObject* star = UiLayout::Box(*row, "Star" + std::to_string(i + 1), left + i * (StarSize + StarGap),
                                                 0.0f, StarSize, StarSize);
        // The empty star is the button's face and takes the tap.
        UiLayout::Icon(*star, theme, "rating_star_empty", theme.Colors.ButtonGrey)->SetRaycastTarget(true);
        engine::GameObject* fill = UiLayout::Stretched(*star, "Fill");
        UiLayout::Icon(*fill, theme, "rating_star", theme.Colors.Money)->SetRaycastTarget(false);
        // Fills start hidden; ShowStars switches them on over the empty faces.
        fill->SetActive(false);
        auto* button = star->AddComponent<engine::Button>();
        handler->StarButtons[static_cast<std::size_t>(i)] = button;
        handler->StarFills[static_cast<std::size_t>(i)] = fill;
        // handler and i are captured by value, so each button keeps its own number after the loop.
        // Stars count from 1: index 0 reports one star.
        handler->Keep(button->OnClick.Subscribe([handler, i] { handler->StarsClicked(i + 1); }));
    }

    engine::GameObject* reward = UiLayout::Box(body, "RewardArea", 60.0f, 330.0f, 740.0f, 100.0f);
    engine::GameObject* gem = UiLayout::Box(*reward, "Gem", 0.0f, 5.0f, 90.0f, 90.0f);
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* rewardTextArea = UiLayout::Box(*reward, "Caption", 110.0f, 0.0f, 630.0f, 100.0f);
    UiLayout::Localize(*UiLayout::Label(*rewardTextArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleLeft, true),
                       theme, "RateUs_Reward");

    handler->FeedbackPanel = BuildFeedbackPanel(body, theme, *handler);
    handler->Frame = window.Frame;
    // Needs FeedbackPanel and Frame, both set just above. It hides the panel and shrinks the
    // window from the TallHeight it was made with to ShortHeight.
    handler->ShowFeedbackPanel(false);
    handler->CloseButton = window.Close->GetGameObject();
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void RateUsWindowHandlerNew::Construct(PlayerInfoController& playerInfo, engine::IReviewService* review,
                                       EmailUtility* mail, CoroutinesHelper* coroutines) {
    _playerInfo = &playerInfo;
    _review = review;
    _mail = mail;
    _coroutines = coroutines;
    ShowFeedbackPanel(false);
    // Subscribes even for a player who has already rated; LevelChanged reads the flag at each
    // event and ignores it then.
    _levelChanged = playerInfo.OnMaxGameItemLevelReachedChanged.Subscribe([this](int level) { LevelChanged(level); });
}

// Cuts the window off from whatever may still arrive. Writing false into the shared flag also
// reaches a CloseAndAnimate routine that holds its own share and so keeps the flag itself in
// existence.
void RateUsWindowHandlerNew::OnDestroy() {
    *_alive = false;
    _levelChanged = {};
}

void RateUsWindowHandlerNew::ShowFeedbackPanel(bool shown) {
    if (FeedbackPanel) FeedbackPanel->SetActive(shown);
    // The window grows by the panel, so that the stars alone sit in a compact window.
    if (Frame) UiLayout::RectOf(*Frame).SetSizeDelta({940.0f, shown ? TallHeight : ShortHeight});
}

bool RateUsWindowHandlerNew::IsFeedbackPanelShown() const { return FeedbackPanel && FeedbackPanel->ActiveSelf(); }

void RateUsWindowHandlerNew::LevelChanged(int level) {
    if (!_playerInfo || _playerInfo->RateUsCompleted()) return;
    if (level == 10 || level == 15 || level == 30) OpenWindow();
}

// Clears what an earlier showing left behind before the base class opens the window: stars locked
// by StartReview, filled stars, an open feedback panel. _stars keeps its old value, but
// SendMessage reads it only while the panel is shown, and the panel is shown only after a click
// has set _stars.
void RateUsWindowHandlerNew::OpenWindow() {
    SetStarsInteractable(true);
    ShowStars(0);
    ShowFeedbackPanel(false);
    if (CloseButton) CloseButton->SetActive(false);
    GameWindow::OpenWindow();
    StartRoutine(ShowCloseButtonLater());
}

// Brings back the close button that OpenWindow hid, after 5 seconds.
engine::Routine RateUsWindowHandlerNew::ShowCloseButtonLater() {
    co_await engine::WaitForSeconds(CloseButtonDelaySeconds);
    if (CloseButton) CloseButton->SetActive(true);
}

// Closing a window that is not open counts as an error here, so the callers in this class that
// cannot be sure, such as SendMessage and CloseAndAnimate, test IsOpened first.
void RateUsWindowHandlerNew::CloseWindow() {
    if (!IsOpened()) {
        engine::Log::Error("Trying to close RateUsWindowHandler window, but it is not opened.");
        return;
    }
    GameWindow::CloseWindow();
}

// The value is stored as well as passed to the buttons because StarsClicked is public and tests
// it, so a direct call is refused while the stars are locked.
void RateUsWindowHandlerNew::SetStarsInteractable(bool value) {
    _starsInteractable = value;
    for (engine::Button* star : StarButtons)
        if (star) star->SetInteractable(value);
}

// Fills the first stars from the left: 3 lights indexes 0 to 2, and 0 clears the row.
void RateUsWindowHandlerNew::ShowStars(int stars) {
    for (int i = 0; i < StarCount; ++i)
        if (engine::GameObject* fill = StarFills[static_cast<std::size_t>(i)]) fill->SetActive(i < stars);
}

void RateUsWindowHandlerNew::StarsClicked(int stars) {
    if (!_starsInteractable || stars < 1 || stars > StarCount) return;
    _stars = stars;
    ShowStars(stars);
    // One to three stars leave the row unlocked, so the player can still change to four or five
    // while the panel is open.
    if (stars < 4) {
        ShowFeedbackPanel(true);
        return;
    }
    // The review replaces any feedback begun with fewer stars: its panel (and Send) go away.
    ShowFeedbackPanel(false);
    // Must be read before StartReview, which sets the flag; read afterwards it would be false and
    // no review would be paid.
    const bool payable = _playerInfo && !_playerInfo->RateUsCompleted();
    StartReview(payable);
    if (_mail) _mail->SendRatingMessage(stars);
}

void RateUsWindowHandlerNew::StartReview(bool payable) {
    // Locks the row so that a second tap cannot start another review. The next OpenWindow unlocks
    // it.
    SetStarsInteractable(false);
    if (_playerInfo && !_playerInfo->RateUsCompleted()) _playerInfo->SetRateUsCompleted();
    if (!_review) {
        // A missing service takes the same path as a failed request. The error code makes
        // ReviewRequested return before it uses _review, which is null here.
        ReviewRequested(std::nullopt, engine::IReviewService::ErrorNotAvailable, payable);
        return;
    }
    // The callback holds the flag weakly, so it does not prolong its life. Once the window is
    // gone, either lock fails or, if a routine still shares the flag, the value is false; in both
    // cases this is left alone.
    std::weak_ptr<bool> alive = _alive;
    _review->RequestReviewFlow([this, alive, payable](std::optional<engine::ReviewInfo> info, int errorCode) {
        if (auto guard = alive.lock(); guard && *guard) ReviewRequested(std::move(info), errorCode, payable);
    });
}

void RateUsWindowHandlerNew::ReviewRequested(std::optional<engine::ReviewInfo> info, int errorCode, bool payable) {
    // Info is tested as well as the code, because it is dereferenced below even if the service
    // reports no error.
    if (errorCode != engine::IReviewService::NoError || !info) {
        engine::Log::Error("Error occured trying to get a review request: " + std::to_string(errorCode));
        return;
    }
    // Kept in a member until ReviewLaunched resets it, so the info outlives this call while the
    // review flow is running.
    _reviewInfo = std::move(info);
    std::weak_ptr<bool> alive = _alive;
    _review->LaunchReviewFlow(*_reviewInfo, [this, alive, payable](int launchError) {
        if (auto guard = alive.lock(); guard && *guard) ReviewLaunched(launchError, payable);
    });
}

void RateUsWindowHandlerNew::ReviewLaunched(int errorCode, bool payable) {
    // Dropped before the error check, so success and failure both leave no old info behind.
    _reviewInfo.reset();
    if (errorCode != engine::IReviewService::NoError) {
        engine::Log::Error("Error occured trying to show a review window: " + std::to_string(errorCode));
        return;
    }
    if (payable) GiveDelayedReward();
}

void RateUsWindowHandlerNew::SendMessage() {
    // Send belongs to the panel: once the review has replaced the panel, nothing is left to send.
    if (!IsFeedbackPanelShown()) return;
    // Read before the flag is set on the next line, for the same reason as in StarsClicked.
    const bool payable = _playerInfo && !_playerInfo->RateUsCompleted();
    if (_playerInfo && payable) _playerInfo->SetRateUsCompleted();
    if (_mail && FeedbackInput) _mail->sendMessage(_stars, FeedbackInput->GetText());
    if (FeedbackInput) FeedbackInput->SetText("");
    // Paying comes before closing. Without a coroutine helper GiveDelayedReward closes the window
    // itself, hence the IsOpened test below; with one, the window closes here and CloseAndAnimate
    // later finds nothing left to close.
    if (payable) GiveDelayedReward();
    ShowFeedbackPanel(false);
    if (IsOpened()) CloseWindow();
}

void RateUsWindowHandlerNew::GiveDelayedReward() {
    if (_rewardPaid || !_playerInfo) return;
    // Credited now, shown later: a game killed during the wait keeps the crystals.
    _rewardPaid = true;
    _playerInfo->AddHardCurrency(RewardHardCurrency, "review");
    OnRewardGiven.Raise();
    if (_coroutines) {
        _coroutines->DoCoroutine(CloseAndAnimate(this, _playerInfo, _alive));
    } else {
        // Without a helper there are no waits: the window closes and the crystals are animated at
        // once.
        if (IsOpened()) CloseWindow();
        _playerInfo->AnimatehardCurrenccyReceivedDefault();
    }
}

// Static, with everything it needs passed as parameters, which the coroutine keeps across its
// waits; its own share of the flag can be read even after the window is destroyed. Counted from
// the credit, the window closes after 1 second and the animation starts after 1 + 2 = 3.
engine::Routine RateUsWindowHandlerNew::CloseAndAnimate(RateUsWindowHandlerNew* window, PlayerInfoController* player,
                                                        std::shared_ptr<bool> alive) {
    co_await engine::WaitForSeconds(CloseAfterRewardSeconds);
    if (!*alive) co_return;
    if (window->IsOpened()) window->CloseWindow();
    co_await engine::WaitForSeconds(AnimateAfterCloseSeconds);
    // The window may have been destroyed during the second wait too, so the flag is read again.
    if (!*alive) co_return;
    player->AnimatehardCurrenccyReceivedDefault();
}

}  // namespace game
