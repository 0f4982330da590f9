#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace engine {
class SkeletonGraphic;
}

namespace game {

// Stops a UI skeleton from animating while none of its corners is on screen
// (a creature in a scrolled-away shop row costs nothing then).
class PauseSkeletonAnimationIfNotVisible : public engine::Component {
public:
    explicit PauseSkeletonAnimationIfNotVisible(engine::SkeletonGraphic* target = nullptr)
        : TargetSkeletonGraphic(target) {}
    engine::SkeletonGraphic* TargetSkeletonGraphic;
    bool IsVisible() const { return _visible.value_or(false); }

protected:
    void Start() override { Check(); }
    void Update() override { Check(); }

private:
    void Check();
    std::optional<bool> _visible;
};

}  // namespace game
