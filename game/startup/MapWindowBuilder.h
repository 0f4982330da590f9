#pragma once
#include <memory>

namespace engine {
class Atlas;
class Font;
class GameObject;
class Localization;
class Random;
}  // namespace engine

namespace game {

class MapWindowHandler;

// Builds the world map window under a full-screen canvas object, and the map
// button that opens it (left edge, under the head-up display) under another.
// The art is the world bundle's ("MainUiItems": the islands, the lock, the
// marker, the window frame); a missing atlas leaves plain shapes.
class MapWindowBuilder {
public:
    struct Inputs {
        std::shared_ptr<engine::Atlas> atlas;
        std::shared_ptr<engine::Font> font;
        const engine::Localization* localization = nullptr;
        engine::Random* random = nullptr;
        // The island shown on the map button: the world being played.
        const char* buttonIsland = "map_island_dragons";
    };

    // The window (closed) and its buttons; wire it with MapWindowHandler::Construct.
    static MapWindowHandler* BuildWindow(engine::GameObject& popupCanvas, const Inputs& inputs);
    // The map button and its attention badge; a tap opens `map`.
    static engine::GameObject* BuildMapButton(engine::GameObject& canvas, MapWindowHandler& map, const Inputs& inputs);
};

}  // namespace game
