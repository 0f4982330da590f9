/*
 * Hands a change of world to the map when there is one; otherwise it saves and then asks the
 * loader for any world but the current one.
 */
#include "game/startup/EventWorldLoader.h"

#include "game/persistence/SaveManager.h"
#include "game/startup/MainGameLoader.h"
#include "game/startup/MapWindowHandler.h"

namespace game {

void EventWorldLoader::LoadWorld(GameEnvironment world) {
    if (_map) {
        switch (world) {
            case GameEnvironment::Dragons: _map->LoadDragons(); return;
            case GameEnvironment::Monsters: _map->LoadMonsters(); return;
            case GameEnvironment::BabyDragons: _map->LoadBabyDragons(); return;
            case GameEnvironment::DragonsEvent: _map->LoadDragonsEvent(); return;
        }
        // A value outside the four worlds does nothing, not even the save below.
        return;
    }
    if (_saves) _saves->SaveNow();
    if (_loader && world != _world) _loader->LoadEnvironment(world);
}

GameEnvironment EventWorldLoader::CurrentWorld() const { return _map ? _map->GetCurrentEnvironment() : _world; }

}  // namespace game
