/*
 * Builds the map window and its button, then connects them to the services held in the scene
 * context. The order matters: building the button fills pointers in the map that Construct then
 * subscribes to, and context.Map is set once the map is wired.
 */
#include "game/startup/MapWiring.h"

#include "game/common/SceneBasics.h"
#include "game/core/GlobalConstants.h"
#include "game/startup/MainSceneContext.h"
#include "game/startup/MapWindowAttentionHandler.h"
#include "game/startup/MapWindowBuilder.h"
#include "game/startup/MapWindowHandler.h"

namespace game {

namespace {

const char* IslandOf(GameEnvironment world) {
    // There is no default case: Dragons and a value outside the list share the final return, so
    // the result is never null.
    switch (world) {
        case GameEnvironment::Monsters: return "map_island_monsters";
        case GameEnvironment::BabyDragons: return "map_island_babydragons";
        case GameEnvironment::DragonsEvent: return "map_island_event";
        case GameEnvironment::Dragons: break;
    }
    return "map_island_dragons";
}

}  // namespace

void WireMap(MainSceneContext& context) {
    engine::GameObject* mainCanvas =
        SceneBasics::AddScreenCanvas(context.Scene, "MainCanvas", GlobalConstants::RenderingLayers::Default);
    MapWindowBuilder::Inputs inputs;
    inputs.theme = &context.Look;
    inputs.random = context.Services.random;
    inputs.buttonIsland = IslandOf(context.World);
    MapWindowHandler* map = MapWindowBuilder::BuildWindow(*context.Screen.Popups, inputs);
    const MapWindowBuilder::MapButton button = MapWindowBuilder::BuildMapButton(*mainCanvas, *map, inputs);

    map->ConstructWindow(context.AudioPlayer, context.MainScreen);
    map->Construct(context.Loader, context.Saves, context.PlayerInfo);
    if (button.Badge) button.Badge->Construct(context.PlayerInfo);
    context.Map = map;
}

}  // namespace game
