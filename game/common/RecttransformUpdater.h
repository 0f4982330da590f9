#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace game {

// Tells a layout that its rectangle changed size: a window stretched over a canvas that a screen
// rotation or the safe area resizes must fit its frame again. The engine has no such notice, so
// the rectangle is compared after each frame's layout; the first frame counts as a change, so a
// layout is applied once when its object shows.
class RecttransformUpdater : public engine::Component {
public:
    std::function<void()> dimesionsChanged;

    engine::Vector2 LastSize() const { return _lastSize; }
    // Compares the size now (LateUpdate does it every frame).
    void CheckDimensions();

protected:
    void OnEnable() override { _known = false; }
    void LateUpdate() override { CheckDimensions(); }

private:
    engine::Vector2 _lastSize{};
    bool _known = false;
};

}  // namespace game
