#pragma once
#include <deque>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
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
    void SetLifetime(float seconds) { _time = seconds > 0.0f ? seconds : 0.0f; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidths(float start, float end) {
        _startWidth = start;
        _endWidth = end;
    }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetStartColor(Color color) { _startColor = color; }
    void SetEndColor(Color color) { _endColor = color; }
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
    void Clear() { _points.clear(); }
    const std::deque<Point>& Points() const { return _points; }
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

    float _time = 0.5f;
    float _startWidth = 0.2f;
    float _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White().WithAlpha(0.0f);
    float _minVertexDistance = 0.05f;
    bool _emitting = true;
    int _sortingOrder = 0;
    BlendMode _blend = BlendMode::Normal;
    std::deque<Point> _points;  // oldest first
    Vector2 _head{};
    double _now = 0.0;
    bool _hasHead = false;
};

}  // namespace engine
