#pragma once
#include "engine/core/Component.h"
#include "engine/input/IPointerDownHandler.h"

namespace game {

class FlyingBonusUfoHandler;

// The tappable flying object: a press on it (not a release, the object moves
// under the finger) tells its handler.
class BonusUfoObjectHandler : public engine::Component, public engine::IPointerDownHandler {
public:
    FlyingBonusUfoHandler* Handler = nullptr;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace game
