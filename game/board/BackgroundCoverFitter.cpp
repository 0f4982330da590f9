/*
 * Every LateUpdate works out how much of the world the main camera shows, scales the background to
 * cover it and moves it onto the camera's x and y. Without a sprite, a camera or a real screen
 * size it leaves the transform alone.
 */
#include "game/board/BackgroundCoverFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The larger ratio wins, so both sides are covered: a 9 x 16 picture in a 9 x 20 view gets max(1,
// 1, 1.25) = 1.25.
float BackgroundCoverFitter::CoverScale(engine::Vector2 pictureSize, engine::Vector2 viewSize) {
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return 1.0f;
    return std::max({1.0f, viewSize.x / pictureSize.x, viewSize.y / pictureSize.y});
}

void BackgroundCoverFitter::LateUpdate() {
    const auto& sprite = _background.GetSprite();
    const engine::Camera* camera = engine::Camera::FindMain(*GetScene());
    if (!sprite || !camera) return;
    const engine::PixelSize screen = camera->ScreenSize();
    if (screen.width <= 0 || screen.height <= 0) return;
    const float viewHeight = 2.0f * camera->OrthographicSize();
    const float viewWidth = viewHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float scale = CoverScale(sprite->Size(), {viewWidth, viewHeight});
    engine::Transform& transform = _background.GetGameObject()->GetTransform();
    if (transform.LocalScale().x != scale) transform.SetLocalScale({scale, scale, 1.0f});
    const engine::Vector3 cameraPosition = camera->GetGameObject()->GetTransform().Position();
    const engine::Vector3 position = transform.Position();
    if (position.x != cameraPosition.x || position.y != cameraPosition.y) {
        // The picture's own z is kept, so following the camera does not change its depth.
        transform.SetPosition({cameraPosition.x, cameraPosition.y, position.z});
    }
}

}  // namespace game
