/*
 * Turns a skeleton graphic on or off by testing the corners of its rectangle against the canvas's
 * screen size. Check runs at Start and on every Update, but touches the graphic only when the
 * result changes.
 */
#include "game/visuals/PauseSkeletonAnimationIfNotVisible.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PauseSkeletonAnimationIfNotVisible::Check() {
    if (!TargetSkeletonGraphic) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(TargetSkeletonGraphic->GetTransform());
    const engine::Canvas* canvas = engine::Canvas::Of(TargetSkeletonGraphic->GetGameObject());
    if (!rect || !canvas) return;
    const engine::PixelSize screen = canvas->ScreenSize();
    int inside = 0;
    for (const auto& corner : rect->GetWorldCorners()) {
        const engine::Vector2 p = canvas->CanvasToScreen({corner.x, corner.y}, nullptr);
        // The upper bounds are exclusive: on a screen 1080 wide, x = 1079.5 is inside and x = 1080
        // is outside.
        if (p.x >= 0 && p.x < static_cast<float>(screen.width) && p.y >= 0 && p.y < static_cast<float>(screen.height))
            ++inside;
    }
    const bool visible = inside > 0;
    // An empty optional equals neither true nor false, so the first completed check sets the
    // graphic's state whatever it was.
    if (_visible == visible) return;
    _visible = visible;
    TargetSkeletonGraphic->SetEnabled(visible);
}

}  // namespace game
