#pragma once
#include "engine/core/Event.h"

namespace game {

// What the platform tells the running game about the app itself, raised by
// the app layer from the window and the phone's life cycle: the game saves on
// each of these.
struct ApplicationEvents {
    // true when the app goes to the background (a phone's Home button), false when it is back.
    engine::Event<bool> OnApplicationPause;
    // false when the window loses the focus, true when it gets it back.
    engine::Event<bool> OnApplicationFocus;
    // The window was closed or the app is asked to end.
    engine::Event<> OnApplicationQuit;
    // A key went down (the idle timer counts keys as well as touches).
    engine::Event<> OnKeyDown;
};

}  // namespace game
