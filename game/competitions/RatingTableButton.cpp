/*
 * Drives the look and the click of the event button. RefreshState picks the face and the attention
 * badge from the state, while SetTimer separately handles the timer text, its plates and the
 * "soon" label. Both may be called repeatedly with the same values. A click opens a window
 * according to the last state set, and silences the badge until the state changes.
 */
#include "game/competitions/RatingTableButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

const char* RatingTableButton::StateName(ButtonState state) {
    switch (state) {
        case ButtonState::soon: return "soon";
        case ButtonState::timer: return "timer";
        case ButtonState::start: return "start";
        case ButtonState::grab: return "grab";
    }
    return "";
}

// Adds the event's own pieces to a button whose shared parts already exist. Some parts may be
// null, so each use checks first.
RatingTableButton* RatingTableButton::Build(engine::GameObject& button, EventButtonParts parts, const Theme& theme) {
    auto* handler = button.AddComponent<RatingTableButton>();
    handler->parts = parts;
    handler->startObj = parts.StartLook;
    handler->grabObj = parts.GrabLook;
    // Between events the face shows the event's own icon.
    const float size = MainScreenButtons::Size;
    handler->idleObj = UiLayout::Place(button, "IdleLook", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {92.0f, 92.0f});
    UiLayout::Icon(*handler->idleObj, theme, "icon_event", theme.Colors.ButtonOrange);
    {
        handler->soonTextObj = UiLayout::Box(button, "SoonTextArea", 0.0f, 100.0f, size, size - 100.0f);
        engine::Text* soon = UiLayout::Label(*handler->soonTextObj, "SoonText", theme, "", theme.Sizes.Caption * 0.82f,
                                             theme.Colors.Text, engine::Text::Anchor::MiddleCenter, true);
        UiLayout::Localize(*soon, theme, "Event_Soon");
    }
    handler->newPing = UiLayout::Box(button, "NewPing", size - 52.0f, 0.0f, 52.0f, 52.0f);
    UiLayout::Icon(*handler->newPing, theme, "badge_attention", theme.Colors.Warning);
    // Only the idle face is left visible among the faces until the first RefreshState call.
    for (engine::GameObject* object : {handler->newPing, handler->startObj, handler->grabObj}) {
        if (object) object->SetActive(false);
    }
    return handler;
}

void RatingTableButton::Construct(std::function<void()> showRewardWindow, std::function<void()> openInfoWindow) {
    _showRewardWindow = std::move(showRewardWindow);
    _openInfoWindow = std::move(openInfoWindow);
}

bool RatingTableButton::PingShown() const { return newPing && newPing->ActiveSelf(); }

void RatingTableButton::RefreshState(ButtonState state) {
    // The timer refreshes every second: say so only when the state changes.
    if (!_stateKnown || state != buttonState) {
        engine::Log::Info(std::string("buttons state is:") + StateName(state));
        // A new state deserves attention again: a badge clicked away during timer stays off
        // through further timer refreshes and returns when the state becomes grab.
        pingClicked = false;
    }
    _stateKnown = true;
    buttonState = state;
    const bool ping = state != ButtonState::soon && !pingClicked;
    if (newPing) newPing->SetActive(ping);
    // The start, grab and idle looks exclude each other; idle covers both soon and timer.
    if (startObj) startObj->SetActive(state == ButtonState::start);
    if (grabObj) grabObj->SetActive(state == ButtonState::grab);
    if (idleObj) idleObj->SetActive(state == ButtonState::soon || state == ButtonState::timer);
}

void RatingTableButton::SetTimer(const std::string& text, bool canStart, bool started) {
    if (parts.TimerText) {
        parts.TimerText->SetText(text);
        // The timer text and the "soon" label swap places: canStart shows the first and hides the
        // second.
        parts.TimerText->GetGameObject()->SetActive(canStart);
    }
    if (soonTextObj) soonTextObj->SetActive(!canStart);
    if (parts.TimerPlateGreen) parts.TimerPlateGreen->SetActive(started);
    if (parts.TimerPlateRed) parts.TimerPlateRed->SetActive(!started);
}

void RatingTableButton::OnButtonClicked() {
    // In the grab state without a reward callback nothing opens; the info window is not used as a
    // substitute.
    if (buttonState == ButtonState::grab) {
        if (_showRewardWindow) _showRewardWindow();
    } else if (_openInfoWindow) {
        _openInfoWindow();
    }
    // Remembered as well as hidden, because the next RefreshState would otherwise switch the badge
    // back on.
    pingClicked = true;
    if (newPing) newPing->SetActive(false);
}

}  // namespace game
