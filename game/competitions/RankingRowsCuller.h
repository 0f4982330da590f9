#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// Draws only the rows of a ranking list that show through its clipped box:
// the mask hides the others but every one of a hundred rows was still drawn,
// which made an open tournament window several times slower to draw than the
// board. A row out of view keeps its place in the layout (the row itself
// stays active) while its own pictures are switched off and its children put
// away. The culler owns those flags: the rows must not toggle them.
class RankingRowsCuller : public engine::Component {
public:
    engine::RectTransform* View = nullptr;
    engine::Transform* Rows = nullptr;

    // Sets every row for the list's place now (also each frame, after the scroll moved).
    void Apply();
    static bool IsShown(const engine::GameObject& row);

protected:
    void LateUpdate() override { Apply(); }

private:
    static void SetShown(engine::GameObject& row, bool shown);
};

}  // namespace game
