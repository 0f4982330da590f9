#pragma once
#include "game/board/BoardCollaborators.h"
#include "game/board/BoardSceneHandles.h"
#include "game/common/SceneBasics.h"

namespace engine {
class Scene;
}

namespace game {

// Builds the merge board into a scene, for the composition root:
//
//     BoardSceneHandles board = BoardSceneBuilder::Build(scene, collaborators);
//     playerInfoController.Construct({.Board = board.Grid, ...});
//     // every frame while the game is loaded:   board.Grid->InternalUpdate();
//     // once the save is loaded:                board.Grid->LoadGameData(save);
//
// It lays out the 1080 x 1920 portrait screen's middle and bottom bands: the
// world's background, the three-column grid of cells, the closed flight route
// around it with the income point on its right side, the fly-starter area on
// its left, and in the bottom band the trash can (left) and the quick-buy
// button (centre; the right slot stays free for the shop). World units are
// 100 reference pixels; the view is 10.8 x 19.2 units centred on the origin.
// A scene without a camera or an event system gets them.
//
// Stable object names for the tutorial and tests: "Board/Grid/ParkingPlatform_<i>"
// (its creature "…/GameItem"), "Board/FlyStarter", "Board/TrashCan",
// "Board/IncomePoint", "BoardCanvas/BuyButton".
class BoardSceneBuilder {
public:
    static constexpr float ViewHalfHeight = SceneBasics::ViewHalfHeight;
    static constexpr float GridOffsetY = -0.45f;

    static BoardSceneHandles Build(engine::Scene& scene, const BoardCollaborators& collaborators);
};

}  // namespace game
