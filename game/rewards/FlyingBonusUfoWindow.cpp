/*
 * Shows one of three rewards in a reused window and hands it out once the player has claimed it.
 * OpenWindow picks the reward, ShowReward reveals its picture and matching buttons, and the free,
 * video and crystal buttons all lead to GiveRewardAndCloseWindow. The current reward type is the
 * shared state: it chooses the layout, names the reward in the reports and is cleared when the
 * reward is given, so a claim must be reported before that.
 */
#include "game/rewards/FlyingBonusUfoWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/RewardEffects.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

namespace {

// One reward's group: its picture over rays and its caption.
engine::GameObject* RewardGroup(engine::GameObject& stage, const Theme& theme, const std::string& name,
                                const std::string& sprite, const std::string& term, engine::LocalizedText** caption) {
    // Each group covers the whole stage and they lie on top of one another, so they start hidden
    // and ShowReward turns on the one that matches.
    engine::GameObject* group = UiLayout::Stretched(stage, name);
    engine::GameObject* picture =
        UiLayout::Place(*group, "Picture", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {560.0f, 400.0f});
    UiLayout::Icon(*picture, theme, sprite, theme.Colors.Money);
    engine::GameObject* text =
        UiLayout::Place(*group, "Caption", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 10.0f}, {820.0f, 130.0f});
    // The GOLD parameter starts at 0 and is a placeholder; ShowReward fills in the real amount for
    // the gold caption.
    engine::LocalizedText* localized =
        UiLayout::Localize(*UiLayout::Label(*text, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                            engine::Text::Anchor::MiddleCenter, true),
                           theme, term, {{"GOLD", "0"}});
    // Callers whose caption does not change after the build pass null here and keep no pointer.
    if (caption) *caption = localized;
    group->SetActive(false);
    return group;
}

}  // namespace

