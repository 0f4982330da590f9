#pragma once
#include <memory>

#include "game/core/SoundId.h"

namespace engine {
class AudioClip;
}

namespace game {

// A sound of the current world: its id and the loaded clip (null when the
// bundle had no clip of the configured name).
struct AudioListItem {
    game::SoundId SoundId = SoundId::Unknown;
    std::shared_ptr<engine::AudioClip> AudioClip;
};

}  // namespace game
