/*
 * Offers the player several creatures in place of the one just bought, against a watched video or
 * crystals. Build creates the hidden window and wires its buttons, Construct supplies the
 * services, and OpenWidow loads one offer with its two callbacks and shows it. Both ways of paying
 * end in GiveReward, which reports success and closes; a close without a reward reports failure
 * instead. _rewardHasBeenGiven keeps the two outcomes apart and _timeOpened drives the guard in
 * CloseWindow, so OpenWindow sets both afresh.
 */
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/core/ConfigsManager.h"
#include "game/economy/PlayerInfoController.h"
#include "game/ui/IRewardedVideo.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RotatingSpriteEffect.h"

namespace game {

// Construct must follow before the window is of use: until then the two buying methods return at
// once, because their service pointers are still null.
FreeGameItemUpgradeWindowHandler* FreeGameItemUpgradeWindowHandler::Build(engine::GameObject& parent,
                                                                          const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "FreeGameItemUpgradeWindow", theme,
                                                         {940.0f, 1320.0f}, "Window_FreeUpgrade");
    auto* handler = window.Root->AddComponent<FreeGameItemUpgradeWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* stage = UiLayout::Box(body, "Stage", 0.0f, 0.0f, 860.0f, 480.0f);
    // Created before the creature's root, so the rays stay behind it. At 560 high they reach 40
    // beyond the 480 high stage at the top and at the bottom.
    engine::GameObject* rays = UiLayout::Place(*stage, "Rays", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {560.0f, 560.0f});
    UiLayout::Icon(*rays, theme, "merge_ray_1", theme.Colors.Money.WithAlpha(0.45f));
    rays->AddComponent<RotatingSpriteEffect>();
    handler->RootGameItemResult =
        UiLayout::Place(*stage, "RootGameItemResult", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 360.0f});
    engine::GameObject* picture = UiLayout::Place(*handler->RootGameItemResult, "Skeleton", {0.5f, 0.0f},
                                                  {0.5f, 0.0f}, {}, {10.0f, 10.0f});
    handler->SkeletonGraphicResult = picture->AddComponent<engine::SkeletonGraphic>();
    handler->SkeletonGraphicResult->SetScale(2.0f);
    engine::GameObject* countArea = UiLayout::Place(*stage, "CountArea", {1.0f, 0.0f}, {1.0f, 0.0f},
                                                    {-90.0f, 60.0f}, {220.0f, 140.0f});
    handler->CountText = UiLayout::Label(*countArea, "CountText", theme, "x1", theme.Sizes.Title * 1.4f,
                                         theme.Colors.Money, engine::Text::Anchor::MiddleCenter, true);

    engine::GameObject* nameArea = UiLayout::Box(body, "NameArea", 0.0f, 490.0f, 860.0f, 80.0f);
    handler->ResultNameText = UiLayout::Label(*nameArea, "ResultNameText", theme, "", theme.Sizes.Heading,
                                              theme.Colors.TextDark, engine::Text::Anchor::MiddleCenter, true);
    engine::GameObject* levelArea = UiLayout::Box(body, "LevelArea", 0.0f, 570.0f, 860.0f, 56.0f);
    handler->ResultLevelLocalizedParam =
        UiLayout::Localize(*UiLayout::Label(*levelArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDim),
                           theme, "Level_Text", {{"LEVEL", "1"}});
    engine::GameObject* descriptionArea = UiLayout::Box(body, "DescriptionArea", 20.0f, 650.0f, 820.0f, 160.0f);
    handler->DescriptionText = UiLayout::Label(*descriptionArea, "DescriptionText", theme, "", theme.Sizes.Body,
                                               theme.Colors.TextDark);
    handler->DescriptionLocalizedParam =
        UiLayout::Localize(*handler->DescriptionText, theme, "FreeUpgrade_Description", {{"NUMBER", "1"}});

    const engine::Vector2 buttonSize{400.0f, theme.Space.ButtonHeight};
    engine::Button* video = UiLayout::MakeButton(body, "VideoButton", theme, UiLayout::ButtonStyle::Blue,
                                                 "Button_Watch", buttonSize);
    // A quarter of the 860 wide body is 215 and the crystal buttons' three quarters are 645. The
    // 430 between them leaves a gap of 30 between buttons 400 wide.
    UiLayout::RectOf(*video->GetGameObject()).SetAnchors({0.25f, 0.0f}, {0.25f, 0.0f});
    UiLayout::RectOf(*video->GetGameObject()).SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 20.0f});
    handler->VideoButton = video->GetGameObject();
    // The lambda holds a bare pointer to the handler; Keep stores the subscription in that same
    // handler, so the two end together.
    handler->Keep(video->OnClick.Subscribe([handler] { handler->BuyUpgradeForAds(); }));

    // The crystal offer, and its grey stand-in shown while the crystals are short (as the buy
    // button's is while the money is): it takes the tap and buys nothing.
    const auto crystalButton = [&](const char* name, UiLayout::ButtonStyle style) {
        // The caption is empty because the gem and the price are drawn as children of the button.
        engine::Button* button = UiLayout::MakeButton(body, name, theme, style, "", buttonSize);
        UiLayout::RectOf(*button->GetGameObject()).SetAnchors({0.75f, 0.0f}, {0.75f, 0.0f});
        UiLayout::RectOf(*button->GetGameObject()).SetAnchoredPosition({0.0f, buttonSize.y * 0.5f + 20.0f});
        engine::GameObject* gem = UiLayout::Box(*button->GetGameObject(), "Gem", 90.0f, 25.0f, 90.0f, 90.0f);
        UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
        engine::GameObject* priceArea = UiLayout::Box(*button->GetGameObject(), "Price", 190.0f, 10.0f, 140.0f, 110.0f);
        UiLayout::Label(*priceArea, "Text", theme, std::to_string(HardCurrencyPrice), theme.Sizes.Button,
                        theme.Colors.Text, engine::Text::Anchor::MiddleLeft, true);
        return button;
    };
    engine::Button* buy = crystalButton("HardCurrencyButton", UiLayout::ButtonStyle::Orange);
    handler->HardCurrencyButton = buy->GetGameObject();
    handler->Keep(buy->OnClick.Subscribe([handler] { handler->BuyUpgradeForHardCurrency(); }));
    engine::Button* fake = crystalButton("HardCurrencyButtonFake", UiLayout::ButtonStyle::Grey);
    handler->HardCurrencyButtonFake = fake->GetGameObject();
    // Built after the real button and at the same spot, so it covers that button when shown.
    // ShowIfCrystalsAreEnough picks between them at each opening.
    handler->HardCurrencyButtonFake->SetActive(false);
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Keeps plain pointers to the services, so they must outlive the window. Call it once: each call
// adds another crystal subscription through Keep.
void FreeGameItemUpgradeWindowHandler::Construct(PlayerInfoController& playerInfo, const ConfigsManager& configs,
                                                 GameItemSkeletons skeletons, IRewardedVideo* video,
                                                 InfoMessageWindowHandler* infoMessage) {
    _playerInfo = &playerInfo;
    _configs = &configs;
    _skeletons = std::move(skeletons);
    _video = video;
    _infoMessage = infoMessage;
    // Without a video service the offer is crystals only: no button that cannot work.
    if (VideoButton) VideoButton->SetActive(_video != nullptr);
    if (!_video) {
        // The grey button moves along with the real one because it has to cover it. Only the
        // horizontal anchors change, to the middle of the body; the height above the bottom edge
        // stays.
        for (engine::GameObject* button : {HardCurrencyButton, HardCurrencyButtonFake}) {
            if (!button) continue;
            auto& rect = UiLayout::RectOf(*button);
            rect.SetAnchors({0.5f, rect.AnchorMin().y}, {0.5f, rect.AnchorMax().y});
        }
    }
    Keep(playerInfo.OnHardCurrencyChanged.Subscribe([this](int) { ShowIfCrystalsAreEnough(); }));
}

