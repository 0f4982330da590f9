#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace app {

// A nine-slice sprite stretched over a world rectangle centred on its object.
class DemoSlicedPanel : public engine::Renderable {
public:
    DemoSlicedPanel(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size, engine::Color color, int order)
        : _sprite(std::move(sprite)), _size(size), _color(color), _order(order) {}
    void Render(engine::RenderContext& context) override;

private:
    std::shared_ptr<engine::Sprite> _sprite;
    engine::Vector2 _size;
    engine::Color _color;
    int _order;
};

}  // namespace app
