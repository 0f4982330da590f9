#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class Camera;
class Screen;
}  // namespace engine

namespace game {

// Fits the game camera to the screen's shape: screens narrower than 9:16 see
// more height so the board's width always fits; wider ones never see less
// than designed.
class CameraSizeAdjuster : public engine::Component {
public:
    static constexpr float ReferenceRatio = 0.5625f;

    // minimumCameraSize: the camera's orthographic size as designed for 9:16.
    void Construct(engine::Camera& camera, const engine::Screen& screen, float minimumCameraSize);
    void Adjust();

    static float CameraSizeFor(engine::PixelSize screen, float minimumCameraSize);

protected:
    void Start() override { Adjust(); }
    void Update() override;

private:
    engine::Camera* _camera = nullptr;
    const engine::Screen* _screen = nullptr;
    float _minimumCameraSize = 5.0f;
    engine::PixelSize _adjustedFor{0, 0};
};

}  // namespace game
