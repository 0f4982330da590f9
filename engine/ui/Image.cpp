/*
 * Turns a UI image's rectangle, sprite and fill settings into triangles and draws them. Render is
 * the entry point: it compares the rectangle, the colour and a shape counter with those of the
 * last build, calls BuildGeometry when one differs, then submits the cached vertices with the
 * current transform. Vertices are in local space, so moving, turning or scaling the object does
 * not rebuild them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Texture coordinate of a point of `r`, for a sprite whose picture fills it.
RenderVertex VertexAt(const Rect& r, const UvRect& uv, Color32 color, float x, float y) {
    const float fx = r.width != 0.0f ? (x - r.x) / r.width : 0.0f;
    const float fy = r.height != 0.0f ? (y - r.y) / r.height : 0.0f;
    // v runs against y: the bottom edge gets v1 and the top edge v0.
    return {x, y, color, uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 - (uv.v1 - uv.v0) * fy};
}

// Texture coordinates come from `full`, so a smaller `part` crops the picture instead of squashing
// it: the left 50 of a 200-wide rectangle show the first quarter of the u range.
void AppendRect(const Rect& full, const Rect& part, const UvRect& uv, Color32 color,
                std::vector<RenderVertex>& vertices, std::vector<int>& indices) {
    if (part.width <= 0.0f || part.height <= 0.0f) return;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(VertexAt(full, uv, color, part.XMin(), part.YMin()));
    vertices.push_back(VertexAt(full, uv, color, part.XMax(), part.YMin()));
    vertices.push_back(VertexAt(full, uv, color, part.XMax(), part.YMax()));
    vertices.push_back(VertexAt(full, uv, color, part.XMin(), part.YMax()));
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// Where a ray from the centre at `degrees` leaves the rectangle, measured in
// the rectangle's normalised square so that the corners sit at 45-degree steps.
Vector2 EdgePoint(const Rect& r, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    float dx = std::cos(rad), dy = std::sin(rad);
    // Dividing by the larger component pushes the direction out to the unit square. In a 200x100
    // rectangle 45 degrees becomes (1, 1), which is centre + (100, 50), exactly the corner.
    const float m = std::max(std::abs(dx), std::abs(dy));
    dx /= m;
    dy /= m;
    const Vector2 c = r.Center();
    return {c.x + dx * r.width * 0.5f, c.y + dy * r.height * 0.5f};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    // Render sees neither the rectangle nor the colour change here; without this bump it would
    // keep drawing the old fill.
    ++_shape;
}

void Image::SetNativeSize() {
    auto* rect = GetRectTransform();
    if (!rect || !_sprite) return;
    // With both anchors on one point the size stops following the parent, so the size delta alone
    // sets it.
    rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(_sprite->Region().w), static_cast<float>(_sprite->Region().h)});
}

// Only appends, so the caller clears both vectors first. May add nothing, for an empty rectangle
// or a zero fill.
void Image::BuildGeometry(std::vector<RenderVertex>& vertices, std::vector<int>& indices) const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return;
    Rect r = rectTransform->GetRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const Color32 color = ToColor32(DrawColor());
    const UvRect uv = _sprite ? _sprite->Uv() : UvRect{};

    if (_preserveAspect && _sprite && _sprite->Region().w > 0 && _sprite->Region().h > 0 && _type != Type::Sliced) {
        const float aspect = static_cast<float>(_sprite->Region().w) / static_cast<float>(_sprite->Region().h);
        const Vector2 c = r.Center();
        // Shrinks the side that is too long and keeps the centre: a square sprite in 200x100 is
        // drawn 100x100, with 50 free on either side.
        if (r.width / r.height > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }

    // A sliced image without a sprite or borders falls through to the plain rectangle below.
    if (_type == Type::Sliced && _sprite && !_sprite->Border().IsZero()) {
        // Borders keep their pixel size at the reference density of 100 pixels per canvas unit.
        const float unitsPerPixel = 100.0f / (_sprite->PixelsPerUnit() * _pixelsPerUnitMultiplier);
        _sprite->AppendSliced(r, unitsPerPixel, color, vertices, indices);
        return;
    }
    // A full fill of any method is one quad, so the radial case below always sweeps less than a
    // whole turn.
    if (_type != Type::Filled || _fillAmount >= 1.0f) {
        AppendRect(r, r, uv, color, vertices, indices);
        return;
    }
    if (_fillAmount <= 0.0f) return;
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.width * _fillAmount;
            // Origin 1 fills from the right edge; any other value fills from the left.
            const Rect part = _fillOrigin == 1 ? Rect{r.XMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
            AppendRect(r, part, uv, color, vertices, indices);
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.height * _fillAmount;
            const Rect part = _fillOrigin == 1 ? Rect{r.x, r.YMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
            AppendRect(r, part, uv, color, vertices, indices);
            return;
        }
        case FillMethod::Radial360: {
            static constexpr float OriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            const float start = OriginAngles[std::clamp(_fillOrigin, 0, 3)];
            const float sweep = (_fillClockwise ? -360.0f : 360.0f) * _fillAmount;
            std::vector<Vector2> points{EdgePoint(r, start)};
            // Corners lie at 45 + k*90 degrees; add those the sweep passes.
            const float step = _fillClockwise ? -90.0f : 90.0f;
            // First corner in the sweep direction. From -90 it is -45 counterclockwise and -135
            // clockwise.
            float corner = _fillClockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                          : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
            if (corner == start) corner += step;
            // The comparison is strict because the end point is added after the loop: a fill of
            // 0.125 from -90 ends on the corner at -45, which must appear once. A fill of 0.5
            // gives -90, -45, 45 and 90.
            while (_fillClockwise ? corner > start + sweep : corner < start + sweep) {
                points.push_back(EdgePoint(r, corner));
                corner += step;
            }
            points.push_back(EdgePoint(r, start + sweep));
            const int base = static_cast<int>(vertices.size());
            const Vector2 c = r.Center();
            vertices.push_back(VertexAt(r, uv, color, c.x, c.y));
            for (const Vector2& p : points) vertices.push_back(VertexAt(r, uv, color, p.x, p.y));
            // A fan around the centre at `base`, with the edge points following it: n points make
            // n - 1 triangles.
            for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
                indices.push_back(base);
                indices.push_back(base + 1 + i);
                indices.push_back(base + 2 + i);
            }
            return;
        }
    }
}

void Image::Render(RenderContext& context) {
    if (!GetTransform() || DrawColor().a <= 0.0f) return;
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return;
    const Rect rect = rectTransform->GetRect();
    const Color32 color = ToColor32(DrawColor());
    // Whatever else BuildGeometry reads has to bump _shape when it changes, or the stale triangles
    // stay.
    if (_builtShape != _shape || !(_builtRect == rect) || !(_builtColor == color)) {
        _vertices.clear();
        _indices.clear();
        BuildGeometry(_vertices, _indices);
        _builtShape = _shape;
        _builtRect = rect;
        _builtColor = color;
    }
    if (_indices.empty()) return;
    const Texture* texture = _sprite ? _sprite->GetTexture().get() : nullptr;
    context.DrawTriangles(texture, _vertices, _indices, LocalToWorld(*GetTransform()), _blend);
}

}  // namespace engine
