#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "game/core/GameEnvironment.h"

namespace engine {
class Clock;
class Font;
class IFileSystem;
class Random;
class Settings;
}  // namespace engine

namespace game {

class AtlasManager;
class ConfigsManager;
class IAudioPlayer;
class IBoardTutorial;
class IContentBundleProvider;
class IMainScreen;
class PlayerInfoController;
class SaveManager;
struct Theme;

// Everything the board's scene needs from the rest of the game, handed in by
// the composition root. Player, Configs, Atlas, Bundles, Clock and Random are
// required; the rest may be left empty and the board does without them.
struct BoardCollaborators {
    PlayerInfoController* Player = nullptr;
    const ConfigsManager* Configs = nullptr;
    AtlasManager* Atlas = nullptr;
    const IContentBundleProvider* Bundles = nullptr;
    engine::Clock* Clock = nullptr;
    engine::Random* Random = nullptr;
    // The world whose board this is.
    GameEnvironment World = GameEnvironment::Dragons;

    SaveManager* Saves = nullptr;
    // Holds the event index ("EventIndex") of the event world.
    engine::Settings* Settings = nullptr;
    IMainScreen* MainScreen = nullptr;
    IAudioPlayer* Audio = nullptr;
    // Null: no tutorial, every step counts as done.
    IBoardTutorial* Tutorial = nullptr;
    // The colours, fonts and sizes of the buttons; null: the board's own text defaults.
    const game::Theme* Look = nullptr;
    std::shared_ptr<engine::Font> Font;
    // The game loop's "loaded" flag; empty counts as loaded.
    std::function<bool()> IsGameLoaded;
    // Quest count of collected creatures, the bonus loot-box splash.
    std::function<void(int level)> NewGameItemCollected;
    std::function<void()> ShowLootBoxBonusSplash;
    // The save folder, where the board keeps its waiting boxes; empty: in memory only.
    std::filesystem::path SaveFolder;
    // The file system the save uses; null: the device's own.
    engine::IFileSystem* FileSystem = nullptr;
};

}  // namespace game
