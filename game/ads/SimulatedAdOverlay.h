#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Subscription.h"

namespace engine {
class AudioMixer;
class Button;
class EventSystem;
class GameObject;
class LocalizedText;
class SimulatedAds;
class Slider;
}  // namespace engine

namespace game {

struct Theme;

// The desktop's full-screen video. Phones pause the game while a video
// covers it and hand the SDK's events over on return; the desktop gets the
// same by letting this layer take over the frame while the simulated SDK
// shows a video: the game's scenes keep their last picture, get no time and
// no input, and their sound is held silent. The layer itself shows the
// advertisement with its countdown, a bar of the video's progress and, once
// the SDK allows it, the close button.
//
// Use: once per frame before the scenes, `Scene* modal = overlay.BeginFrame(dt)`
// (the frame loop's modal layer); send input to InputTarget(...). The layer is
// built afresh for every video, in the look the theme gives at that moment
// (the world shown then).
class SimulatedAdOverlay {
public:
    static constexpr int SortingOrder = 2000;  // above every canvas of the game, the loading screen included

    // `mixer` (may be null) is the game's: its master level is held at silence while a video shows.
    SimulatedAdOverlay(engine::SimulatedAds& ads, std::function<Theme()> theme, engine::AudioMixer* mixer);
    SimulatedAdOverlay(const SimulatedAdOverlay&) = delete;
    SimulatedAdOverlay& operator=(const SimulatedAdOverlay&) = delete;

    // Steps the SDK by the frame's real time. The layer's scene while a video
    // shows (the frame loop then runs it instead of the game), else null.
    engine::Scene* BeginFrame(float unscaledSeconds);

    bool IsShowing() const { return _showing; }
    // Where pointer input goes: the layer's event system while it is up, else the game's.
    engine::EventSystem* InputTarget(engine::EventSystem* game) const { return _showing ? _events : game; }
    // Null before the first video.
    engine::Scene* GetScene() const { return _scene.get(); }
    engine::EventSystem* Events() const { return _events; }
    engine::Button* CloseButton() const { return _close; }

private:
    void Build(const Theme& theme);

    engine::SimulatedAds& _ads;
    std::function<Theme()> _theme;
    engine::AudioMixer* _mixer;
    std::unique_ptr<engine::Scene> _scene;
    engine::EventSystem* _events = nullptr;
    engine::Button* _close = nullptr;
    engine::Subscription _closeClicked;
    bool _showing = false;
    std::optional<float> _masterBeforeVideo;
};

// The overlay's parts, refreshed from the SDK's state every frame.
class SimulatedAdOverlayHandler : public engine::Component {
public:
    struct Parts {
        engine::GameObject* Video = nullptr;  // pulses while the video plays
        engine::LocalizedText* Status = nullptr;
        engine::Slider* Progress = nullptr;
        engine::GameObject* Close = nullptr;
    };

    SimulatedAdOverlayHandler(engine::SimulatedAds& ads, Parts parts) : _ads(ads), _parts(parts) {}

protected:
    void Update() override;

private:
    engine::SimulatedAds& _ads;
    Parts _parts;
};

}  // namespace game
