#pragma once
#include <memory>

namespace engine {
class Font;
class GameObject;
class Localization;
class Scene;
class SkeletonData;
class Sprite;
}  // namespace engine

namespace app {

// The UI half of the showcase: a "Widgets" button in the top-left corner
// opening a window with every widget (buttons, toggles in a group, a slider
// driving filled images, an integer input field, a scroll list with a
// scrollbar built from a row template, a canvas skeleton, localized text).
class DemoWidgets {
public:
    struct Options {
        std::shared_ptr<engine::Font> font;
        engine::Localization* localization = nullptr;
        bool openAtStart = false;
        // Nine-slice art for the buttons and the window (shown untinted); the code-drawn panel without them.
        std::shared_ptr<engine::Sprite> button;
        std::shared_ptr<engine::Sprite> window;
        // The canvas skeleton (feet at its root); a code-built critter without one.
        std::shared_ptr<engine::SkeletonData> creature;
    };

    // Returns the canvas object.
    static engine::GameObject* Build(engine::Scene& scene, const Options& options);
};

}  // namespace app
