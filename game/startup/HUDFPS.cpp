/*
 * Collects a rate for each frame and, once the refresh interval has passed, turns the average into
 * the text and color shown until the next one.
 */
#include "game/startup/HUDFPS.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void HUDFPS::Update() {
    const engine::Time& time = GetTime();
    const float delta = time.UnscaledDeltaTime();
    // A frame with no elapsed time is left out, which avoids dividing by zero.
    if (delta > 0.0f) {
        _accum += time.TimeScale() / delta;
        ++_frames;
    }
    _sinceRefresh += delta;
    if (_sinceRefresh >= frequency && _frames > 0) {
        // At normal time scale, frames of 0.02 s and 0.04 s add 50 and 25, giving 37.5.
        const float fps = _accum / static_cast<float>(_frames);
        _fps = fmt::format("{:.{}f}", fps, std::clamp(nbDecimal, 0, 10));
        _color = fps >= 30.0f  ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f}
                 : fps > 10.0f ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f}
                               : engine::Color{1.0f, 0.92f, 0.016f, 1.0f};
        _accum = 0.0f;
        _frames = 0;
        _sinceRefresh = 0.0f;
    }
    if (TextMesh) {
        TextMesh->SetText("FPS: " + _fps);
        TextMesh->SetColor(updateColor ? _color : engine::Color::White());
    }
}

}  // namespace game
