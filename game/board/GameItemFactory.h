#pragma once

namespace engine {
class Scene;
}

namespace game {

class GameItem;
struct BoardServices;

// The creature template: hit area, skeleton visual, loot box with its shadow
// and the two merge rays, drawn in the board's layers. Creatures are made only
// through ResourcesManager, which fills in their level and look.
class GameItemFactory {
public:
    GameItemFactory(engine::Scene& scene, const BoardServices& services) : _scene(scene), _services(services) {}

    // Skeleton pixels per world unit: creatures are drawn a little smaller than
    // their art so that the tallest still fits between two rows of cells.
    float CreaturePixelsPerUnit = 118.0f;

    GameItem* Create();

private:
    engine::Scene& _scene;
    const BoardServices& _services;
};

}  // namespace game
