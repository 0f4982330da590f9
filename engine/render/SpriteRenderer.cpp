/*
 * Places a sprite's local quad in the world. LocalToWorld flattens the transform to 2D, dropping
 * z, and both Render and WorldCorners use it with the same flips, so the reported corners match
 * what is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {

Affine2D LocalToWorld(const Transform& transform) {
    const Vector3 p = transform.Position();
    const Vector3 s = transform.LossyScale();
    return Affine2D::FromTRS(p.x, p.y, transform.Rotation(), s.x, s.y);
}

std::array<Vector2, 4> SpriteRenderer::WorldCorners() const {
    std::array<Vector2, 4> out{};
    // A missing sprite or transform gives default corners, so callers can't tell that case from
    // the result alone. A texture isn't needed here, unlike in Render.
    if (!_sprite || !GetTransform()) return out;
    const Affine2D m = LocalToWorld(*GetTransform());
    const auto quad = _sprite->Quad(Color32{}, _flipX, _flipY);
    for (int i = 0; i < 4; ++i) out[i] = {m.MapX(quad[i].x, quad[i].y), m.MapY(quad[i].x, quad[i].y)};
    return out;
}

void SpriteRenderer::Render(RenderContext& context) {
    if (!_sprite || !_sprite->GetTexture() || !GetTransform()) return;
    const Color32 color = ToColor32(_color);
    // Tested after conversion to 8 bits, so an alpha that converts to 0 skips the draw too.
    if (color.a == 0) return;
    context.DrawQuad(_sprite->GetTexture().get(), _sprite->Quad(color, _flipX, _flipY), LocalToWorld(*GetTransform()),
                     _blend, _sortingOrder);
}

}  // namespace engine