FlyingBonusUfoWindow* FlyingBonusUfoWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "FlyingBonusUfoWindow", theme,
                                                         {theme.Space.WindowWidth, 1000.0f}, "Window_FlyingBonus");
    auto* handler = window.Root->AddComponent<FlyingBonusUfoWindow>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* stage = UiLayout::Box(body, "Stage", 0.0f, 0.0f, 860.0f, 560.0f);
    engine::GameObject* rays =
        UiLayout::Place(*stage, "Rays", {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -210.0f}, {600.0f, 600.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.4f));
    // The rays belong to the stage and not to a group, so they show behind whichever reward is
    // active.
    rays->AddComponent<RotatingSpriteEffect>();
    handler->RewardLootBoxesParentObject =
        RewardGroup(*stage, theme, "RewardLootBoxes", "ufo_reward_card", "FlyingBonus_LootBoxes", nullptr);
    for (int i = 0; i < LootBoxesCount; ++i) {
        // Two boxes in front, two behind them: the four that will land on the board.
        const bool back = i < 2;
        // Even indexes go left and odd ones right. Boxes 0 and 1 sit at x = -85 and 85 with a
        // width of 170; boxes 2 and 3 sit at x = -150 and 150, 100 units lower and 200 wide, which
        // gives the look of depth.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (back ? 85.0f : 150.0f);
        engine::GameObject* box = UiLayout::Place(*handler->RewardLootBoxesParentObject, "LootBox" + std::to_string(i),
                                                  {0.5f, 1.0f}, {0.5f, 0.5f}, {x, back ? -170.0f : -270.0f},
                                                  {back ? 170.0f : 200.0f, back ? 158.0f : 186.0f});
        UiLayout::Icon(*box, theme, "lootbox_tier3", theme.Colors.ButtonOrange);
    }
    handler->RewardIncomeBoostParentObject =
        RewardGroup(*stage, theme, "RewardIncomeBoost", "ufo_reward_income", "FlyingBonus_IncomeBoost", nullptr);
    // This caption is kept, because its amount depends on the player's state at the time of
    // opening.
    handler->RewardFreeGoldParentObject = RewardGroup(*stage, theme, "RewardFreeGold", "ufo_reward_gold",
                                                      "FlyingBonus_FreeGold", &handler->RewardFreeGoldText);

    const engine::Vector2 buttonSize{400.0f, theme.Space.ButtonHeight};
    // Measured from the bottom of the body and shared by all three buttons, so the free button and
    // the paid pair stand at the same height.
    const float buttonY = 30.0f + buttonSize.y * 0.5f;
    engine::Button* free = UiLayout::MakeButton(body, "FreeCollectButton", theme, UiLayout::ButtonStyle::Green,
                                                "Button_Claim", {theme.Space.WideButtonWidth, buttonSize.y});
    UiLayout::RectOf(*free->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*free->GetGameObject()).SetAnchoredPosition({0.0f, buttonY});
    // The game object is stored instead of the button, because ShowReward has nothing to do with
    // it but show or hide it.
    handler->FreeCollectButton = free->GetGameObject();
    handler->Keep(free->OnClick.Subscribe([handler] { handler->CollectRewardForFree(); }));

    // One parent for the video and crystal buttons lets ShowReward switch both together, while the
    // video button can still be hidden by itself.
    handler->BuyCollectButtonsParent = UiLayout::Stretched(body, "BuyCollectButtons");
    engine::Button* video = UiLayout::MakeButton(*handler->BuyCollectButtonsParent, "VideoButton", theme,
                                                 UiLayout::ButtonStyle::Blue, "Button_Watch", buttonSize);
    UiLayout::RectOf(*video->GetGameObject()).SetAnchors({0.25f, 0.0f}, {0.25f, 0.0f});
    UiLayout::RectOf(*video->GetGameObject()).SetAnchoredPosition({0.0f, buttonY});
    handler->VideoButton = video->GetGameObject();
    // Kept so that the caption can change between Button_Watch and Button_Free on the same button.
    // Its users test it for null.
    handler->VideoButtonCaption = video->GetGameObject()->GetComponentInChildren<engine::LocalizedText>(true);
    handler->Keep(video->OnClick.Subscribe([handler] { handler->BuyRewardForAds(); }));

    engine::Button* buy = UiLayout::MakeButton(*handler->BuyCollectButtonsParent, "HardCurrencyButton", theme,
                                               UiLayout::ButtonStyle::Orange, "", buttonSize);
    UiLayout::RectOf(*buy->GetGameObject()).SetAnchors({0.75f, 0.0f}, {0.75f, 0.0f});
    UiLayout::RectOf(*buy->GetGameObject()).SetAnchoredPosition({0.0f, buttonY});
    engine::GameObject* gem = UiLayout::Box(*buy->GetGameObject(), "Gem", 90.0f, 25.0f, 90.0f, 90.0f);
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* price = UiLayout::Box(*buy->GetGameObject(), "Price", 190.0f, 10.0f, 140.0f, 110.0f);
    // The label is made from the same constant that BuyRewardForHardCurrency charges, so the price
    // shown and the price paid cannot drift apart.
    UiLayout::Label(*price, "Text", theme, std::to_string(HardCurrencyPrice), theme.Sizes.Button, theme.Colors.Text,
                    engine::Text::Anchor::MiddleLeft, true);
    handler->Keep(buy->OnClick.Subscribe([handler] { handler->BuyRewardForHardCurrency(); }));

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Stores what the window works with. The player info and random source come by reference and have
// to outlive the window; the pointers may be null, and each use tests them.
void FlyingBonusUfoWindow::Construct(PlayerInfoController& playerInfo, engine::Random& random, IRewardedVideo* video,
                                     InfoMessageWindowHandler* infoMessage, AnalyticsManager* analytics,
                                     IsStepFinished isStepFinished) {
    _playerInfo = &playerInfo;
    _random = &random;
    _video = video;
    _infoMessage = infoMessage;
    _analytics = analytics;
    _isStepFinished = std::move(isStepFinished);
}

