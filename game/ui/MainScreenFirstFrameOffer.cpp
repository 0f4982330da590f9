#include "game/ui/MainScreenFirstFrameOffer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/TimeSpan.h"
#include "game/economy/ITutorialState.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/IOfflineEarningsWindow.h"

namespace game {

engine::Routine MainScreenFirstFrameOffer::Run(PlayerInfoController* playerInfo) {
    if (playerInfo && !playerInfo->IsInitialized()) co_await engine::NextFrame();
    if (_startEventTimer) _startEventTimer();
    // The offer needs the offline-earnings window; without it there is nothing to offer.
    if (!playerInfo || !_offlineEarningsWindow || !_saves) co_return;
    if (!_tutorial || !_tutorial->AllTutorialsFinished()) {
        engine::Log::Info("tut not completed");
        co_return;
    }
    engine::Log::Info("tutorial completed");
    co_await engine::WaitForSeconds(OfferDelaySeconds);
    GameSaveDtoV2* save = _saves->GetLatestSaveFile();
    // Collaborators handed in late are read after the wait: they may have changed meanwhile.
    if (!save || !_clock || !_offlineEarningsWindow) co_return;
    const engine::TimeSpan away = _clock->UtcNow() - save->SaveTime;
    // Only what the load has not paid already (an absence of up to 150 s is paid there).
    const BigInt earnings = playerInfo->GetOfflineEarningsNotYetPaid(*save, away);
    engine::Log::Info("offline earnings:" + earnings.ToString());
    if (earnings > BigInt()) _offlineEarningsWindow->OpenWindowPrecalculated(earnings);
}

}  // namespace game
