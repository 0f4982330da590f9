#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderScope.h"

namespace engine {

// Clips its subtree to its rectangle (the screen box around it), for drawing
// and for pointer hits: a scrolled-away row cannot be tapped.
class RectMask2D : public Component, public RenderScope {
public:
    // `canvasPoint` in the canvas tree's space.
    bool Contains(Vector2 canvasPoint) const;

    void PushScope(RenderContext& context) override;
    void PopScope(RenderContext& context) override;
};

}  // namespace engine
