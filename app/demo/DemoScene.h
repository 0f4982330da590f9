#pragma once
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {
class AudioSource;
class ContentBundle;
class Font;
class Localization;
class Random;
class Scene;
class SimulatedAds;
}  // namespace engine

namespace app {

// The engine's showcase and manual test: a background, atlas sprites, a tween
// sequence, skeleton creatures on platforms, a flier with a trail, particle
// bursts, texts, localized lines and a simulated rewarded ad; a tap bursts and
// plays a click. Drawn with a world's real art when a bundle is given.
class DemoScene {
public:
    struct Options {
        std::shared_ptr<engine::Font> font;   // texts are skipped without one
        engine::AudioSource* sfx = nullptr;   // no beep without one
        engine::Random* random = nullptr;     // particles use their own seed without one
        engine::Localization* localization = nullptr;  // localized lines and the language switch
        engine::SimulatedAds* ads = nullptr;  // the rewarded-ad button and its overlay
        // A world's bundle: its background, creatures, flier, interface sprites and tap sound
        // replace the code-drawn ones. It must outlive the scene.
        engine::ContentBundle* bundle = nullptr;
    };

    static constexpr engine::Color32 kTop{24, 36, 84, 255};
    static constexpr engine::Color32 kBottom{92, 48, 120, 255};
    static constexpr float kCameraSize = 9.6f;  // 100 pixels per unit on 1080x1920

    static void Build(engine::Scene& scene, const Options& options);
    // The showcase's own terms in English and German.
    static void AddTerms(engine::Localization& localization);
};

}  // namespace app
