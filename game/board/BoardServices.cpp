/*
 * Forwards a sound or a warning to the service behind it, and does nothing when that service is
 * null.
 */
#include "game/board/BoardServices.h"

#include "game/economy/IAudioPlayer.h"
#include "game/economy/IMainScreen.h"

namespace game {

void BoardServices::PlaySound(SoundId soundId) const {
    if (Audio) Audio->PlaySound(soundId);
}

void BoardServices::ShowWarning(WarningMessages warning) const {
    if (MainScreen) MainScreen->ShowWarningMessage(warning, {});
}

}  // namespace game
