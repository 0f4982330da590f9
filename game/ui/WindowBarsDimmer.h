#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class MainUiCanvasHandler;

// A window wider or taller than the portrait game shows the camera's clear colour in the bars
// beside it. A popup window dims the game behind its backdrop; the bars must dim with it, or the
// bright sky beside a dark game looks like a fault. Checked every frame: windows open and close
// from anywhere, and a colour set is cheap.
class WindowBarsDimmer : public engine::Component {
public:
    // backdrop: the windows' backdrop colour (its alpha is how strongly it dims).
    void Construct(engine::Camera& camera, const MainUiCanvasHandler& mainScreen, engine::Color backdrop);
    bool IsDimmed() const { return _dimmed; }

    // The clear colour as it shows through the backdrop.
    static engine::Color Dimmed(engine::Color clear, engine::Color backdrop);

protected:
    void LateUpdate() override;

private:
    engine::Camera* _camera = nullptr;
    const MainUiCanvasHandler* _mainScreen = nullptr;
    engine::Color _clear{};
    engine::Color _backdrop{};
    bool _dimmed = false;
};

}  // namespace game
