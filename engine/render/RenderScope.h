#pragma once

namespace engine {

class RenderContext;

// Mixed into a component that changes how its whole subtree draws: a canvas
// sets the pass, the layer and the canvas-to-screen transform, a canvas group
// multiplies alpha, a mask narrows the clip. The SceneRenderer calls
// PushScope before the object's renderables and children and PopScope after
// them, for enabled components of active objects only. Implementations start
// with context.PushState() and end with context.PopState().
class RenderScope {
public:
    virtual ~RenderScope() = default;
    virtual void PushScope(RenderContext& context) = 0;
    virtual void PopScope(RenderContext& context) = 0;
};

}  // namespace engine
