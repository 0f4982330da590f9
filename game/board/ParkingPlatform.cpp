/*
 * Keeps two facts about a cell in step: which creature it refers to and whether its collider takes
 * hits. PlaceItem fills the cell and has the creature's former cell emptied through ClearPlatform.
 * Both switch the collider found in Awake and skip that step while there is none.
 */
#include "game/board/ParkingPlatform.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/GameItem.h"
#include "game/visuals/AtlasManager.h"
#include "game/visuals/PlatformsSkins.h"

namespace game {

GameItem* ParkingPlatform::ParkedItem() const { return _parkedItem.Get(); }

// Changes the reference alone: the collider, the parent and the creature's link to its cell stay
// as they were, unlike in PlaceItem.
void ParkingPlatform::SetParkedItem(GameItem* item) { _parkedItem = item; }

void ParkingPlatform::Awake() { _collider = GetComponent<engine::BoxCollider2D>(); }

bool ParkingPlatform::PlaceItem(GameItem& gameItem) {
    if (!IsFree()) {
        engine::Log::Warning("Trying to place something on a busy platform: " + Name());
        return false;
    }
    _parkedItem = &gameItem;
    ParkingPlatform* previous = gameItem.CurrentParkingPlatform();
    gameItem.GetTransform()->SetParent(GetTransform(), true);
    gameItem.ResetLocalPosition(false);
    gameItem.SetCurrentParkingPlatform(this);
    // Comes after the reparenting, so the old cell no longer counts this creature among its
    // children. The test against this keeps the cell from wiping the item it has just stored.
    if (previous && previous != this) previous->ClearPlatform();
    if (_collider) _collider->SetEnabled(false);
    return true;
}

void ParkingPlatform::ClearPlatform() {
    _parkedItem = nullptr;
    if (_collider) _collider->SetEnabled(true);
    // A creature still parented here (one that is being destroyed counts as gone).
    int children = 0;
    for (int i = 0; i < GetTransform()->ChildCount(); ++i) {
        const engine::GameObject* child = GetTransform()->GetChild(i)->GetGameObject();
        if (!child->IsDestroyPending()) ++children;
    }
    // A creature still attached beside the visuals makes the count 2, which is logged; nothing is
    // detached here.
    if (children > 1) engine::Log::Error("Platform child count > 1 after calling Clear. Should be only one (Visuals) transform.");
}

void ParkingPlatform::ApplySkin(int skinId) {
    const GameEnvironment world = _atlasManager ? _atlasManager->GetCurrentGameEnvironment() : GameEnvironment::Dragons;
    const PlatformSkin* skin = PlatformsSkins::Find(world, skinId);
    if (!skin) {
        engine::Log::Error(fmt::format("Can not find a platform skin with Id ({}).", skinId));
        return;
    }
    if (!_spriteRenderer) return;
    // Without an atlas manager the sprite stays as it is, but the skin's offset is still applied.
    if (_atlasManager) _spriteRenderer->SetSprite(_atlasManager->GetSpriteByName(skin->SpriteName));
    _spriteRenderer->GetTransform()->SetLocalPosition({skin->Offset.x, skin->Offset.y, 0.0f});
}

std::array<engine::Vector2, 3> ParkingPlatform::GetWorldspaceBounds() const {
    if (const GameItem* item = ParkedItem()) return item->GetWorldspaceBounds();
    if (!_collider) {
        const engine::Vector3 p = GetTransform()->Position();
        return {engine::Vector2{p.x, p.y}, engine::Vector2{p.x, p.y}, engine::Vector2{p.x, p.y}};
    }
    return {_collider->WorldCenter(), _collider->WorldMin(), _collider->WorldMax()};
}

}  // namespace game
