#pragma once
#include <memory>

namespace engine {
class Font;
class GameObject;
class Localization;
class Scene;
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
    };

    // Returns the canvas object.
    static engine::GameObject* Build(engine::Scene& scene, const Options& options);
};

}  // namespace app
