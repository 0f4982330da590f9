#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AtlasManager;
class GameItem;

// One board cell: holds at most one creature. Its collider is on exactly while
// it is free, so a drop over an occupied cell hits the creature and a drop over
// a free one hits the cell.
class ParkingPlatform : public engine::Component {
public:
    ParkingPlatform(engine::SpriteRenderer* visuals, AtlasManager* atlasManager)
        : _spriteRenderer(visuals), _atlasManager(atlasManager) {}

    GameItem* ParkedItem() const;
    void SetParkedItem(GameItem* item);
    bool IsFree() const { return ParkedItem() == nullptr; }
    bool PlaceItem(GameItem& gameItem);
    void ClearPlatform();
    void ApplySkin(int skinId);
    // Centre, minimum and maximum in world space: the creature's hit area, or the cell's own when it is free.
    std::array<engine::Vector2, 3> GetWorldspaceBounds() const;

    engine::SpriteRenderer* Visuals() const { return _spriteRenderer; }
    engine::BoxCollider2D* Collider() const { return _collider; }

protected:
    void Awake() override;

private:
    engine::SpriteRenderer* _spriteRenderer;
    AtlasManager* _atlasManager;
    engine::BoxCollider2D* _collider = nullptr;
    engine::Ref<GameItem> _parkedItem;
};

}  // namespace game
