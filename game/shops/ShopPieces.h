#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/common/UiLayout.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine

namespace game {

struct Theme;

// The pieces both shops are made of: a tab strip, a scrolling list of rows and
// the buy button that shows a currency icon beside its price.
class ShopPieces {
public:
    struct PriceButton {
        engine::Button* Tap = nullptr;
        engine::Text* Price = nullptr;
    };
    struct List {
        engine::ScrollRect* Scroll = nullptr;
        // The rows' parent: stacks them from the top and grows with them.
        engine::GameObject* Content = nullptr;
    };

    // A button with an icon on its left and a price text; `icon` empty: the price alone, centred.
    static PriceButton MakePriceButton(engine::GameObject& parent, const std::string& name, const Theme& theme,
                                       UiLayout::ButtonStyle style, std::string_view icon, engine::Color iconFallback,
                                       engine::Vector2 size);
    // Two toggles side by side at the top of `parent`, one on; each caption is a term.
    static std::array<engine::Toggle*, 2> MakeTabs(engine::GameObject& parent, const Theme& theme,
                                                   const std::array<std::string, 2>& terms, float width);
    // A vertical list clipped to the box (x, y, w, h) of `parent`, dragged by the pointer.
    static List MakeList(engine::GameObject& parent, const std::string& name, float x, float y, float w, float h,
                         float spacing);
};

}  // namespace game
