#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// One object under a screen point. Results sort in draw order, topmost first:
// the overlay pass above the world pass, then the higher layer (canvas sort
// order or sorting order), then UI above colliders of the same layer, then the
// later-drawn object (deeper in hierarchy order).
struct RaycastResult {
    Ref<GameObject> gameObject;
    bool overlay = false;
    int layer = 0;
    bool ui = false;
    int order = 0;  // rank of the raycaster (canvas) in hierarchy order, for canvases of one sort order
    int depth = 0;
    Vector3 worldPosition{};

    GameObject* Object() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.IsAlive(); }

    // True when `a` is drawn over `b`.
    static bool DrawnAbove(const RaycastResult& a, const RaycastResult& b) {
        if (a.overlay != b.overlay) return a.overlay;
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.ui != b.ui) return a.ui;
        if (a.order != b.order) return a.order > b.order;
        return a.depth > b.depth;
    }
};

}  // namespace engine