// Compares the balance with the price: with 2 crystals the real button is disabled and the grey
// one covers it, with 3 it is the other way round. Without player info the offer counts as too
// expensive. It runs at each opening and on each balance change, so crystals gained while the
// window is open unlock the button.
void FreeGameItemUpgradeWindowHandler::ShowIfCrystalsAreEnough() {
    const bool enough = _playerInfo && _playerInfo->HardCurrency() >= HardCurrencyPrice;
    if (HardCurrencyButton)
        if (auto* button = HardCurrencyButton->GetComponent<engine::Button>()) button->SetInteractable(enough);
    if (HardCurrencyButtonFake) HardCurrencyButtonFake->SetActive(!enough);
}

// Stores the offer before OpenWindow shows it, since the buttons act on these fields. The
// callbacks of the previous offer are replaced here.
void FreeGameItemUpgradeWindowHandler::OpenWidow(int gameItemLevelBought, int countToGive,
                                                 IGameItemWindows::UpgradeSuccessCallback success,
                                                 IGameItemWindows::UpgradeFailedCallback failed) {
    _gameItemLevelBought = gameItemLevelBought;
    _countToGive = countToGive;
    _upgradeSuccessCallback = std::move(success);
    _upgradeFailedCallback = std::move(failed);
    if (CountText) CountText->SetText("x" + std::to_string(countToGive));
    // The description counts only the creatures gained on top of the bought one: a countToGive of
    // 4 shows "x4" in the picture and 3 in the text.
    if (DescriptionLocalizedParam) DescriptionLocalizedParam->SetParam("NUMBER", std::to_string(countToGive - 1));
    if (SkeletonGraphicResult) {
        // Calling an empty std::function throws, so a missing skeleton source is turned into a
        // null skeleton.
        SkeletonGraphicResult->SetSkeletonData(_skeletons ? _skeletons(gameItemLevelBought) : nullptr);
        SkeletonGraphicResult->SetAnimation("idle", true);
    }
    if (const GameItemDto* row = _configs ? _configs->GetGameItemConfigByLevel(gameItemLevelBought) : nullptr) {
        if (ResultNameText) ResultNameText->SetText(row->Name);
        if (ResultLevelLocalizedParam) ResultLevelLocalizedParam->SetParam("LEVEL", std::to_string(row->Level));
    }
    OpenWindow();
}

