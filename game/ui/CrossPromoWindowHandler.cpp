/*
 * Builds the window that lists the sibling games and sends the player to their store pages. Build
 * lays out the rows and wires their buttons while the window is hidden; Construct then supplies
 * the services and the pages, and decides which buttons stay visible. A tap goes through
 * OpenSiblingGame, which reports it and checks the address again before handing it to the browser.
 * The row index is the shared key: icon, name, button, page and analytics key must all keep the
 * same order.
 */
#include "game/ui/CrossPromoWindowHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/WebAddress.h"

namespace game {

CrossPromoWindowHandler* CrossPromoWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "CrossPromoWindow", theme, {940.0f, 1240.0f}, "Window_CrossPromo");
    auto* handler = window.Root->AddComponent<CrossPromoWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* intro = UiLayout::Box(body, "IntroArea", 0.0f, 0.0f, 860.0f, 100.0f);
    UiLayout::Localize(*UiLayout::Label(*intro, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark), theme,
                       "CrossPromo_Text");
    constexpr float RowHeight = 260.0f;
    for (int i = 0; i < SiblingGameCount; ++i) {
        const std::string index = std::to_string(i);
        // Rows start below the intro and are 284 apart (260 high plus a gap of 24): their tops are
        // at 120, 404 and 688, so the last one ends at 948.
        engine::GameObject* row =
            UiLayout::Box(body, "SiblingGame" + index, 0.0f, 120.0f + i * (RowHeight + 24.0f), 860.0f, RowHeight);
        UiLayout::Picture(*row, theme, "panel", theme.Colors.WindowFace)->SetRaycastTarget(false);
        engine::GameObject* icon = UiLayout::Box(*row, "Icon", 30.0f, 30.0f, 200.0f, 200.0f);
        UiLayout::Icon(*icon, theme, "sibling_game_" + index, theme.Colors.ButtonBlue)->SetRaycastTarget(false);
        engine::GameObject* name = UiLayout::Box(*row, "NameArea", 250.0f, 30.0f, 330.0f, 200.0f);
        engine::Text* nameText = UiLayout::Label(*name, "Text", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                                 engine::Text::Anchor::MiddleLeft, true);
        nameText->SetWrap(true);
        UiLayout::Localize(*nameText, theme, "SiblingGame_" + index);
        engine::Button* go = UiLayout::MakeButton(*row, "GoButton", theme, UiLayout::ButtonStyle::Green, "Button_Go",
                                                  {240.0f, theme.Space.ButtonHeight});
        UiLayout::RectOf(*go->GetGameObject()).SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        UiLayout::RectOf(*go->GetGameObject()).SetAnchoredPosition({-150.0f, 0.0f});
        handler->GoButtons[static_cast<std::size_t>(i)] = go->GetGameObject();
        // The row number is captured by value, so each button keeps its own index after the loop
        // has moved on.
        handler->Keep(go->OnClick.Subscribe([handler, i] { handler->OpenSiblingGame(i); }));
    }
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void CrossPromoWindowHandler::Construct(PlayerInfoController& playerInfo, AnalyticsManager* analytics,
                                        engine::IUrlOpener* urlOpener,
                                        std::array<std::string, SiblingGameCount> storePages) {
    _playerInfo = &playerInfo;
    _analytics = analytics;
    _urlOpener = urlOpener;
    _storePages = std::move(storePages);
    for (int i = 0; i < SiblingGameCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool web = WebAddress::IsWebAddress(_storePages[at]);
        // Without an opener every button is hidden, however good the addresses are.
        const bool usable = _urlOpener && web;
        // An empty page hides its button silently; only a filled-in address that fails the check
        // is logged as an error.
        if (!web && !_storePages[at].empty())
            engine::Log::Error("The store page of sibling game " + std::string(AnalyticsKeys[at]) +
                               " is not a web address; its button is hidden.");
        if (GoButtons[at]) GoButtons[at]->SetActive(usable);
    }
}

void CrossPromoWindowHandler::OpenWindow() {
    // The flag is written only the first time it is needed, so opening the window again does not
    // set it anew.
    if (_playerInfo && !_playerInfo->OpenedCrossPromoWindow()) _playerInfo->SetOpenedCrossPromoWindow(true);
    GameWindow::OpenWindow();
    if (_analytics) _analytics->SendCrossPromoWindowOpened();
}

void CrossPromoWindowHandler::CloseWindow() {
    if (IsOpened()) GameWindow::CloseWindow();
}

void CrossPromoWindowHandler::OpenSiblingGame(int index) {
    // The range check must come before the cast: -1 would turn into a huge unsigned index.
    if (index < 0 || index >= SiblingGameCount) return;
    const auto at = static_cast<std::size_t>(index);
    // The tap is reported before the address is checked, so it counts even when no page opens.
    if (_analytics) _analytics->SendCrossPromoClicked(AnalyticsKeys[at]);
    if (!WebAddress::IsWebAddress(_storePages[at])) {
        engine::Log::Error("The store page of sibling game " + std::string(AnalyticsKeys[at]) +
                           " is not a web address; it is not opened.");
        return;
    }
    if (_urlOpener) _urlOpener->OpenUrl(_storePages[at]);
}

}  // namespace game
