/*
 * Builds and runs a window that tells the player when an event runs and sends them into its world.
 * Build makes the widgets and wires the buttons to ShowInfo, GoToEvent and CloseWindow; Construct
 * supplies the loader, the settings and the two conditions that decide what is shown.
 * SetButtonState picks the button state and the visible time label, while SetTimerText fills both
 * labels and hides the timer when the event can't be started, so OpenWindow runs both before it
 * shows the window.
 */
#include "game/competitions/EventInfoWindow.h"

#include "engine/content/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/IEventWorldLoader.h"
#include "game/competitions/RatingWindow.h"

namespace game {

EventInfoWindow* EventInfoWindow::Build(engine::GameObject& parent, const Theme& theme) {
    const UiLayout::Window window =
        UiLayout::MakeWindow(parent, "EventInfoWindow", theme, {theme.Space.WindowWidth, 1300.0f}, "Window_EventInfo");
    auto* handler = window.Root->AddComponent<EventInfoWindow>();
    engine::GameObject& body = *window.Body;  // 860 wide

    engine::GameObject* island = UiLayout::Box(body, "Island", 220.0f, 10.0f, 420.0f, 420.0f);
    UiLayout::Icon(*island, theme, "map_island_event", theme.Colors.ButtonOrange);
    engine::Button* info = UiLayout::MakeIconButton(body, "InfoButton", theme, "tourney_info",
                                                    theme.Colors.ButtonBlue, {100.0f, 100.0f});
    UiLayout::RectOf(*info->GetGameObject()).SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    UiLayout::RectOf(*info->GetGameObject()).SetAnchoredPosition({-55.0f, -55.0f});
    handler->Keep(info->OnClick.Subscribe([handler] { handler->ShowInfo(); }));

    engine::GameObject* about = UiLayout::Box(body, "About", 30.0f, 470.0f, 800.0f, 200.0f);
    UiLayout::Localize(*UiLayout::Label(*about, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleCenter),
                       theme, "EventInfo_About");

    handler->timerText = UiLayout::Box(body, "TimerText", 0.0f, 690.0f, 860.0f, 110.0f);
    UiLayout::Picture(*handler->timerText, theme, "panel", theme.Colors.HudPanel);
    // Both labels fill the same box, so only one may be visible at a time; SetButtonState chooses
    // which. The dashes are a placeholder until SetTimerText replaces them.
    const auto timeLabel = [&](const char* name, const char* term) {
        engine::Text* text = UiLayout::Label(*handler->timerText, name, theme, "", theme.Sizes.Heading,
                                             theme.Colors.Money, engine::Text::Anchor::MiddleCenter, true);
        return UiLayout::Localize(*text, theme, term, {{"TIME", "--:--:--"}});
    };
    handler->timeLeftToStart = timeLabel("TimeLeftToStart", "Event_TimeToStart");
    handler->timeLeftToEnd = timeLabel("TimeLeftToEnd", "Event_TimeToEnd");

    handler->textSoon = UiLayout::Box(body, "TextSoon", 0.0f, 810.0f, 860.0f, 90.0f);
    UiLayout::Localize(*UiLayout::Label(*handler->textSoon, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDim),
                       theme, "EventInfo_Soon");

    handler->playButton = UiLayout::MakeButton(body, "PlayButton", theme, UiLayout::ButtonStyle::Green, "Button_Go",
                                               {theme.Space.WideButtonWidth, theme.Space.ButtonHeight});
    UiLayout::RectOf(*handler->playButton->GetGameObject()).SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    UiLayout::RectOf(*handler->playButton->GetGameObject())
        .SetAnchoredPosition({0.0f, theme.Space.ButtonHeight * 0.5f + 10.0f});
    handler->Keep(handler->playButton->OnClick.Subscribe([handler] { handler->GoToEvent(); }));

    // The help panel over the middle: how the event works and what the places pay.
    handler->gemsInfoObj = UiLayout::Box(body, "GemsInfo", 0.0f, 0.0f, 860.0f, 900.0f);
    UiLayout::Picture(*handler->gemsInfoObj, theme, "panel", theme.Colors.WindowFace);
    engine::GameObject* help = UiLayout::Box(*handler->gemsInfoObj, "Help", 40.0f, 40.0f, 780.0f, 820.0f);
    UiLayout::Localize(*UiLayout::Label(*help, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                        engine::Text::Anchor::UpperLeft),
                       theme, "EventInfo_Rewards");
    // The whole panel is a button, and ShowInfo toggles, so a tap on the open panel hides it.
    auto* helpClose = handler->gemsInfoObj->AddComponent<engine::Button>();
    handler->Keep(helpClose->OnClick.Subscribe([handler] { handler->ShowInfo(); }));
    handler->gemsInfoObj->SetActive(false);

    handler->Keep(window.Close->OnClick.Subscribe([handler] { handler->CloseWindow(); }));
    window.Root->SetActive(false);
    return handler;
}

// A missing condition counts as false, which keeps the play button disabled. Without a loader
// GoToEvent does nothing, and without settings it still changes the world but stores no island
// name.
void EventInfoWindow::Construct(IEventWorldLoader* loader, engine::Settings* settings,
                                std::function<bool()> canStartEvent, std::function<bool()> eventStarted) {
    _loader = loader;
    _settings = settings;
    _canStartEvent = std::move(canStartEvent);
    _eventStarted = std::move(eventStarted);
}

void EventInfoWindow::OpenWindow() {
    // SetButtonState can show this notice but does not hide it, so it is cleared here first;
    // otherwise it would remain after the event became available.
    if (textSoon) textSoon->SetActive(false);
    if (gemsInfoObj) gemsInfoObj->SetActive(false);
    SetButtonState();
    // Applies the last text again, because the timer's visibility depends on a condition that may
    // have changed since the text was set.
    SetTimerText(_timerText);
    GameWindow::OpenWindow();
}

void EventInfoWindow::SetButtonState() {
    const bool canStart = _canStartEvent && _canStartEvent();
    const bool started = _eventStarted && _eventStarted();
    // When the event can't start, the notice shows, the button is off and the time labels are left
    // to SetTimerText. When it can but has not started, the button stays off and the time to start
    // shows. With both true the button works and the time to end shows.
    if (!canStart) {
        if (textSoon) textSoon->SetActive(true);
        if (playButton) playButton->SetInteractable(false);
        return;
    }
    if (playButton) playButton->SetInteractable(started);
    if (timeLeftToEnd) timeLeftToEnd->GetGameObject()->SetActive(started);
    if (timeLeftToStart) timeLeftToStart->GetGameObject()->SetActive(!started);
}

// The text is remembered even while the timer is hidden, so OpenWindow can apply it later. When
// the event can start, only the box is shown again here; the choice of label stays with
// SetButtonState.
void EventInfoWindow::SetTimerText(const std::string& text) {
    _timerText = text;
    if (timeLeftToStart) timeLeftToStart->SetParam("TIME", text);
    if (timeLeftToEnd) timeLeftToEnd->SetParam("TIME", text);
    if (!(_canStartEvent && _canStartEvent())) {
        if (timeLeftToStart) timeLeftToStart->GetGameObject()->SetActive(false);
        if (timeLeftToEnd) timeLeftToEnd->GetGameObject()->SetActive(false);
        if (timerText) timerText->SetActive(false);
    } else if (timerText) {
        timerText->SetActive(true);
    }
}

void EventInfoWindow::ShowInfo() {
    if (gemsInfoObj) gemsInfoObj->SetActive(!gemsInfoObj->ActiveSelf());
}

void EventInfoWindow::GoToEvent() {
    if (!_loader) return;
    // The current world is read before LoadWorld is asked to change it, so that LastIsland names
    // the world the player leaves.
    const std::string name(EnumName(_loader->CurrentWorld()));
    engine::Log::Info("last island:" + name);
    if (_settings) _settings->SetString("LastIsland", name);
    // Listeners run before the save and the world change, so whatever they write to the same
    // settings is saved along with the rest.
    onEventStartedButtonClicked.Raise();
    RatingWindow::SetRewardGrabbed(_settings, false);
    // The pending reward must outlive a game killed inside the event world.
    if (_settings) _settings->Save();
    _loader->LoadWorld(GameEnvironment::DragonsEvent);
}

}  // namespace game
