#pragma once
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/ITermSource.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

struct Theme;

// Builds the pieces every screen is made of, in the theme's look: placed
// rectangles, sliced art, outlined labels, localized captions, buttons,
// window frames and bars. Positions are canvas units; Box reads top-down from
// the parent's top-left corner, the way a window layout is drawn, and Place
// uses the anchor model directly (y up) for elements tied to a screen edge.
class UiLayout {
public:
    enum class ButtonStyle { Green, Blue, Orange, Red, Grey };

    // The parts of a window made by MakeWindow. Root covers the whole parent
    // with the backdrop (it takes the taps that miss the frame, so nothing
    // under an open window reacts); Frame is the window face, Body the area
    // under the title inside the padding.
    struct Window {
        engine::GameObject* Root = nullptr;
        engine::GameObject* Frame = nullptr;
        engine::GameObject* Body = nullptr;
        engine::Text* Title = nullptr;
        engine::Button* Close = nullptr;
    };

    struct Bar {
        engine::GameObject* Root = nullptr;
        // Not interactable: the value (0 .. 1) is set by code and stretches the sliced fill.
        engine::Slider* Value = nullptr;
        engine::Image* Fill = nullptr;
    };

    static engine::RectTransform& RectOf(engine::GameObject& object);
    // The screen point (pixels, y up) under the centre of a canvas element:
    // where flying currency starts when a window pays.
    static engine::Vector3 ScreenCentreOf(const engine::GameObject& object);

    // A rectangle at (x, y) from the parent's top-left corner, y down.
    static engine::GameObject* Box(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                                   float h);
    // A rectangle on an anchor point of the parent (fractions, y up), its pivot at `position` from it.
    static engine::GameObject* Place(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                     engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
    // A rectangle over the whole parent.
    static engine::GameObject* Stretched(engine::GameObject& parent, const std::string& name);

    // The named sprite of the theme on the object: sliced when the sprite has borders, the flat
    // `fallback` colour when the atlas lacks it. `tint` colours the sprite.
    static engine::Image* Picture(engine::GameObject& object, const Theme& theme, std::string_view sprite,
                                  engine::Color fallback, engine::Color tint = engine::Color::White());
    // An icon keeping the sprite's proportions.
    static engine::Image* Icon(engine::GameObject& object, const Theme& theme, std::string_view sprite,
                               engine::Color fallback);

    // A text over the whole of `parent`, in a child named `name`. Light texts get the theme's outline.
    static engine::Text* Label(engine::GameObject& parent, const std::string& name, const Theme& theme,
                               std::string text, float size, engine::Color color,
                               engine::Text::Anchor anchor = engine::Text::Anchor::MiddleCenter, bool bold = false);
    // The label shows `term` from the theme's words, with its parameters.
    static engine::LocalizedText* Localize(engine::Text& text, const Theme& theme, std::string term,
                                           engine::TermParams params = {});

    // A sliced button with a localized caption (an empty term: no caption), centred on the parent's
    // centre at `size`; place it with RectOf. Its caption is the child "Label".
    static engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, const Theme& theme,
                                      ButtonStyle style, std::string term, engine::Vector2 size);
    // The wide green button at the bottom middle of a window's body (claim, OK).
    static engine::Button* MakeBottomButton(engine::GameObject& body, const std::string& name, const Theme& theme,
                                            std::string term);
    // A round button showing one icon sprite.
    static engine::Button* MakeIconButton(engine::GameObject& parent, const std::string& name, const Theme& theme,
                                          std::string_view sprite, engine::Color fallback, engine::Vector2 size);

    // A centred window of `size` with a title (a term) and a close button in its top-right corner.
    static Window MakeWindow(engine::GameObject& parent, const std::string& name, const Theme& theme,
                             engine::Vector2 size, std::string titleTerm);

    // A rounded bar of `size` centred on the parent, filled from the left, at value 0.
    static Bar MakeBar(engine::GameObject& parent, const std::string& name, const Theme& theme, engine::Vector2 size,
                       engine::Color fillTint = engine::Color::White());

    static engine::Color ButtonColor(const Theme& theme, ButtonStyle style);
    static std::string_view ButtonSprite(ButtonStyle style);
};

}  // namespace game
