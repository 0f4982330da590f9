#pragma once
#include <cstdint>
#include <functional>

union SDL_Event;

namespace engine {

class DisplaySettings;
class RenderBackend;
class Scene;
class SceneManager;
class SceneRenderer;

// The main loop: poll events, step the scenes, draw, present, then wait for
// the next frame at the target rate. Headless runs step a fixed time per
// frame so that their output is repeatable.
class FrameLoop {
public:
    struct Options {
        int targetFps = 60;
        std::int64_t maxFrames = 0;  // 0: until quit
        bool fixedStep = false;      // every frame lasts exactly 1 / targetFps
        bool pollEvents = true;      // off for headless runs
        bool pace = true;            // sleep to the target rate
    };

    FrameLoop(SceneManager& scenes, SceneRenderer& renderer, RenderBackend& backend);

    // Every polled event goes here (pointer and text input, window changes).
    void SetEventHandler(std::function<void(const SDL_Event&)> handler) { _eventHandler = std::move(handler); }
    // While set, the target frame rate and the screen's keep-awake follow it
    // (the game changes them at run time).
    void SetDisplaySettings(DisplaySettings* settings) { _display = settings; }
    // Called after the scenes stepped and before drawing (e.g. late overlays).
    void SetBeforeRender(std::function<void()> hook) { _beforeRender = std::move(hook); }
    // Asked first in every frame, with the frame's time. While it returns a
    // scene, that scene runs the frame instead of the loaded scenes and is
    // drawn over them: the game beneath keeps its last picture and gets no
    // time, the way a phone pauses an app under a full-screen video.
    void SetModalLayer(std::function<Scene*(float deltaSeconds)> layer) { _modalLayer = std::move(layer); }

    // Runs until quit or maxFrames; returns the frames run.
    std::int64_t Run(const Options& options);
    // One frame of `deltaSeconds`; false once quit was asked for.
    bool RunFrame(float deltaSeconds, bool pollEvents = true);
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    std::int64_t FramesRun() const { return _frames; }

private:
    void PollEvents();
    void ApplyKeepAwake();

    SceneManager& _scenes;
    SceneRenderer& _renderer;
    RenderBackend& _backend;
    std::function<void(const SDL_Event&)> _eventHandler;
    std::function<void()> _beforeRender;
    std::function<Scene*(float)> _modalLayer;
    DisplaySettings* _display = nullptr;
    int _appliedKeepAwake = -1;  // -1: not applied yet
    bool _quit = false;
    std::int64_t _frames = 0;
};

}  // namespace engine
