#pragma once

namespace game {

class IBoardService;
class IMainScreen;
class IAudioPlayer;
class IGameItemWindows;
class ITutorialState;
class IEventBots;
class ISkinsCatalog;

// The scene components the player state talks to. They are built after the
// player state (and hold references to it), so they are handed over in a
// second step. Any of them may be left out: the calls to it are then skipped.
struct PlayerInfoCollaborators {
    IBoardService* Board = nullptr;
    IMainScreen* MainScreen = nullptr;
    IAudioPlayer* Audio = nullptr;
    IGameItemWindows* GameItemWindows = nullptr;
    ITutorialState* Tutorial = nullptr;
    IEventBots* EventBots = nullptr;
    ISkinsCatalog* Skins = nullptr;
};

}  // namespace game
