#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/board/BoardServices.h"
#include "game/board/GameItemFactory.h"
#include "game/board/IBoardTutorial.h"
#include "game/board/ResourcesManager.h"
#include "game/board/SplineWalkerFactory.h"

namespace game {

// Owns the board's scene-lived services (creature and flier factories, the
// creature visuals, the shared service table), so that they end with the scene.
class BoardContext : public engine::Component {
public:
    BoardServices Services;
    NullBoardTutorial NoTutorial;
    std::unique_ptr<ResourcesManager> Resources;
    std::unique_ptr<GameItemFactory> GameItems;
    std::unique_ptr<SplineWalkerFactory> Fliers;
};

}  // namespace game