void FlyingBonusUfoWindow::OpenWindow() {
    // Clears what GiveRewardWithoutVideo set for an earlier opening, so a free tap does not carry
    // over to the next reward. For the same reason that method has to be called after this one.
    DontShowAdsGiveFreeReward = false;
    if (VideoButtonCaption) VideoButtonCaption->SetTerm("Button_Watch");
    const bool tutorialDone = !_isStepFinished || _isStepFinished(TutorialSteps::UfoWindowFreeButtonTap1);
    // Before the tutorial step is done the reward is fixed, so the tutorial meets the layout with
    // the video button and not the free-gold one. An empty step check counts as done.
    if (!tutorialDone) _currentRewardType = FlyingBonusUfoWindowRewardType::IncomeBoost;
    else _currentRewardType = static_cast<FlyingBonusUfoWindowRewardType>(_random ? _random->Range(1, 4) : 1);
    // The content is set before the base class opens the window, so the previous reward is not
    // seen for a moment.
    ShowReward();
    GameWindow::OpenWindow();
    if (_analytics) _analytics->SendUfoWindowOpened(std::string(EnumName(_currentRewardType)));
}

void FlyingBonusUfoWindow::ShowReward() {
    // All parts go off first, because the window still has the layout of its last opening; the
    // switch then turns on just what the new reward needs.
    for (engine::GameObject* object : {RewardLootBoxesParentObject, RewardIncomeBoostParentObject,
                                       RewardFreeGoldParentObject, FreeCollectButton, BuyCollectButtonsParent})
        if (object) object->SetActive(false);
    switch (_currentRewardType) {
        case FlyingBonusUfoWindowRewardType::FreeGold:
            if (RewardFreeGoldParentObject) RewardFreeGoldParentObject->SetActive(true);
            // The caption asks for the same number of hours that GiveRewardAndCloseWindow later
            // pays, so the text matches the reward as long as the player's income stays the same.
            if (RewardFreeGoldText && _playerInfo)
                RewardFreeGoldText->SetParam("GOLD",
                                             _playerInfo->GetTimeWarpRewardForHours(TimeWarpRewardHours).ToString());
            // Gold is free to take, so the paid buttons remain hidden. The other two rewards do
            // the opposite.
            if (FreeCollectButton) FreeCollectButton->SetActive(true);
            break;
        case FlyingBonusUfoWindowRewardType::LootBoxes:
        case FlyingBonusUfoWindowRewardType::IncomeBoost:
            // The two paid rewards share their buttons and differ just in the group that is shown.
            if (engine::GameObject* group = _currentRewardType == FlyingBonusUfoWindowRewardType::LootBoxes
                                                ? RewardLootBoxesParentObject
                                                : RewardIncomeBoostParentObject)
                group->SetActive(true);
            if (BuyCollectButtonsParent) BuyCollectButtonsParent->SetActive(true);
            // Without a video service the tutorial's free tap still needs its button.
            if (VideoButton) VideoButton->SetActive(_video != nullptr || DontShowAdsGiveFreeReward);
            break;
        // No part is turned on here, so neither a reward nor a claim button is offered.
        case FlyingBonusUfoWindowRewardType::Unknown:
            engine::Log::Error("Trying to open flying bonus window with unknown reward.");
            break;
    }
}

// Turns the video button into a free one for the current opening. It must be shown explicitly, as
// ShowReward has already hidden it if there is no video service.
void FlyingBonusUfoWindow::GiveRewardWithoutVideo() {
    DontShowAdsGiveFreeReward = true;
    if (VideoButton) VideoButton->SetActive(true);
    if (VideoButtonCaption) VideoButtonCaption->SetTerm("Button_Free");
}

// ---------------------------------------------------------------- paying

