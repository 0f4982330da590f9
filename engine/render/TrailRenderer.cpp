/*
 * Records where an object has been and draws the path as a ribbon of triangles. LateUpdate feeds
 * the position and game time to Sample, which stores them in _points, _head and _now; Render later
 * turns that state into vertices. Ages are measured against the _now of the last Sample, so a
 * trail that is no longer sampled stops fading.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"

namespace engine {

float TrailRenderer::Fraction(float age) const {
    // A zero lifetime counts as fully aged, which also avoids dividing by zero.
    if (_time <= 0.0f) return 1.0f;
    return std::clamp(age / _time, 0.0f, 1.0f);
}

Color TrailRenderer::ColorAt(float age) const { return Color::LerpUnclamped(_startColor, _endColor, Fraction(age)); }

float TrailRenderer::WidthAt(float age) const {
    return _startWidth + (_endWidth - _startWidth) * Fraction(age);
}

void TrailRenderer::OnEnable() {
    // A trail re-enabled elsewhere must not draw a streak from where it was.
    _points.clear();
    _hasHead = false;
}

void TrailRenderer::LateUpdate() {
    if (!GetTransform()) return;
    Sample(GetTransform()->Position().XY(), GetTime().GameTime());
}

void TrailRenderer::Sample(Vector2 position, double now) {
    // Expiry runs before the emitting check below, so a trail that stopped emitting still shrinks
    // away.
    _now = now;
    _head = position;
    _hasHead = true;
    while (!_points.empty() && now - _points.front().time > _time) _points.pop_front();
    if (!_emitting) return;
    // Distance is taken from the last stored point, not the last head, so slow movement adds up
    // until it reaches the threshold.
    if (_points.empty() || Vector2::Distance(_points.back().position, position) >= _minVertexDistance) {
        _points.push_back({position, now});
    }
}

void TrailRenderer::Render(RenderContext& context) {
    // The ribbon runs through the recorded points and ends at the object.
    std::vector<Point> path(_points.begin(), _points.end());
    // The live head closes the gap of up to _minVertexDistance between the last stored point and
    // the object. It is skipped if equal, to avoid a zero-length segment.
    if (_hasHead && _emitting && (path.empty() || !(path.back().position == _head))) path.push_back({_head, _now});
    if (path.size() < 2) return;

    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(path.size() * 2);
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction spans both neighbours, which smooths the joints; the two ends use
        // themselves in place of the missing neighbour.
        const Vector2 prev = path[i == 0 ? 0 : i - 1].position;
        const Vector2 next = path[i + 1 < n ? i + 1 : i].position;
        Vector2 dir = (next - prev).Normalized();
        // Coinciding neighbours give no direction, so a fixed one keeps the ribbon's width from
        // collapsing.
        if (dir == Vector2{}) dir = {1.0f, 0.0f};
        const Vector2 normal{-dir.y, dir.x};
        const float age = static_cast<float>(_now - path[i].time);
        const float half = WidthAt(age) * 0.5f;
        const Color32 color = ToColor32(ColorAt(age));
        // The division needs n >= 2, which the early return above ensures.
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector2 a = path[i].position + normal * half, b = path[i].position - normal * half;
        vertices.push_back({a.x, a.y, color, 0.0f, v});
        vertices.push_back({b.x, b.y, color, 1.0f, v});
        if (i + 1 < n) {
            const int base = static_cast<int>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so segment 1 joins 2, 3, 5 and 2, 5, 4.
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
    context.DrawTriangles(nullptr, vertices, indices, _blend, _sortingOrder);
}

}  // namespace engine
