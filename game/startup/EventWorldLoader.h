#pragma once
#include "game/competitions/IEventWorldLoader.h"

namespace game {

class MainGameLoader;
class MapWindowHandler;
class SaveManager;

// The event windows' world change, carried out by the map (which saves first)
// or, in a scene without a map, by saving and asking the world loader directly.
class EventWorldLoader final : public IEventWorldLoader {
public:
    EventWorldLoader(MapWindowHandler* map, SaveManager* saves, MainGameLoader* loader, GameEnvironment world)
        : _map(map), _saves(saves), _loader(loader), _world(world) {}

    void LoadWorld(GameEnvironment world) override;
    GameEnvironment CurrentWorld() const override;

private:
    MapWindowHandler* _map;
    SaveManager* _saves;
    MainGameLoader* _loader;
    GameEnvironment _world;
};

}  // namespace game
