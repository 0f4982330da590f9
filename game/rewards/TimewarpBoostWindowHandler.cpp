/*
 * Builds a window with three rows, each selling one warp, and routes their buttons to a single
 * purchase routine by row index. That index ties together the Warps table, the sprite names and
 * the text and icon fields, so all of them must keep the same order. Build creates the handler and
 * fills its widget pointers; Construct then supplies the player state, and until it does,
 * refreshing and buying return without effect. The amounts shown and the amounts granted both
 * start from the hours in Warps.
 */
#include "game/rewards/TimewarpBoostWindowHandler.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/rewards/RewardEffects.h"
#include "game/ui/ITalkingPerson.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

namespace {
// Indexed by the same row number as Warps, so an entry moved in one table must move in the other.
constexpr const char* WarpSprites[3] = {"time_warp_4h", "time_warp_24h", "time_warp_48h"};
}  // namespace

// The handler is a component on the window's root object, so the returned pointer is good only
// while that object lives.
TimewarpBoostWindowHandler* TimewarpBoostWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "TimeWarpsWindow", theme, {theme.Space.WindowWidth, 1300.0f}, "Window_TimeWarps");
    auto* handler = window.Root->AddComponent<TimewarpBoostWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* intro = UiLayout::Box(body, "Intro", 20.0f, 0.0f, 820.0f, 110.0f);
    UiLayout::Localize(*UiLayout::Label(*intro, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark), theme,
                       "TimeWarps_Description");

    // Rows are 290 high at a step of 310, which leaves gaps of 20: they start at 130, 440 and 750,
    // and the last ends at 1040. A fourth warp would need more height and a further branch below.
    for (int i = 0; i < 3; ++i) {
        const Warp& warp = Warps[static_cast<std::size_t>(i)];
        engine::GameObject* row = UiLayout::Box(body, "TimeWarp" + std::to_string(i + 1), 0.0f,
                                                130.0f + 310.0f * static_cast<float>(i), 860.0f, 290.0f);
        UiLayout::Picture(*row, theme, "panel", theme.Colors.WindowRim)->SetRaycastTarget(false);
        engine::GameObject* icon = UiLayout::Box(*row, "WarpIcon", 20.0f, 35.0f, 220.0f, 220.0f);
        UiLayout::Icon(*icon, theme, WarpSprites[i], theme.Colors.ButtonBlue);
        engine::GameObject* hours = UiLayout::Box(*row, "Hours", 250.0f, 20.0f, 580.0f, 70.0f);
        // The caption shows whole hours, while the reward uses the exact float: 2.5 would read as
        // 3 but still pay for 2.5.
        UiLayout::Localize(*UiLayout::Label(*hours, "Text", theme, "", theme.Sizes.Heading, theme.Colors.Text,
                                            engine::Text::Anchor::MiddleLeft, true),
                           theme, "Window_TimeWarpHours",
                           {{"NUMBER", std::to_string(static_cast<int>(std::lround(warp.hours)))}});
        engine::GameObject* coin = UiLayout::Box(*row, "CoinIcon", 250.0f, 100.0f, 70.0f, 70.0f);
        UiLayout::Icon(*coin, theme, "icon_money", theme.Colors.Money);
        engine::GameObject* money = UiLayout::Box(*row, "Money", 330.0f, 95.0f, 500.0f, 80.0f);
        // "+0" only holds the place until UpdateTimeWarpRewards writes the real amount.
        engine::Text* moneyText = UiLayout::Label(*money, "MoneyText", theme, "+0", theme.Sizes.Heading,
                                                  theme.Colors.Money, engine::Text::Anchor::MiddleLeft, true);

        engine::Button* buy =
            UiLayout::MakeButton(*row, "BuyButton", theme, UiLayout::ButtonStyle::Orange, "", {300.0f, 100.0f});
        UiLayout::RectOf(*buy->GetGameObject()).SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        UiLayout::RectOf(*buy->GetGameObject()).SetAnchoredPosition({-175.0f, 70.0f});
        engine::GameObject* gem = UiLayout::Box(*buy->GetGameObject(), "Gem", 40.0f, 14.0f, 72.0f, 72.0f);
        UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
        engine::GameObject* price = UiLayout::Box(*buy->GetGameObject(), "Price", 120.0f, 0.0f, 170.0f, 100.0f);
        UiLayout::Label(*price, "Text", theme, std::to_string(warp.price), theme.Sizes.Button * 0.9f, theme.Colors.Text,
                        engine::Text::Anchor::MiddleLeft, true);
        // The row number is captured by value because the loop variable is gone by the time the
        // button is pressed.
        handler->Keep(buy->OnClick.Subscribe([handler, i] { handler->BuyTimeWarp(i); }));

        if (i == 0) {
            handler->MoneyText1 = moneyText;
            // This field takes the large warp picture, not the small coin beside the amount;
            // BuyTimeWarp hands it to the flying currency effect.
            handler->CoinIcon1 = icon;
        } else if (i == 1) {
            handler->MoneyText2 = moneyText;
            handler->CoinIcon2 = icon;
        } else {
            handler->MoneyText3 = moneyText;
            handler->CoinIcon3 = icon;
        }
    }

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// Only the address of the player state is kept, so it must outlive every later use of this window.
void TimewarpBoostWindowHandler::Construct(PlayerInfoController& playerInfo, ITalkingPerson* talkingPerson) {
    _playerInfo = &playerInfo;
    _talkingPerson = talkingPerson;
}

// Writes the amounts as they stand at the time of the call; they stay on screen unchanged until
// the next call.
void TimewarpBoostWindowHandler::UpdateTimeWarpRewards() {
    if (!_playerInfo) return;
    engine::Text* texts[3] = {MoneyText1, MoneyText2, MoneyText3};
    for (int i = 0; i < 3; ++i)
        if (texts[i])
            texts[i]->SetText(
                "+" + _playerInfo->GetTimeWarpRewardForHours(Warps[static_cast<std::size_t>(i)].hours).ToString());
}

void TimewarpBoostWindowHandler::BuyTimeWarp(int index) {
    if (!_playerInfo || index < 0 || index > 2) return;
    const Warp& warp = Warps[static_cast<std::size_t>(index)];
    // Payment comes first and decides the rest: if it fails, the method ends before any reward,
    // sound or effect. Index 1, for instance, asks for 225 and only then grants 24 hours.
    if (!_playerInfo->TryRemoveHardCurrency(warp.price, warp.source)) {
        if (MainScreen()) MainScreen()->ShowWarningMessage(WarningMessages::NotEnoughHardCurrency, "");
        return;
    }
    _playerInfo->GiveTimeWarpRewardForHours(warp.hours);
    PlaySound(SoundId::Purchase);
    engine::GameObject* icons[3] = {CoinIcon1, CoinIcon2, CoinIcon3};
    RewardEffects::FlySoftCurrency(MainScreen(), icons[index]);
}

void TimewarpBoostWindowHandler::OpenWindow() {
    GameWindow::OpenWindow();
    // The flag lives in the player state, not in this window, so a rebuilt window does not repeat
    // the explanation. It is set even when there is no talking person, which uses up the first
    // opening.
    if (_playerInfo && !_playerInfo->OpenedTimeWarpsWindow) {
        _playerInfo->OpenedTimeWarpsWindow = true;
        if (_talkingPerson) _talkingPerson->OpenDialog("TalkingPersonTimeWarpsWindowOpen");
    }
}

}  // namespace game
