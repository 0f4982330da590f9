#pragma once
#include <memory>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one) filling its rectangle.
// Simple stretches the sprite (or fits it with preserveAspect); Sliced keeps
// the sprite's nine-slice borders unscaled; Filled shows the fillAmount part:
// horizontally, vertically or radially (a clock hand sweeping from the origin).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() = default;
    explicit Image(std::shared_ptr<Sprite> sprite, Color color = Color::White()) : _sprite(std::move(sprite)) {
        SetColor(color);
    }

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        _sprite = std::move(sprite);
        ++_shape;
    }
    Type GetType() const { return _type; }
    void SetType(Type type) {
        _type = type;
        ++_shape;
    }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) {
        _fillMethod = method;
        ++_shape;
    }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) {
        _fillOrigin = origin;
        ++_shape;
    }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) {
        _fillClockwise = clockwise;
        ++_shape;
    }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) {
        _preserveAspect = value;
        ++_shape;
    }
    // Sliced borders: canvas units per sprite pixel relative to the sprite's own density.
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) {
        _pixelsPerUnitMultiplier = value > 0.0f ? value : 1.0f;
        ++_shape;
    }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    // Makes the rectangle the sprite's pixel size.
    void SetNativeSize();

    // The geometry in local rectangle units (y up), before the transform: tests read it.
    void BuildGeometry(std::vector<RenderVertex>& vertices, std::vector<int>& indices) const;

    void Render(RenderContext& context) override;

private:
    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _pixelsPerUnitMultiplier = 1.0f;
    BlendMode _blend = BlendMode::Normal;
    // The geometry last built (rectangle units), kept while its rectangle,
    // colour and shape (every setter above but the blend) stay.
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    unsigned _shape = 0;
    unsigned _builtShape = ~0u;
    Rect _builtRect;
    Color32 _builtColor;
};

}  // namespace engine
