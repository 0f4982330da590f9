/*
 * Builds the sliced mesh around a local origin on the CPU, moves its vertices to world space and
 * submits them as one textured triangle batch, afresh on each Render call.
 */
#include "app/demo/DemoSlicedPanel.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

namespace app {

void DemoSlicedPanel::Render(engine::RenderContext& context) {
    if (!_sprite) return;
    std::vector<engine::RenderVertex> vertices;
    std::vector<int> indices;
    const engine::Rect target(-_size.x / 2, -_size.y / 2, _size.x, _size.y);
    _sprite->AppendSliced(target, 1.0f / _sprite->PixelsPerUnit(), engine::ToColor32(_color), vertices, indices);
    const engine::Affine2D m = engine::LocalToWorld(*GetTransform());
    for (auto& v : vertices) {
        // Both old coordinates are copied first, since MapY still needs x after v.x is
        // overwritten.
        const float x = v.x, y = v.y;
        v.x = m.MapX(x, y);
        v.y = m.MapY(x, y);
    }
    context.DrawTriangles(_sprite->GetTexture().get(), vertices, indices, engine::BlendMode::Normal, _order);
}

}  // namespace app
