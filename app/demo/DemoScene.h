#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {
class AudioSource;
class Font;
class Random;
class Scene;
}  // namespace engine

namespace app {

// The engine's showcase and manual test: a background, an atlas, animated
// sprites, a flier with a trail, particle bursts, texts; a click bursts and
// beeps.
class DemoScene {
public:
    struct Options {
        std::shared_ptr<engine::Font> font;   // texts are skipped without one
        engine::AudioSource* sfx = nullptr;   // no beep without one
        engine::Random* random = nullptr;     // particles use their own seed without one
    };

    static constexpr engine::Color32 kTop{24, 36, 84, 255};
    static constexpr engine::Color32 kBottom{92, 48, 120, 255};
    static constexpr float kCameraSize = 9.6f;  // 100 pixels per unit on 1080x1920

    static void Build(engine::Scene& scene, const Options& options);
};

}  // namespace app
