/*
 * Builds and drives the window that sends a player to the game's store page. Build lays out the
 * widgets, wires the buttons and returns the window inactive; Construct must follow, since it
 * subscribes to the best-level event that makes the window open by itself. From then on a level
 * change goes through LevelChanged to OpenWindow, while the rate button runs GoToRatingStorePage,
 * which marks the rating completed, opens the address made by StorePageAddress and closes the
 * window. The completed flag lives in the player info object and stops later offers.
 */
#include "game/ui/RateUsWindowHandler.h"

#include <cctype>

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
#include "game/ui/WebAddress.h"

namespace game {

RateUsWindowHandler* RateUsWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "RateUsWindow", theme, {940.0f, 1000.0f}, "Window_StoreRating");
    auto* handler = window.Root->AddComponent<RateUsWindowHandler>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* icon = UiLayout::Box(body, "StoreIcon", 305.0f, 0.0f, 250.0f, 250.0f);
    UiLayout::Icon(*icon, theme, "icon_store_page", theme.Colors.ButtonBlue);
    engine::GameObject* stars = UiLayout::Box(body, "Stars", 155.0f, 270.0f, 550.0f, 110.0f);
    // Five 110-unit stars fill the 550-unit strip exactly: the last one starts at 4 * 110 = 440.
    // They are decoration and take no raycasts.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* star =
            UiLayout::Box(*stars, "Star" + std::to_string(i + 1), i * 110.0f, 0.0f, 110.0f, 110.0f);
        UiLayout::Icon(*star, theme, "rating_star", theme.Colors.Money)->SetRaycastTarget(false);
    }
    engine::GameObject* textArea = UiLayout::Box(body, "TextArea", 20.0f, 400.0f, 820.0f, 150.0f);
    engine::Text* text = UiLayout::Label(*textArea, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark);
    text->SetWrap(true);
    UiLayout::Localize(*text, theme, "RateUs_StorePage");

    const engine::Vector2 size{380.0f, theme.Space.ButtonHeight};
    engine::Button* later =
        UiLayout::MakeButton(body, "LaterButton", theme, UiLayout::ButtonStyle::Grey, "Button_Later", size);
    // The two buttons are anchored at a quarter and three quarters of the 860-wide body, x = 215
    // and 645. That is 430 apart, so with a width of 380 each they keep a gap of 50.
    UiLayout::RectOf(*later->GetGameObject()).SetAnchors({0.25f, 0.0f}, {0.25f, 0.0f});
    UiLayout::RectOf(*later->GetGameObject()).SetAnchoredPosition({0.0f, size.y * 0.5f + 20.0f});
    handler->LaterButton = later->GetGameObject();
    handler->Keep(later->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    engine::Button* rate =
        UiLayout::MakeButton(body, "RateButton", theme, UiLayout::ButtonStyle::Green, "Button_Rate", size);
    UiLayout::RectOf(*rate->GetGameObject()).SetAnchors({0.75f, 0.0f}, {0.75f, 0.0f});
    UiLayout::RectOf(*rate->GetGameObject()).SetAnchoredPosition({0.0f, size.y * 0.5f + 20.0f});
    handler->RateButton = rate->GetGameObject();
    handler->Keep(rate->OnClick.Subscribe([handler] { handler->GoToRatingStorePage(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void RateUsWindowHandler::Construct(PlayerInfoController& playerInfo, engine::IUrlOpener* urlOpener,
                                    std::string storePageUrl, std::string applicationId) {
    _playerInfo = &playerInfo;
    _urlOpener = urlOpener;
    _storePageUrl = std::move(storePageUrl);
    _applicationId = std::move(applicationId);
    // A player who has rated is never asked again, not even once more this session.
    if (!playerInfo.RateUsCompleted())
        _levelChanged =
            playerInfo.OnMaxGameItemLevelReachedChanged.Subscribe([this](int level) { LevelChanged(level); });
}

void RateUsWindowHandler::LevelChanged(int level) {
    // The subscription stays in place after a rating in this session, so the flag has to be read
    // again at each event.
    if (!_playerInfo || _playerInfo->RateUsCompleted()) return;
    // 11, 20 and 30 open the window; 10 fails the first test, and 12 to 19 fail the second.
    if (level > 10 && (level == 11 || level % 10 == 0)) OpenWindow();
}

void RateUsWindowHandler::OpenWindow() { GameWindow::OpenWindow(); }

void RateUsWindowHandler::CloseWindow() {
    // Closing a closed store window is harmless here: Rate closes it after the page has opened.
    if (IsOpened()) GameWindow::CloseWindow();
}

std::string RateUsWindowHandler::StorePageAddress() const {
    // An empty result is the signal for GoToRatingStorePage to log an error instead of opening
    // anything.
    if (!WebAddress::IsWebAddress(_storePageUrl) || _applicationId.empty()) return {};
    // A page that already carries a query gets the id as a further parameter: "page" becomes
    // "page?id=...", "page?a=1" becomes "page?a=1&id=...".
    const char separator = _storePageUrl.find('?') == std::string::npos ? '?' : '&';
    return _storePageUrl + separator + "id=" + WebAddress::QueryValue(_applicationId);
}

void RateUsWindowHandler::GoToRatingStorePage() {
    if (_playerInfo && !_playerInfo->RateUsCompleted()) _playerInfo->SetRateUsCompleted();
    const std::string address = StorePageAddress();
    if (address.empty()) {
        engine::Log::Error("The store page address is not a web address; it is not opened.");
    } else if (_urlOpener) {
        _urlOpener->OpenUrl(address);
    }
    CloseWindow();
}

}  // namespace game
