#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a tap flips it (a toggle of a group that allows no
// switch-off stays on), the mark graphic shows the state, OnValueChanged
// reports each change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Sets the state without raising OnValueChanged (loading saved options).
    void SetIsOnWithoutNotify(bool on);
    Graphic* MarkGraphic() const { return _graphic.Get(); }
    void SetMarkGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void UpdateMark();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

}  // namespace engine
