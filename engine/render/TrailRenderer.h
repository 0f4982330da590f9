#pragma once
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Affine2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderable.h"

namespace engine {

// A ribbon behind a moving object that fades out over `Lifetime` seconds of game
// time: the newest end has the start colour and width, points age towards
// the end colour and width and disappear when older than `Lifetime`.
class TrailRenderer : public Renderable {
public:
    struct Point {
        Vector2 position;
        double time = 0.0;  // game time when recorded
    };

    float Lifetime() const { return _time; }
    void SetLifetime(float seconds) {
        _time = seconds > 0.0f ? seconds : 0.0f;
        _builtCount = 0;
    }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidths(float start, float end) {
        _startWidth = start;
        _endWidth = end;
        _builtCount = 0;
    }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetStartColor(Color color) {
        _startColor = color;
        _builtCount = 0;
    }
    void SetEndColor(Color color) {
        _endColor = color;
        _builtCount = 0;
    }
    // A new point is recorded once the object has moved this far (world units).
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }

    // Forgets every point (after a teleport).
    void Clear() {
        ForgetPoints();
        _builtCount = 0;
    }
    std::span<const Point> Points() const { return {_points.data() + _first, _points.size() - _first}; }
    // Colour and width of a point `age` seconds old.
    Color ColorAt(float age) const;
    float WidthAt(float age) const;

    // Records the current position and drops expired points; public so that
    // tests and tools can drive a trail at a given time.
    void Sample(Vector2 position, double now);

    void Render(RenderContext& context) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float Fraction(float age) const;
    void Build(bool withHead, std::size_t count, const Affine2D& toScreen, float alpha);
    void ForgetPoints() {
        _points.clear();
        _normals.clear();
        _first = 0;
    }
    // Drops the oldest point; the storage moves down only now and then.
    void DropOldest();

    float _time = 0.5f;
    float _startWidth = 0.2f;
    float _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White().WithAlpha(0.0f);
    float _minVertexDistance = 0.05f;
    bool _emitting = true;
    int _sortingOrder = 0;
    BlendMode _blend = BlendMode::Normal;
    // Oldest first from `_first` on: expired points are dropped from the
    // front, so the live ones are a contiguous run (a deque's iterators cost
    // more than the strip they feed).
    std::vector<Point> _points;
    // Beside each point: its side of the ribbon once worked out (NaN before).
    std::vector<Vector2> _normals;
    std::size_t _first = 0;
    static Vector2 NoNormal() { return {std::numeric_limits<float>::quiet_NaN(), 0.0f}; }
    Vector2 _head{};
    double _now = 0.0;
    bool _hasHead = false;
    // The ribbon last built, in output pixels, reused while nothing it depends
    // on changed (its points, the time, the map to the screen, the fade).
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    double _builtNow = -1.0;
    std::size_t _builtCount = 0;
    Vector2 _builtHead{};
    bool _builtWithHead = false;
    double _builtNewest = 0.0;
    Affine2D _builtToScreen;
    float _builtAlpha = 1.0f;
    bool _builtVisible = false;
};

}  // namespace engine
