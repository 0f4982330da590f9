#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/PointerEventData.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class ParticleSystem;
}  // namespace engine

namespace app {

// Drives the showcase: a sparkle burst on a timer, and on every tap (it sits
// on a collider behind everything) a burst where the pointer is plus a beep.
class DemoController : public engine::Component, public engine::IPointerDownHandler {
public:
    DemoController(engine::Camera* camera, std::vector<engine::ParticleSystem*> timedBursts,
                   engine::ParticleSystem* clickBurst, engine::AudioSource* sfx, std::shared_ptr<engine::AudioClip> beep,
                   float burstInterval);

    // Pointer position in screen pixels of the logical surface (y down).
    void OnPointerDown(engine::Vector2 screen);
    void OnPointerDown(engine::PointerEventData& eventData) override { OnPointerDown(eventData.position); }
    int Clicks() const { return _clicks; }

protected:
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    std::vector<engine::Ref<engine::ParticleSystem>> _timedBursts;
    engine::Ref<engine::ParticleSystem> _clickBurst;
    engine::AudioSource* _sfx;
    std::shared_ptr<engine::AudioClip> _beep;
    float _interval;
    float _sinceBurst;
    int _clicks = 0;
};

}  // namespace app
