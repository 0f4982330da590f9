#pragma once
#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Clock;
}  // namespace engine

namespace game {

class IOfflineEarningsWindow;
class ITutorialState;
class PlayerInfoController;
class SaveManager;

// What the main screen does on its first frame: start the event rating's timer
// and, once the tutorial is over, offer the earnings of the time away from the
// last save. Every collaborator may be handed in after the screen is built,
// up to its first frame; without the offline-earnings window there is no offer.
class MainScreenFirstFrameOffer {
public:
    static constexpr float OfferDelaySeconds = 0.2f;

    void SetTutorial(ITutorialState* tutorial) { _tutorial = tutorial; }
    void SetOfflineEarningsWindow(IOfflineEarningsWindow* window) { _offlineEarningsWindow = window; }
    void SetSaves(SaveManager* saves) { _saves = saves; }
    void SetClock(engine::Clock* clock) { _clock = clock; }
    void SetStartEventTimer(std::function<void()> startEventTimer) { _startEventTimer = std::move(startEventTimer); }

    // The first frame's routine; `playerInfo` may be null (a screen without a player offers nothing).
    engine::Routine Run(PlayerInfoController* playerInfo);

private:
    ITutorialState* _tutorial = nullptr;
    IOfflineEarningsWindow* _offlineEarningsWindow = nullptr;
    SaveManager* _saves = nullptr;
    engine::Clock* _clock = nullptr;
    std::function<void()> _startEventTimer;
};

}  // namespace game
