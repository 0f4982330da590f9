#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class LoadingScreenSplashHandler;
struct Theme;

// Builds the loading screen as a root object of `scene`: its own canvas over
// everything (LoadingScreenCanvas), the world's art behind a bar with the
// percentage, and the panel that says when a world could not be read. It is
// built before any bundle is read, so it starts in the theme's flat colours and
// takes the art of each bundle as it arrives.
class LoadingScreenBuilder {
public:
    static LoadingScreenSplashHandler* Build(engine::Scene& scene, const Theme& theme);
};

}  // namespace game
