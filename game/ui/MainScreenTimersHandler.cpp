/*
 * Raises TimersUpdated at intervals of a second or more; a long frame yields one beat.
 */
#include "game/ui/MainScreenTimersHandler.h"

#include "engine/core/Time.h"

namespace game {

void MainScreenTimersHandler::Update() {
    const double now = GetTime().GameTime();
    if (now - _lastUpdateTime < 1.0) return;
    _lastUpdateTime = now;
    TimersUpdated.Raise();
}

}  // namespace game
