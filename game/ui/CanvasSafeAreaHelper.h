#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace game {

// Keeps each canvas's "SafeArea" child inside the screen's safe area (away
// from notches and rounded corners) and tells listeners when the screen turns
// or resizes. All helpers of a scene share one State; the first of them
// watches the screen once per frame for all.
class CanvasSafeAreaHelper : public engine::Component {
public:
    struct State {
        std::vector<CanvasSafeAreaHelper*> Helpers;  // in creation order
        bool IsLandscape = false;
        engine::Screen::Orientation LastOrientation = engine::Screen::Orientation::Portrait;
        engine::PixelSize LastResolution{0, 0};
        engine::Rect LastSafeArea{};
        bool Recorded = false;
        engine::Vector2 WantedReferenceResolution{1080.0f, 1920.0f};
        engine::Camera* WantedCanvasCamera = nullptr;
        engine::Event<> OnOrientationChange;
        engine::Event<> OnResolutionChange;
    };

    // Joins the shared list, gives the scaler the wanted reference resolution and the canvas the wanted camera.
    void Construct(std::shared_ptr<State> state, const engine::Screen& screen);

    static void SetAllReferenceResolutions(State& state, engine::Vector2 resolution);
    static void SetAllCanvasCamera(State& state, engine::Camera* camera);
    static engine::Vector2 CanvasSize(const State& state);
    static engine::Vector2 SafeAreaSize(const State& state);

    void ApplySafeArea();
    engine::RectTransform* SafeAreaRect() const { return _safeArea; }

protected:
    void Start() override { ApplySafeArea(); }
    void Update() override;
    void OnDestroy() override;

private:
    void WatchScreen();

    std::shared_ptr<State> _state;
    const engine::Screen* _screen = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::CanvasScaler* _scaler = nullptr;
    engine::RectTransform* _ownRect = nullptr;
    engine::RectTransform* _safeArea = nullptr;
};

}  // namespace game
