#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

// A component that can tell which of its objects lie under a screen point
// (a canvas for its graphics). The EventSystem asks every enabled one.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    // `screenPoint`: pixels of the logical surface, y down.
    virtual void Raycast(Vector2 screenPoint, PixelSize screen, const Camera* worldCamera,
                         std::vector<RaycastResult>& out) = 0;
    // Rank of this raycaster in hierarchy order, written into its results to order raycasters of one sort order.
    virtual void SetRaycastOrder(int order) = 0;
};

}  // namespace engine
