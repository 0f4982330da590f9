/*
 * Assembles one creature as a small object tree: a root that carries the collider and the
 * GameItem, with the skeleton, loot box, shadow and merge rays below it so that they move with it.
 * The children are built first and their pointers gathered in a Parts struct, because GameItem
 * takes them in its constructor. Box, shadow and rays start inactive, so a new creature shows just
 * its skeleton until later code turns them on.
 */
#include "game/board/GameItemFactory.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/BoardServices.h"
#include "game/board/GameItem.h"
#include "game/core/GlobalConstants.h"
#include "game/visuals/AtlasManager.h"

namespace game {

namespace {

using Layers = GlobalConstants::RenderingLayers;

// Without an atlas or a sprite name the child still gets its renderer, with a null sprite, so the
// pointers in Parts are set either way.
engine::SpriteRenderer* AddSprite(engine::GameObject& parent, const char* name, engine::Vector3 position, int order,
                                  AtlasManager* atlas, const char* spriteName) {
    engine::GameObject* object = parent.CreateChild(name);
    object->GetTransform().SetLocalPosition(position);
    auto sprite = atlas && spriteName ? atlas->GetSpriteByName(spriteName) : nullptr;
    return object->AddComponent<engine::SpriteRenderer>(std::move(sprite), order);
}

}  // namespace

GameItem* GameItemFactory::Create() {
    engine::GameObject* root = _scene.CreateGameObject("GameItem");
    // Feet a little above the cell's centre: they stand on the platform's top face.
    root->GetTransform().SetLocalPosition({0.0f, 0.12f, 0.0f});

    GameItem::Parts parts;
    engine::GameObject* visual = root->CreateChild("Visual");
    parts.SkeletonAnimation = visual->AddComponent<engine::SkeletonAnimation>();
    parts.SkeletonAnimation->SetSortingOrder(Layers::GameItems);
    parts.SkeletonAnimation->SetPixelsPerUnit(CreaturePixelsPerUnit);

    parts.LootBoxShadow = AddSprite(*root, "LootBoxShadow", {0.0f, 0.02f, 0.0f}, Layers::LootBoxShadow, _services.Atlas,
                                    "lootbox_shadow");
    parts.LootBoxShadow->GetGameObject()->SetActive(false);
    parts.LootBoxSprite = AddSprite(*root, "LootBox", {0.0f, 0.6f, 0.0f}, Layers::LootBoxForGameItem, _services.Atlas,
                                    "lootbox_tier1");
    parts.LootBoxSprite->GetGameObject()->SetActive(false);

    engine::GameObject* rays = root->CreateChild("MergeAnimationParent");
    rays->GetTransform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    parts.MergeAnimationParent = &rays->GetTransform();
    parts.Sprite1 = AddSprite(*rays, "Sprite1", {}, Layers::GameItemsMergeFxBack, _services.Atlas, "merge_ray_1");
    parts.Sprite2 = AddSprite(*rays, "Sprite2", {}, Layers::GameItemsMergeFxBack, _services.Atlas, "merge_ray_2");
    parts.Sprite1->GetTransform()->SetLocalScale({1.1f, 1.1f, 1.0f});
    parts.Sprite2->GetTransform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    // Switching off the shared parent hides both rays at once, without touching the two sprites.
    rays->SetActive(false);

    parts.CurrentCollder = root->AddComponent<engine::BoxCollider2D>(engine::Vector2{1.6f, 1.5f},
                                                                     engine::Vector2{0.0f, 0.62f});
    // GameItem takes Parts by value and keeps its own copy, so the local struct may go out of
    // scope here.
    return root->AddComponent<GameItem>(_services, parts);
}

}  // namespace game
