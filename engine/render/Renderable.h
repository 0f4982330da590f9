#pragma once
#include "engine/core/Component.h"

namespace engine {

class RenderContext;

// A component that draws. The SceneRenderer calls Render once per frame for
// every enabled Renderable on an active object, depth-first in sibling order,
// inside the scopes (RenderScope) of its ancestors and of its own object.
class Renderable : public Component {
public:
    virtual void Render(RenderContext& context) = 0;
};

}  // namespace engine