// The time and the flag are set before the base class shows the window, so a close right after it
// meets the guard and a later one can report failure again.
void FreeGameItemUpgradeWindowHandler::OpenWindow() {
    _timeOpened = GetTime().GameTime();
    _rewardHasBeenGiven = false;
    ShowIfCrystalsAreEnough();
    GameWindow::OpenWindow();
}

// The window stays open during the video; the outcome arrives in AdViewCallback.
void FreeGameItemUpgradeWindowHandler::BuyUpgradeForAds() {
    if (!_video) return;
    _video->ShowRewardedVideo("game_item_upgrade", [this](AdShowResult result) { AdViewCallback(result); });
}

// The flag must be set before CloseWindow, or the close would also report failure. Zeroing
// _timeOpened lets the close through the guard however quickly the player paid: at a game time of
// 12 seconds the guard sees 12, not the moment since opening.
void FreeGameItemUpgradeWindowHandler::GiveReward() {
    if (_upgradeSuccessCallback) _upgradeSuccessCallback(_gameItemLevelBought, _countToGive);
    _rewardHasBeenGiven = true;
    _timeOpened = 0.0;
    CloseWindow();
}

// Only a finished video pays. After a failed or skipped one the window stays open, so the player
// can try again, pay with crystals or close it.
void FreeGameItemUpgradeWindowHandler::AdViewCallback(AdShowResult result) {
    switch (result) {
        case AdShowResult::Finished: GiveReward(); break;
        case AdShowResult::Failed:
            if (_infoMessage) _infoMessage->ShowDefaultNoAdsMessage();
            break;
        case AdShowResult::Skipped: break;
    }
}

// The crystals are taken first, and a refused payment leaves the offer open with a warning, so
// GiveReward runs only once the price is paid.
void FreeGameItemUpgradeWindowHandler::BuyUpgradeForHardCurrency() {
    if (!_playerInfo) return;
    if (!_playerInfo->TryRemoveHardCurrency(HardCurrencyPrice, "game_item_upgrade")) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NotEnoughHardCurrency, "");
        return;
    }
    GiveReward();
}

// With the window opened at 10.0 seconds, a close at 11.0 is ignored and one at 11.5 goes through.
// The flag is set before the failure callback runs, so one opening reports failure at most once.
// That callback runs while the window is still shown.
void FreeGameItemUpgradeWindowHandler::CloseWindow() {
    if (GetTime().GameTime() - _timeOpened <= CloseGuardSeconds) return;
    if (!_rewardHasBeenGiven) {
        _rewardHasBeenGiven = true;
        if (_upgradeFailedCallback) _upgradeFailedCallback(_gameItemLevelBought);
    }
    GameWindow::CloseWindow();
}

}  // namespace game
