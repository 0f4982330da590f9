#pragma once
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace game {

// The pointing hand's two animations and the screen points they run between,
// shared by the step handlers and the idle tips. Screen points are pixels with
// y down, as pointer positions are.
class TutorialCursor {
public:
    static constexpr float PulseSeconds = 0.85f;
    static constexpr float SlideSeconds = 1.7f;

    // Where an image's centre is on screen (the camera of its canvas); nullopt without a canvas.
    static std::optional<engine::Vector2> ScreenPointOfImage(const engine::Image& image);
    // A world point through the scene's main camera; nullopt without a camera.
    static std::optional<engine::Vector2> ScreenPointOfWorld(const engine::Scene& scene, engine::Vector3 world);

    // Shows the hand at `at` with `fromAlpha`, fading to `toAlpha` and back forever.
    static engine::Tween Pulse(engine::Image& cursor, engine::Vector2 at, float fromAlpha, float toAlpha);
    // Shows the hand at `from`, fully opaque, sliding to `to` and starting over forever.
    static engine::Tween Slide(engine::Image& cursor, engine::Vector2 from, engine::Vector2 to);
    // Stops the animation and hides the hand.
    static void Hide(engine::Image& cursor, engine::Tween& tween);
    static bool IsVisible(const engine::Image& cursor);
    // The hand's fingertip on screen (tests and tips read it).
    static std::optional<engine::Vector2> ScreenPointOf(const engine::Image& cursor);
    // Moves the hand without touching its animation (a target that moves).
    static void PlaceAt(engine::Image& cursor, engine::Vector2 screenPoint);
};

}  // namespace game
