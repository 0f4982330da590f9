#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/input/PointerInput.h"
#include "engine/input/TextKey.h"
#include "engine/render/RenderBackend.h"

union SDL_Event;

namespace engine {

class EventSystem;

// Turns SDL mouse, touch, keyboard and text events into the EventSystem's
// pointer input, typed text and editing keys. Mouse positions arrive already
// in logical pixels (the renderer's logical size); touches arrive normalized
// and are scaled here. Touch-emulated mouse events are ignored so a tap is
// not seen twice.
class SdlInput {
public:
    explicit SdlInput(PixelSize logicalSize = {1080, 1920}) : _logical(logicalSize) {}

    // Where the events go; asked at every event (scenes change).
    void SetTarget(std::function<EventSystem*()> target) { _target = std::move(target); }

    // Feeds one event; true when it was input.
    bool Handle(const SDL_Event& event);
    // Once per frame: text input runs only while a text field has focus
    // (on phones that shows the keyboard).
    void Update();

    // The pointer change an event stands for, if any (touch fingers get small
    // ids 0, 1, ... in the order they went down).
    std::optional<PointerInput> ToPointer(const SDL_Event& event);
    static std::optional<TextKey> ToTextKey(const SDL_Event& event);
    // True while the target has a text field in focus.
    bool WantsText() const;

private:
    PixelSize _logical;
    std::function<EventSystem*()> _target;
    std::map<std::int64_t, int> _fingers;  // SDL finger id -> pointer id
    bool _mouseDown = false;
    std::optional<bool> _textInputOn;  // unknown until the first Update: SDL may start with it on
};

}  // namespace engine
