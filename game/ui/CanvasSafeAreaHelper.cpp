/*
 * Links the canvases of a scene through one shared State: each helper registers itself there, and
 * the static setters pass a reference resolution or camera on to all registered helpers. Once per
 * frame the helper at the front of the list compares the screen with the values last recorded,
 * stores what changed, and then raises an event or has every helper refit its safe area. Construct
 * must come before Start, since ApplySafeArea does nothing until the child and the screen are
 * known.
 */
#include "game/ui/CanvasSafeAreaHelper.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace game {

namespace {

std::string RectText(const engine::Rect& r) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

// Exact float comparison is enough here: a stored reading is compared with a fresh one, and any
// difference counts as a change.
bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void CanvasSafeAreaHelper::Construct(std::shared_ptr<State> state, const engine::Screen& screen) {
    _state = std::move(state);
    _screen = &screen;
    _state->Helpers.push_back(this);
    _canvas = GetGameObject()->GetComponent<engine::Canvas>();
    _scaler = GetGameObject()->GetComponent<engine::CanvasScaler>();
    _ownRect = dynamic_cast<engine::RectTransform*>(&GetGameObject()->GetTransform());
    if (_scaler) _scaler->SetReferenceResolution(_state->WantedReferenceResolution);
    // A camera the canvas already has is kept; the shared one only fills a gap. SetAllCanvasCamera
    // follows the same rule for canvases that joined earlier.
    if (_canvas && !_canvas->WorldCamera() && _state->WantedCanvasCamera) _canvas->SetWorldCamera(_state->WantedCanvasCamera);
    if (engine::Transform* child = GetGameObject()->GetTransform().Find("SafeArea"))
        _safeArea = dynamic_cast<engine::RectTransform*>(child);
    // Only the first helper records the starting values. A helper that joins later must not
    // overwrite them, or a change not yet noticed by WatchScreen would be lost.
    if (!_state->Recorded) {
        _state->Recorded = true;
        _state->LastOrientation = screen.CurrentOrientation();
        _state->LastResolution = screen.Size();
        _state->LastSafeArea = screen.SafeArea();
        _state->IsLandscape = screen.IsLandscape();
    }
}

void CanvasSafeAreaHelper::SetAllReferenceResolutions(State& state, engine::Vector2 resolution) {
    // Differences of up to 0.001 per axis leave the stored resolution as it is, but every scaler
    // is still given the stored value below.
    if (std::abs(resolution.x - state.WantedReferenceResolution.x) > 1e-3f ||
        std::abs(resolution.y - state.WantedReferenceResolution.y) > 1e-3f)
        state.WantedReferenceResolution = resolution;
    for (CanvasSafeAreaHelper* helper : state.Helpers)
        if (helper->_scaler) helper->_scaler->SetReferenceResolution(state.WantedReferenceResolution);
}

void CanvasSafeAreaHelper::SetAllCanvasCamera(State& state, engine::Camera* camera) {
    state.WantedCanvasCamera = camera;
    for (CanvasSafeAreaHelper* helper : state.Helpers)
        if (helper->_canvas && !helper->_canvas->WorldCamera()) helper->_canvas->SetWorldCamera(camera);
}

engine::Vector2 CanvasSafeAreaHelper::CanvasSize(const State& state) {
    if (state.Helpers.empty() || !state.Helpers.front()->_ownRect) return {};
    return state.Helpers.front()->_ownRect->Size();
}

// Uses the first helper that has a safe area child, which need not be the front one, and falls
// back to the size of the front helper's canvas.
engine::Vector2 CanvasSafeAreaHelper::SafeAreaSize(const State& state) {
    for (const CanvasSafeAreaHelper* helper : state.Helpers)
        if (helper->_safeArea) return helper->_safeArea->Size();
    return CanvasSize(state);
}

void CanvasSafeAreaHelper::ApplySafeArea() {
    if (!_safeArea || !_screen) return;
    engine::SafeArea::Apply(*_safeArea, _screen->SafeArea(), _screen->Size());
}

void CanvasSafeAreaHelper::Update() {
    // Only the front helper watches, so a change raises its event once rather than once per
    // canvas.
    if (_state && !_state->Helpers.empty() && _state->Helpers.front() == this) WatchScreen();
}

// Reached only with _state set, and Construct sets _screen along with it, so neither is checked
// again.
void CanvasSafeAreaHelper::WatchScreen() {
    State& s = *_state;
    const double time = GetTime().GameTime();
    if (_screen->IsMobile()) {
        if (_screen->CurrentOrientation() != s.LastOrientation) {
            // The shared values are updated before the event is raised, so listeners that read
            // State already see the new orientation.
            s.LastOrientation = _screen->CurrentOrientation();
            s.LastResolution = _screen->Size();
            s.IsLandscape = _screen->IsLandscape();
            s.OnOrientationChange.Raise();
        }
        if (!SameRect(_screen->SafeArea(), s.LastSafeArea)) {
            // Logged before the new area is stored, because the message needs the old one.
            engine::Log::Info("Safe Area changed from " + RectText(s.LastSafeArea) + " to " +
                              RectText(_screen->SafeArea()) + " at " + fmt::format("{:.2f}", time));
            s.LastSafeArea = _screen->SafeArea();
            for (CanvasSafeAreaHelper* helper : s.Helpers) helper->ApplySafeArea();
        }
        // Mobile screens report turns and safe area changes only; OnResolutionChange below is for
        // the other platforms.
        return;
    }
    const engine::PixelSize size = _screen->Size();
    if (size != s.LastResolution) {
        engine::Log::Info(fmt::format("Resolution changed from ({}, {}) to ({}, {}) at {:.2f}", s.LastResolution.width,
                                      s.LastResolution.height, size.width, size.height, time));
        s.LastResolution = size;
        s.IsLandscape = size.width > size.height;
        s.OnResolutionChange.Raise();
    }
}

void CanvasSafeAreaHelper::OnDestroy() {
    if (!_state) return;
    auto& list = _state->Helpers;
    // State holds raw pointers, so a destroyed helper must leave the list. If it was the front
    // one, the next in creation order takes over the watching.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace game
