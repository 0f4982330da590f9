/*
 * Shows or hides its own object by comparing the third reward's saved time with the local clock,
 * once at Construct and then on each timer tick.
 */
#include "game/rewards/MainScreenSpeedBoostRewardIndicator.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/MainScreenTimersHandler.h"

namespace game {

void MainScreenSpeedBoostRewardIndicator::Construct(MainScreenTimersHandler* timers, SaveManager& saves,
                                                    const engine::Clock& clock) {
    _saves = &saves;
    _clock = &clock;
    // The tick comes from a subscription, so it still arrives while the object is inactive and can
    // show it again.
    if (timers) _tick = timers->TimersUpdated.Subscribe([this] { UpdateState(); });
    UpdateState();
}

void MainScreenSpeedBoostRewardIndicator::UpdateState() {
    if (!_saves || !_clock) return;
    const GameSaveDtoV2* save = _saves->GetLatestSaveFile();
    // Without a save the badge stays hidden.
    const bool ready = save && save->SpeedBoostRewardsSaveEntryDto.Reward3NextAvailableTime <= _clock->LocalNow();
    if (GetGameObject()->ActiveSelf() != ready) GetGameObject()->SetActive(ready);
}

}  // namespace game
