#pragma once
#include <memory>

namespace engine {
class Font;
class Scene;
}  // namespace engine

namespace game {

class LoadingScreenSplashHandler;

// Builds the loading screen as a root object of `scene`: its own canvas over
// everything (LoadingScreenCanvas), the world's art behind a bar with the
// percentage, and the panel that says when a world could not be read.
class LoadingScreenBuilder {
public:
    static LoadingScreenSplashHandler* Build(engine::Scene& scene, std::shared_ptr<engine::Font> font);
};

}  // namespace game
