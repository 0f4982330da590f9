/*
 * Keeps the badge in step with the window's gift state. Construct subscribes to CanCollectUpdate,
 * so each raise by the window, including the one after its save is loaded, runs UpdateBadge, which
 * asks CanCollect again.
 */
#include "game/rewards/DailyRewardsAttentionHandler.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "game/rewards/DailyRewardsWindow.h"

namespace game {

void DailyRewardsAttentionHandler::Construct(DailyRewardsWindow& window, engine::GameObject* badge,
                                             std::function<bool()> isGameLoaded) {
    _window = &window;
    _badge = badge;
    _isGameLoaded = std::move(isGameLoaded);
    _canCollect = window.CanCollectUpdate.Subscribe([this] { UpdateBadge(); });
}

void DailyRewardsAttentionHandler::Start() { StartRoutine(FirstUpdate()); }

// Waits at most one frame for the game to load; a load finishing later still reaches the badge
// through the event.
engine::Routine DailyRewardsAttentionHandler::FirstUpdate() {
    if (_isGameLoaded && !_isGameLoaded()) co_await engine::NextFrame();
    UpdateBadge();
}

void DailyRewardsAttentionHandler::UpdateBadge() {
    if (_badge && _window) _badge->SetActive(_window->CanCollect());
}

void DailyRewardsAttentionHandler::OnDestroy() {
    try {
        _canCollect.Reset();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Exception in DailyRewardsAttentionHandler: ") + error.what());
    }
}

}  // namespace game
