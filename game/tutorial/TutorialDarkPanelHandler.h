#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/tutorial/FocusBounds.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The focus panel: a dark overlay with a rectangular hole around one target
// (a UI element, a scene object or a box on the board). The overlay is four
// dark rectangles around the hole, so only the hole stays visible and only
// what lies under it can be touched; `Center` sits exactly on the hole and
// lets touches through. The panel object stretches over its screen canvas.
// It re-fits itself every frame while it is shown.
class TutorialDarkPanelHandler : public engine::Component {
public:
    static constexpr float DefaultClickableSizeAreaMultiplier = 1.1f;

    void SetUpFromTarget(engine::GameObject* target);
    void SetUpFromBounds(const FocusBounds& bounds);
    // Lays the four rectangles and the hole out for the current target.
    void FitSizes();
    void Show();
    void Hide();
    bool IsShown() const;

    // Rounded up to whole units and then to an even number, so the hole sits on whole units around its centre.
    static engine::Vector2 RoundHoleSize(engine::Vector2 size);

    bool UseTarget = false;
    engine::Ref<engine::GameObject> Target;
    bool UseBounds = false;
    FocusBounds Bounds;
    float ClickableSizeAreaMultiplier = DefaultClickableSizeAreaMultiplier;
    engine::Image* Center = nullptr;
    engine::Image* Left = nullptr;
    engine::Image* Top = nullptr;
    engine::Image* Right = nullptr;
    engine::Image* Bottom = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace game
