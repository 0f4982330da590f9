/*
 * Plays the timed bursts at a fixed interval and answers presses with a burst and a sound. The two
 * paths share no state: Update owns the timer, while OnPointerDown owns the click count and moves
 * the click burst.
 */
#include "app/demo/DemoController.h"

#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace app {

DemoController::DemoController(engine::Camera* camera, std::vector<engine::ParticleSystem*> timedBursts,
                               engine::ParticleSystem* clickBurst, engine::AudioSource* sfx,
                               std::shared_ptr<engine::AudioClip> beep, float burstInterval)
    : _camera(camera),
      _clickBurst(clickBurst),
      _sfx(sfx),
      _beep(std::move(beep)),
      _interval(burstInterval),
      _sinceBurst(burstInterval) {  // the first burst goes off on the first frame
    for (auto* burst : timedBursts) _timedBursts.emplace_back(burst);
}

void DemoController::Update() {
    _sinceBurst += GetTime().DeltaTime();
    if (_sinceBurst < _interval) return;
    // Resetting to zero drops the excess, so one long frame causes one round of bursts and not
    // several in a row.
    _sinceBurst = 0.0f;
    for (auto& burst : _timedBursts) {
        if (burst) burst->Play();
    }
}

void DemoController::OnPointerDown(engine::Vector2 screen) {
    ++_clicks;
    // The showcase is a manual test: say where the tap landed.
    engine::Log::Info(fmt::format("Demo tap at ({:.0f}, {:.0f}).", screen.x, screen.y));
    if (_camera && _clickBurst) {
        const engine::Vector3 world = _camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        // The burst is moved before it plays, and z is set to 0 rather than taken from the
        // camera's conversion.
        _clickBurst->GetTransform()->SetPosition({world.x, world.y, 0.0f});
        _clickBurst->Play();
    }
    if (_sfx && _beep) _sfx->PlayOneShot(_beep);
}

}  // namespace app
