/*
 * Drives the program frame by frame: events, keep-awake state, scene step, drawing, then present.
 * Run works out each frame's duration and sleeps off the rest, while RunFrame does one frame and
 * can be called by itself. They share _quit, which ends the loop, and _frames, which counts
 * presented frames over the object's life.
 */
#include "engine/sdl/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

FrameLoop::FrameLoop(SceneManager& scenes, SceneRenderer& renderer, RenderBackend& backend)
    : _scenes(scenes), _renderer(renderer), _backend(backend) {}

void FrameLoop::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _quit = true;
        if (_eventHandler) _eventHandler(event);
    }
}

void FrameLoop::ApplyKeepAwake() {
    if (!_display) return;
    const int wanted = _display->KeepScreenOn() ? 1 : 0;
    // SDL is called only on a change; the initial -1 differs from both 0 and 1, so the first frame
    // with settings applies them.
    if (wanted == _appliedKeepAwake) return;
    _appliedKeepAwake = wanted;
    if (wanted) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool FrameLoop::RunFrame(float deltaSeconds, bool pollEvents) {
    if (pollEvents) PollEvents();
    ApplyKeepAwake();
    // A quit found while polling ends here, before anything is stepped, drawn or counted.
    if (_quit) return false;
    Scene* modal = _modalLayer ? _modalLayer(deltaSeconds) : nullptr;
    if (modal) modal->Tick(deltaSeconds);
    else _scenes.Tick(deltaSeconds);
    if (_beforeRender) _beforeRender();
    if (modal) {
        // Working on a local list lets the modal scene be appended without becoming a loaded
        // scene.
        std::vector<Scene*> scenes = _scenes.LoadedScenes();
        scenes.push_back(modal);
        _renderer.Render(scenes);
    } else {
        _renderer.Render(_scenes);
    }
    _backend.Present();
    ++_frames;
    // A quit requested during the step still lets this frame be presented and counted.
    return !_quit;
}

std::int64_t FrameLoop::Run(const Options& options) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // _frames is not reset between runs, so the limit and the result are measured from here.
    const std::int64_t start = _frames;
    while (!_quit && (options.maxFrames <= 0 || _frames - start < options.maxFrames)) {
        // The minimum of 1 protects the division below from a rate of zero.
        const int fps = std::max(1, _display ? _display->TargetFrameRate() : options.targetFps);
        const double frameSeconds = 1.0 / fps;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        // The first frame has no predecessor: it counts as one nominal frame.
        const float delta = options.fixedStep || _frames == start ? static_cast<float>(frameSeconds)
                                                                  : static_cast<float>(elapsed);
        if (!RunFrame(delta, options.pollEvents)) break;
        if (options.pace) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double wait = frameSeconds - spent;
            // The cast drops fractions: at 60 fps with 5 ms spent, 11.67 ms remain and the delay
            // is 11. What is lost shows up in the next measured elapsed time.
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    return _frames - start;
}

}  // namespace engine
