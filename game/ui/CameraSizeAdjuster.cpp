/*
 * Sets the camera's orthographic size from the screen's width-to-height ratio, on start and again
 * in any frame where the screen size differs from the one last handled. Construct has to run
 * first, because Adjust and Update do nothing without a camera and a screen.
 */
#include "game/ui/CameraSizeAdjuster.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

void CameraSizeAdjuster::Construct(engine::Camera& camera, const engine::Screen& screen, float minimumCameraSize) {
    _camera = &camera;
    _screen = &screen;
    _minimumCameraSize = minimumCameraSize;
}

float CameraSizeAdjuster::CameraSizeFor(engine::PixelSize screen, float minimumCameraSize) {
    // A screen without width or height would make the divisions below meaningless, so it gets the
    // designed size.
    if (screen.width <= 0 || screen.height <= 0) return minimumCameraSize;
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // With a minimum of 5, a 900x2000 screen has ratio 0.45 and gets 5 * 0.5625 / 0.45 = 6.25. At
    // ratio 0.75 the formula gives 3.75, so the minimum of 5 wins.
    return std::max(minimumCameraSize, minimumCameraSize * ReferenceRatio / ratio);
}

void CameraSizeAdjuster::Adjust() {
    if (!_camera || !_screen) return;
    const engine::PixelSize size = _screen->Size();
    _adjustedFor = size;
    const float ratio = size.height > 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 0.0f;
    engine::Log::Info(fmt::format("{0}/{1}, currentScreenRatio ({2}), _referenceRatio({3})", size.width, size.height,
                                  ratio, ReferenceRatio));
    const float cameraSize = CameraSizeFor(size, _minimumCameraSize);
    _camera->SetOrthographicSize(cameraSize);
    engine::Log::Info(fmt::format("Camera size set to {0}. Minimum is {1}.", cameraSize, _minimumCameraSize));
}

void CameraSizeAdjuster::Update() {
    if (_screen && _screen->Size() != _adjustedFor) Adjust();
}

}  // namespace game
