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

namespace {
bool SameMap(const Affine2D& l, const Affine2D& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}
}  // namespace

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
    ForgetPoints();
    _hasHead = false;
}

void TrailRenderer::LateUpdate() {
    if (!GetTransform()) return;
    Sample(GetTransform()->Position().XY(), GetTime().GameTime());
}

void TrailRenderer::DropOldest() {
    ++_first;
    if (_first == _points.size()) {
        ForgetPoints();
    } else if (_first >= 32 && _first * 2 >= _points.size()) {
        const auto keep = static_cast<std::ptrdiff_t>(_first);
        _points.erase(_points.begin(), _points.begin() + keep);
        _normals.erase(_normals.begin(), _normals.begin() + keep);
        _first = 0;
    }
}

void TrailRenderer::Sample(Vector2 position, double now) {
    _now = now;
    _head = position;
    _hasHead = true;
    while (_first < _points.size() && now - _points[_first].time > _time) DropOldest();
    if (!_emitting) return;
    if (_first == _points.size() || Vector2::Distance(_points.back().position, position) >= _minVertexDistance) {
        _points.push_back({position, now});
        _normals.push_back(NoNormal());
    }
}

void TrailRenderer::Render(RenderContext& context) {
    // The ribbon runs through the recorded points and ends at the object.
    const std::span<const Point> points = Points();
    const bool withHead = _hasHead && _emitting && (points.empty() || !(points.back().position == _head));
    const std::size_t n = points.size() + (withHead ? 1 : 0);
    if (n < 2) return;
    if (!context.Drawing()) return;
    const Affine2D& toScreen = context.State().toScreen;
    const float alpha = std::min(context.State().alpha, 1.0f);
    // The ribbon is the same while neither its points nor the time moved (a
    // paused game, a resting flier): draw what was built last time.
    const bool same = _builtNow == _now && _builtCount == n && _builtHead == _head && _builtWithHead == withHead &&
                      !_vertices.empty() && (points.empty() || _builtNewest == points.back().time) &&
                      SameMap(_builtToScreen, toScreen) && _builtAlpha == alpha;
    if (!same) Build(withHead, n, toScreen, alpha);
    context.DrawScreenTriangles(nullptr, _vertices, std::span<const int>(_indices).first((n - 1) * 6), _builtVisible,
                                _blend, _sortingOrder);
}

void TrailRenderer::Build(bool withHead, std::size_t n, const Affine2D& toScreen, float alpha) {
    // A strip's indices depend only on its length, and a shorter strip's are
    // the start of a longer one's: they only ever grow (the count goes up and
    // down by one as points come and go).
    for (std::size_t i = _indices.size() / 6; i + 1 < n; ++i) {
        const int base = static_cast<int>(i * 2);
        _indices.insert(_indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    _vertices.resize(n * 2);
    RenderVertex* out = _vertices.data();
    const std::size_t recorded = _points.size() - _first;
    const Point* points = _points.data() + _first;
    Vector2* normals = _normals.data() + _first;
    // Everything the loop reads, as locals: the vertex stores could alias the
    // members, which made the compiler read them again for every point.
    const Affine2D m = toScreen;
    const Vector2 head = _head;
    const double now = _now;
    const float lifetime = _time, startWidth = _startWidth;
    const Color startColor = _startColor, endColor = _endColor;
    const float startAlpha = startColor.a, alphaChange = endColor.a - startColor.a;
    const auto positionAt = [&](std::size_t i) { return i < recorded ? points[i].position : head; };
    // A trail fades one colour out (the fliers' do): only alpha follows the
    // age then, and the other channels are rounded once.
    const bool alphaOnly = startColor.r == endColor.r && startColor.g == endColor.g && startColor.b == endColor.b;
    const Color32 fixedColor = ToColor32(startColor);
    const float widthChange = _endWidth - _startWidth;
    const float last = static_cast<float>(n - 1);
    const bool faded = alpha < 1.0f;
    unsigned visible = 0;
    Vector2 previous = positionAt(0);
    // The point's number as a float, counted alongside: whole numbers this
    // small are exact, and converting a size_t to float is a dozen instructions.
    float index = 0.0f;
    for (std::size_t i = 0; i < n; ++i, index += 1.0f) {
        const Vector2 current = positionAt(i);
        // A recorded point between two recorded ones keeps its neighbours, and
        // so its normal, for as long as it lives: worked out once.
        const bool interior = i > 0 && i + 1 < recorded;
        Vector2 side;
        if (interior && !std::isnan(normals[i].x)) {
            side = normals[i];
        } else {
            const Vector2 next = i + 1 < n ? positionAt(i + 1) : current;
            Vector2 dir = (next - previous).Normalized();
            if (dir == Vector2{}) dir = {1.0f, 0.0f};
            side = {-dir.y, dir.x};
            if (interior) normals[i] = side;
        }
        const double time = i < recorded ? points[i].time : now;
        const float age = static_cast<float>(now - time);
        const float fraction = lifetime <= 0.0f ? 1.0f : std::clamp(age / lifetime, 0.0f, 1.0f);
        const float half = (startWidth + widthChange * fraction) * 0.5f;
        Color32 color = fixedColor;
        if (alphaOnly) {
            const float a = startAlpha + alphaChange * fraction;
            color.a = static_cast<std::uint8_t>(
                static_cast<int>(static_cast<double>(std::clamp(a, 0.0f, 1.0f) * 255.0f) + 0.5));
        } else {
            color = ToColor32(Color::LerpUnclamped(startColor, endColor, fraction));
        }
        if (faded) color.a = static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(color.a * alpha) + 0.5));
        visible |= color.a;
        const float v = index / last;
        const Vector2 offset = side * half;
        // Both edges straight to the screen, rounded as a separate move would round them.
        const Vector2 a{current.x + offset.x, current.y + offset.y}, b{current.x - offset.x, current.y - offset.y};
        out[0] = {m.MapX(a.x, a.y), m.MapY(a.x, a.y), color, 0.0f, v};
        out[1] = {m.MapX(b.x, b.y), m.MapY(b.x, b.y), color, 1.0f, v};
        out += 2;
        previous = current;
    }
    _builtNow = _now;
    _builtCount = n;
    _builtHead = _head;
    _builtWithHead = withHead;
    _builtNewest = recorded == 0 ? 0.0 : points[recorded - 1].time;
    _builtToScreen = toScreen;
    _builtAlpha = alpha;
    _builtVisible = visible != 0;
}

}  // namespace engine
