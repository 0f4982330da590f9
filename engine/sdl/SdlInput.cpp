/*
 * Translates SDL events into calls on the EventSystem that the target function returns at that
 * moment. Handle tries focus loss, pointers, wheel, typed text and editing keys in turn, and its
 * result tells the caller whether the event was consumed. ToPointer keeps _mouseDown and _fingers
 * up to date, and the focus-loss branch uses them to know which pointers need a cancel. Update
 * runs apart from the events and switches SDL's text input to match the focused field.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/EventSystem.h"

namespace engine {

// Not a pure conversion: it records button state and assigns or frees finger ids, so an event must
// pass through it once only.
std::optional<PointerInput> SdlInput::ToPointer(const SDL_Event& event) {
    PointerInput input;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons other than the left one yield nothing and leave _mouseDown alone.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            input.pointerId = PointerInput::MousePointerId;
            input.phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            input.position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
            return input;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            input.pointerId = PointerInput::MousePointerId;
            input.phase = PointerPhase::Move;
            input.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            return input;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const std::int64_t finger = event.tfinger.fingerId;
            auto it = _fingers.find(finger);
            if (event.type == SDL_FINGERDOWN) {
                // The lowest id not in use, so a lone finger is always pointer 0.
                auto inUse = [this](int candidate) {
                    // A linear search is enough, as the map holds only the fingers now down.
                    for (const auto& entry : _fingers) {
                        if (entry.second == candidate) return true;
                    }
                    return false;
                };
                // With fingers 0 and 1 down, lifting 0 frees that id and the next finger gets 0
                // again, while the other keeps 1.
                int id = 0;
                while (inUse(id)) ++id;
                it = _fingers.insert_or_assign(finger, id).first;
                input.phase = PointerPhase::Down;
            } else {
                if (it == _fingers.end()) return std::nullopt;  // went down before we listened
                input.phase = event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            }
            input.pointerId = it->second;
            // A touch at x = 0.5 on a 1080-wide logical surface lands at 540.
            input.position = {event.tfinger.x * static_cast<float>(_logical.width),
                              event.tfinger.y * static_cast<float>(_logical.height)};
            // The id was copied into input above, since erasing invalidates the iterator.
            if (event.type == SDL_FINGERUP) _fingers.erase(it);
            return input;
        }
        default:
            return std::nullopt;
    }
}

std::optional<TextKey> SdlInput::ToTextKey(const SDL_Event& event) {
    // Only key presses count, so a release produces no second edit; repeats arrive as key-downs
    // and do.
    if (event.type != SDL_KEYDOWN) return std::nullopt;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: return TextKey::Backspace;
        case SDLK_DELETE: return TextKey::Delete;
        case SDLK_LEFT: return TextKey::Left;
        case SDLK_RIGHT: return TextKey::Right;
        case SDLK_HOME: return TextKey::Home;
        case SDLK_END: return TextKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return TextKey::Enter;
        case SDLK_ESCAPE: return TextKey::Escape;
        default: return std::nullopt;
    }
}

bool SdlInput::Handle(const SDL_Event& event) {
    // Looked up once, so one event is not split between two targets. It may be null, in which case
    // input is still recognised and tracked.
    EventSystem* events = _target ? _target() : nullptr;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Pointers held while the window loses focus never see their up: cancel them.
        if (events) {
            if (_mouseDown) events->Process({PointerInput::MousePointerId, PointerPhase::Cancel, {}});
            for (const auto& [finger, id] : _fingers) events->Process({id, PointerPhase::Cancel, {}});
        }
        // Cleared even without a target, or stale fingers would keep their ids occupied. A finger
        // still down then has no entry, and its later motion and up are ignored.
        _mouseDown = false;
        _fingers.clear();
        return true;
    }
    if (auto pointer = ToPointer(event)) {
        if (events) events->Process(*pointer);
        return true;
    }
    if (event.type == SDL_MOUSEWHEEL) {
        if (!events) return true;
        // SDL reports reversed amounts for a flipped wheel; negating them restores the usual
        // direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events->ProcessScroll(events->CurrentPointerPosition(),
                              {flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)});
        return true;
    }
    if (event.type == SDL_TEXTINPUT) {
        if (events) events->ProcessText(event.text.text);
        return true;
    }
    if (auto key = ToTextKey(event)) {
        // Without a focused text field the key is reported as unhandled, which leaves Escape or
        // Enter free for other uses.
        if (events && events->WantsTextInput()) {
            events->ProcessKey(*key);
            return true;
        }
    }
    return false;
}

bool SdlInput::WantsText() const {
    EventSystem* events = _target ? _target() : nullptr;
    return events && events->WantsTextInput();
}

void SdlInput::Update() {
    const bool wanted = WantsText();
    // An empty optional equals neither true nor false, so the first call reaches SDL whatever is
    // wanted; later calls do so only on a change.
    if (_textInputOn == wanted) return;
    _textInputOn = wanted;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace engine
