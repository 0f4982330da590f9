#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderable.h"

namespace engine {

class Canvas;
class RectTransform;

// A drawable UI element: a colour, its RectTransform's rectangle and whether
// it takes pointer hits (raycast target).
class Graphic : public Renderable {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // Multiplies the colour (button tints, fades) without touching the colour itself.
    Color TintColor() const { return _tint; }
    void SetTintColor(Color tint) { _tint = tint; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // `canvasPoint` is in the canvas tree's space.
    bool HitTest(Vector2 canvasPoint) const;
    // `localPoint` is in the rectangle's own space; widgets with holes override it.
    virtual bool HitTestLocal(Vector2 localPoint) const;

protected:
    Color DrawColor() const { return _color * _tint; }

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    mutable RectTransform* _rect = nullptr;  // a component keeps its object's transform for life
};

}  // namespace engine
