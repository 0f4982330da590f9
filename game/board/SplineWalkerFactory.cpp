#include "game/board/SplineWalkerFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/board/SplineWalker.h"
#include "game/core/GlobalConstants.h"

namespace game {


SplineWalker* SplineWalkerFactory::Create(const BigInt& earnings, float speed) {
    engine::GameObject* flier = _scene.CreateGameObject("Flier");
    // The trail sits on the flier object so that it samples the flier's path; the
    // sprite is a child so that its scale does not widen the trail.
    auto* trail = flier->AddComponent<engine::TrailRenderer>();
    trail->SetLifetime(0.55f);
    trail->SetWidths(0.32f, 0.02f);
    trail->SetMinVertexDistance(0.04f);
    trail->SetSortingOrder(GlobalConstants::RenderingLayers::GameItemsMergeFxFront);
    engine::GameObject* spriteObject = flier->CreateChild("Sprite");
    auto* sprite =
        spriteObject->AddComponent<engine::SpriteRenderer>(nullptr, GlobalConstants::RenderingLayers::GameItemsMergeFxFront);
    auto* walker = flier->AddComponent<SplineWalker>(_spline, _player);
    walker->Earnings = earnings;
    walker->Speed = speed;
    walker->Sprite = sprite;
    walker->SpriteHeight = FlierSize;
    walker->TrailRenderer = trail;
    return walker;
}

}  // namespace game
