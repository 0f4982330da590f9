#pragma once

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace game {

class MapWindowAttentionHandler;
class MapWindowHandler;
struct Theme;

// Builds the world map window under the popup windows' parent, and the map
// button that opens it (left edge, under the head-up display) under a canvas,
// in the theme's look with the world bundle's art (the islands, the lock, the
// marker).
class MapWindowBuilder {
public:
    struct Inputs {
        const Theme* theme = nullptr;
        engine::Random* random = nullptr;
        // The island shown on the map button: the world being played.
        const char* buttonIsland = "map_island_dragons";
    };

    // The window "MapWindow" (closed) and its islands under `popups` (the main screen's
    // "PopupWindowsParent"); wire it with ConstructWindow and MapWindowHandler::Construct.
    static MapWindowHandler* BuildWindow(engine::GameObject& popups, const Inputs& inputs);
    struct MapButton {
        engine::GameObject* Button = nullptr;  // "MapButton"
        // Its badge, "MapButton/Attention"; wire it with the player state.
        MapWindowAttentionHandler* Badge = nullptr;
    };

    // The map button and its attention badge; the handler opens the map on its tap.
    static MapButton BuildMapButton(engine::GameObject& canvas, MapWindowHandler& map, const Inputs& inputs);
};

}  // namespace game
