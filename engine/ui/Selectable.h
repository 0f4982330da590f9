#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Base of the widgets the player presses: the interactable flag (also
// switched off by a CanvasGroup above) and the colour tint of its target
// graphic for the normal, pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    enum class State { Normal, Pressed, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The flag and every CanvasGroup above it.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    State CurrentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    bool IsPressed() const { return _pressed; }
    void ApplyTint();

private:
    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
};

}  // namespace engine
