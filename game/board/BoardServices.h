#pragma once
#include "game/core/SoundId.h"
#include "game/core/WarningMessages.h"

namespace engine {
class Random;
}

namespace game {

class AtlasManager;
class ConfigsManager;
class GridController;
class IAudioPlayer;
class IBoardTutorial;
class IMainScreen;
class PlayerInfoController;
class ResourcesManager;
class SplineWalkerFactory;

// The services every creature and cell of one board talks to. Owned by the
// board's scene; the optional ones (main screen, audio) may be null, the
// tutorial is a null object until the tutorial is wired.
struct BoardServices {
    PlayerInfoController* Player = nullptr;
    const ConfigsManager* Configs = nullptr;
    ResourcesManager* Resources = nullptr;
    AtlasManager* Atlas = nullptr;
    IMainScreen* MainScreen = nullptr;
    IAudioPlayer* Audio = nullptr;
    IBoardTutorial* Tutorial = nullptr;
    GridController* Grid = nullptr;
    SplineWalkerFactory* Fliers = nullptr;
    engine::Random* Random = nullptr;

    void PlaySound(SoundId soundId) const;
    void ShowWarning(WarningMessages warning) const;
};

}  // namespace game
