/*
 * Passes a press on to the handler; without one, nothing happens.
 */
#include "game/rewards/BonusUfoObjectHandler.h"

#include "game/rewards/FlyingBonusUfoHandler.h"

namespace game {

void BonusUfoObjectHandler::OnPointerDown(engine::PointerEventData&) {
    if (Handler) Handler->OnObjectClicked();
}

}  // namespace game
