#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Font;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The few layout steps the loading screen and the map are built from, and
// their colours in one place.
struct StartupUi {
    static constexpr engine::Color kSkyTop{0.36f, 0.62f, 0.93f, 1.0f};
    static constexpr engine::Color kTextLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kTextDark{0.20f, 0.16f, 0.32f, 1.0f};
    static constexpr engine::Color kOutline{0.12f, 0.10f, 0.25f, 1.0f};
    static constexpr engine::Color kShade{0.05f, 0.06f, 0.16f, 0.72f};
    static constexpr engine::Color kErrorPanel{0.98f, 0.95f, 0.90f, 1.0f};

    // A child rectangle anchored at `anchor` of its parent (fractions), placed
    // by its centre at `position` from there, of `size` canvas units.
    static engine::GameObject* Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size);
    // A child stretched over the whole parent.
    static engine::GameObject* Stretch(engine::GameObject& parent, const std::string& name);
    // Sliced when the sprite has nine-slice borders; a plain colour without a sprite.
    static engine::Image* AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                                   engine::Color color = engine::Color::White(), bool preserveAspect = false);
    static engine::Text* AddText(engine::GameObject& object, std::shared_ptr<engine::Font> font, std::string text,
                                 float size, engine::Color color, float outline = 0.0f);
};

}  // namespace game
