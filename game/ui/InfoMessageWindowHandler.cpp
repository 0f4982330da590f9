/*
 * Builds and runs a one-button message window. Build() stores the translated default text,
 * ShowMessage() picks between it and the caller's text before opening, and both buttons as well as
 * the delayed close end in CloseWindow().
 */
#include "game/ui/InfoMessageWindowHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/ITermSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

InfoMessageWindowHandler* InfoMessageWindowHandler::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window = UiLayout::MakeWindow(parent, "InfoMessageWindow", theme, {900.0f, 700.0f}, "");
    auto* handler = window.Root->AddComponent<InfoMessageWindowHandler>();
    engine::GameObject* textArea = UiLayout::Box(*window.Body, "MessageArea", 0.0f, 0.0f, 820.0f, 300.0f);
    handler->MessageText = UiLayout::Label(*textArea, "MessageText", theme, "", theme.Sizes.Body,
                                           theme.Colors.TextDark);
    // The layout's own text is the default message, in the player's language.
    handler->_defaultText = theme.Terms ? theme.Terms->Translate("NoAdsAvailable", {}) : "NoAdsAvailable";
    // The label is filled at once, so a plain OpenWindow() also shows a message.
    handler->MessageText->SetText(handler->_defaultText);
    engine::Button* ok = UiLayout::MakeButton(*window.Body, "OkButton", theme, UiLayout::ButtonStyle::Green,
                                              "Button_Ok", {theme.Space.WideButtonWidth, theme.Space.ButtonHeight});
    UiLayout::RectOf(*ok->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*ok->GetGameObject()).SetAnchoredPosition({0.0f, theme.Space.ButtonHeight * 0.5f});
    // Keep() stores the subscription in the window, so the click handler does not outlive the
    // `handler` it captured.
    handler->Keep(ok->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

void InfoMessageWindowHandler::ShowDefaultNoAdsMessage() { ShowMessage(""); }

void InfoMessageWindowHandler::ShowMessage(const std::string& message) {
    // The text is written on each call, so a default message replaces a custom one shown before.
    if (MessageText) MessageText->SetText(message.empty() ? _defaultText : message);
    OpenWindow();
}

void InfoMessageWindowHandler::CloseWindow() {
    // The base class logs an error for a closed window; here that is a normal case, so it returns
    // first.
    if (!IsOpened()) return;
    GameWindow::CloseWindow();
}

void InfoMessageWindowHandler::CloseWithDelay() {
    if (IsOpened()) StartRoutine(CloseLater());
}

engine::Routine InfoMessageWindowHandler::CloseLater() {
    // The player may close the window during the wait; CloseWindow() then returns early.
    co_await engine::WaitForSeconds(3.0f);
    CloseWindow();
}

}  // namespace game
