#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class Transform;

// Draws a sprite at its object's transform (pivot at the position).
class SpriteRenderer : public Renderable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite, int sortingOrder = 0)
        : _sprite(std::move(sprite)), _sortingOrder(sortingOrder) {}

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }

    // World-space corners (bottom-left, bottom-right, top-right, top-left).
    std::array<Vector2, 4> WorldCorners() const;

    void Render(RenderContext& context) override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingOrder = 0;
    BlendMode _blend = BlendMode::Normal;
};

// Maps an object's local plane to world space (position, rotation, lossy scale).
Affine2D LocalToWorld(const Transform& transform);

}  // namespace engine
