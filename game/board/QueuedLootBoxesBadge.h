#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GridController;

// The loot boxes waiting for a free cell, on the buy button's corner: a free upgrade or a box
// bought on a full board costs at once and drops only when a cell frees, so the player must see
// that it is owed. Hidden while none wait; the text changes only when the count does.
class QueuedLootBoxesBadge : public engine::Component {
public:
    engine::GameObject* Plate = nullptr;
    engine::Text* CountText = nullptr;

    void Construct(const GridController& grid);
    // The count on show (0 while hidden).
    int ShownCount() const { return _shown < 0 ? 0 : _shown; }

protected:
    void Update() override { Refresh(); }

private:
    void Refresh();

    const GridController* _grid = nullptr;
    int _shown = -1;
};

}  // namespace game
