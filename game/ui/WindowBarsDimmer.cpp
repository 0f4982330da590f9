/*
 * Switches the camera's clear colour between its original and a dimmed blend, following whether a
 * popup window is active.
 */
#include "game/ui/WindowBarsDimmer.h"

#include "engine/render/Camera.h"
#include "game/ui/MainUiCanvasHandler.h"

namespace game {

void WindowBarsDimmer::Construct(engine::Camera& camera, const MainUiCanvasHandler& mainScreen,
                                 engine::Color backdrop) {
    _camera = &camera;
    _mainScreen = &mainScreen;
    // Taken once, so the dimming never builds on an already dimmed colour.
    _clear = camera.BackgroundColor();
    _backdrop = backdrop;
    _dimmed = false;
}

engine::Color WindowBarsDimmer::Dimmed(engine::Color clear, engine::Color backdrop) {
    // A channel of 0.8 under a black backdrop of alpha 0.5 gives 0.4; the clear colour's own alpha
    // is kept.
    const float a = backdrop.a;
    return {clear.r * (1.0f - a) + backdrop.r * a, clear.g * (1.0f - a) + backdrop.g * a,
            clear.b * (1.0f - a) + backdrop.b * a, clear.a};
}

void WindowBarsDimmer::LateUpdate() {
    if (!_camera || !_mainScreen) return;
    const bool dim = _mainScreen->IsAnyPopupWindowsActive();
    if (dim == _dimmed) return;
    _dimmed = dim;
    _camera->SetBackgroundColor(dim ? Dimmed(_clear, _backdrop) : _clear);
}

}  // namespace game
