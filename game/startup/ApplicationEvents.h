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
    // Back: Escape on the desktop, the back button on Android (not while a text field is typed in).
    // The running game answers it; with no game to answer (the loading screen) nothing happens.
    engine::Event<> OnBackPressed;
    // The game asks the app to end (Back on the bare main screen); the app then ends as when its
    // window is closed, OnApplicationQuit (and its save) included.
    engine::Event<> OnQuitRequested;
};

}  // namespace game
