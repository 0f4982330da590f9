#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorConvert.h"
#include "engine/render/RenderContext.h"

namespace engine {

float TrailRenderer::Fraction(float age) const {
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
    _normals.clear();
    _hasHead = false;
}

void TrailRenderer::LateUpdate() {
    if (!GetTransform()) return;
    Sample(GetTransform()->Position().XY(), GetTime().GameTime());
}

void TrailRenderer::Sample(Vector2 position, double now) {
    _now = now;
    _head = position;
    _hasHead = true;
    while (!_points.empty() && now - _points.front().time > _time) {
        _points.pop_front();
        _normals.pop_front();
    }
    if (!_emitting) return;
    if (_points.empty() || Vector2::Distance(_points.back().position, position) >= _minVertexDistance) {
        _points.push_back({position, now});
        _normals.push_back(NoNormal());
    }
}

void TrailRenderer::Render(RenderContext& context) {
    // The ribbon runs through the recorded points and ends at the object.
    const bool withHead = _hasHead && _emitting && (_points.empty() || !(_points.back().position == _head));
    const std::size_t n = _points.size() + (withHead ? 1 : 0);
    if (n < 2) return;
    // The ribbon is the same while neither its points nor the time moved (a
    // paused game, a resting flier): draw what was built last time.
    const bool same = _builtNow == _now && _builtCount == n && _builtHead == _head && _builtWithHead == withHead &&
                      !_vertices.empty() && (_points.empty() || _builtNewest == _points.back().time);
    if (!same) Build(withHead, n);
    context.DrawTriangles(nullptr, _vertices, _indices, _blend, _sortingOrder);
}

void TrailRenderer::Build(bool withHead, std::size_t n) {
    // The strip's indices depend only on the count.
    if (_indices.size() != (n - 1) * 6) {
        _indices.clear();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const int base = static_cast<int>(i * 2);
            _indices.insert(_indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
    _vertices.resize(n * 2);
    RenderVertex* out = _vertices.data();
    const std::size_t recorded = _points.size();
    auto point = _points.begin();
    auto normal = _normals.begin();
    const auto at = [&](std::size_t i) -> Point { return i < recorded ? _points[i] : Point{_head, _now}; };
    Point prevPoint = at(0), current = prevPoint;
    for (std::size_t i = 0; i < n; ++i) {
        const Point nextPoint = i + 1 < n ? (i + 1 < recorded ? *(point + 1) : Point{_head, _now}) : current;
        // A recorded point between two recorded ones keeps its neighbours, and
        // so its normal, for as long as it lives: worked out once.
        const bool interior = i > 0 && i + 1 < recorded;
        Vector2 side;
        if (interior && !std::isnan(normal->x)) {
            side = *normal;
        } else {
            Vector2 dir = (nextPoint.position - prevPoint.position).Normalized();
            if (dir == Vector2{}) dir = {1.0f, 0.0f};
            side = {-dir.y, dir.x};
            if (interior) *normal = side;
        }
        const float age = static_cast<float>(_now - current.time);
        const float fraction = Fraction(age);
        const float half = (_startWidth + (_endWidth - _startWidth) * fraction) * 0.5f;
        const Color32 color = ToColor32(Color::LerpUnclamped(_startColor, _endColor, fraction));
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector2 a = current.position + side * half, b = current.position - side * half;
        *out++ = {a.x, a.y, color, 0.0f, v};
        *out++ = {b.x, b.y, color, 1.0f, v};
        prevPoint = current;
        current = nextPoint;
        if (i < recorded) {
            ++point;
            ++normal;
        }
    }
    _builtNow = _now;
    _builtCount = n;
    _builtHead = _head;
    _builtWithHead = withHead;
    _builtNewest = _points.empty() ? 0.0 : _points.back().time;
}

}  // namespace engine