void FlyingBonusUfoWindow::BuyRewardForAds() {
    // Tested before the video service, so the free tap works even when that service is null.
    if (DontShowAdsGiveFreeReward) {
        GiveRewardAndCloseWindow();
        return;
    }
    if (!_video) return;
    // The reward's name becomes part of the placement, so videos can be told apart by what they
    // paid for. The reward itself waits for the callback.
    _video->ShowRewardedVideo("flying_bonus_ufo_reward_" + std::string(EnumName(_currentRewardType)),
                              [this](AdShowResult result) { AdViewCallback(result); });
}

// A finished video is reported and paid. A failed or skipped one changes nothing, so the window
// stays open with the same reward and the player can try again or pay with crystals.
void FlyingBonusUfoWindow::AdViewCallback(AdShowResult showResult) {
    switch (showResult) {
        case AdShowResult::Finished:
            ReportClaim("ads");
            GiveRewardAndCloseWindow();
            break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

void FlyingBonusUfoWindow::BuyRewardForHardCurrency() {
    if (!_playerInfo) return;
    // The removal is both the test and the payment: if it fails, nothing is given, a warning is
    // shown and the window stays open. The reward is handed out only after it succeeds.
    if (!_playerInfo->TryRemoveHardCurrency(HardCurrencyPrice, "flying_bonus_ufo_reward")) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NotEnoughHardCurrency, "");
        return;
    }
    // Comes before the reward is given, because the report reads the current type and would
    // otherwise name it as Unknown.
    ReportClaim("hard_currency");
    GiveRewardAndCloseWindow();
}

// Reached from the button shown for free gold; there is no price to check, so it reports and pays
// at once.
void FlyingBonusUfoWindow::CollectRewardForFree() {
    ReportClaim("free");
    GiveRewardAndCloseWindow();
}

// The currency text tells how the claim was paid for: ads, hard_currency or free. Without
// analytics the claim goes on unreported.
void FlyingBonusUfoWindow::ReportClaim(const std::string& currency) {
    if (_analytics) _analytics->SendUfoRewardClaimed(std::string(EnumName(_currentRewardType)), currency);
}

void FlyingBonusUfoWindow::GiveRewardAndCloseWindow() {
    if (!_playerInfo) return;
    // The type is copied before it is cleared, so the switch works on the copy. After
    // LoadBoxes-style rewards or any other, a second call in the same opening copies Unknown, logs
    // an error and pays nothing.
    const FlyingBonusUfoWindowRewardType reward = _currentRewardType;
    // One reward per opening: a second answer (a late video result) finds nothing to give.
    _currentRewardType = FlyingBonusUfoWindowRewardType::Unknown;
    switch (reward) {
        case FlyingBonusUfoWindowRewardType::FreeGold:
            // The gold is credited before the flying coins start, so the payment does not depend
            // on the animation.
            _playerInfo->GiveTimeWarpRewardForHours(TimeWarpRewardHours);
            RewardEffects::FlySoftCurrency(MainScreen(), nullptr);
            break;
        case FlyingBonusUfoWindowRewardType::IncomeBoost: _playerInfo->AddIncomeBoostTime(IncomeBoostSeconds); break;
        // Uses the same count as the loop in Build, so the player gets as many boxes as the
        // picture shows.
        case FlyingBonusUfoWindowRewardType::LootBoxes: _playerInfo->SpawnBonusLootBoxes(LootBoxesCount); break;
        case FlyingBonusUfoWindowRewardType::Unknown:
            engine::Log::Error("Trying to give unknown reward for flying bonus.");
            break;
    }
    // A video result may come after the player has closed the window. The reward is still paid,
    // and the test avoids the error that CloseWindow logs for a window that is not open.
    if (IsOpened()) CloseWindow();
}

// Lets the base class close the window just once per opening; a repeated call is logged and goes
// no further, so the closing steps do not run twice.
void FlyingBonusUfoWindow::CloseWindow() {
    if (!IsOpened()) {
        engine::Log::Error("Trying to close game::FlyingBonusUfoWindow, but it is not opened.");
        return;
    }
    GameWindow::CloseWindow();
}

}  // namespace game
