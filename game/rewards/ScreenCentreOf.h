#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Canvas.h"
#include "game/common/UiLayout.h"

namespace game {

// The screen point under the centre of a canvas element: where flying
// currency starts when a window pays.
inline engine::Vector3 ScreenCentreOf(engine::GameObject& object) {
    const auto corners = UiLayout::RectOf(object).GetWorldCorners();
    engine::Vector2 screen{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    if (const engine::Canvas* canvas = engine::Canvas::Of(&object)) screen = canvas->CanvasToScreen(screen, nullptr);
    return {screen.x, screen.y, 0.0f};
}

}  // namespace game
