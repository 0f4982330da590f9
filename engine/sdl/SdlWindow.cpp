#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Create(const Options& options) {
    auto window = std::unique_ptr<SdlWindow>(new SdlWindow());
    // The software renderer draws into the window's own surface; presenting
    // that surface through OpenGL would map the whole GL stack for nothing.
    if (!options.allowAccelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(
            fmt::format("No display found ({}); run it on a virtual display (xvfb-run scripts/play) or headless "
                        "(--headless --screenshot out.png).",
                        SDL_GetError()));
        return nullptr;
    }
    window->_videoStarted = true;
    // Without a display SDL falls back to drivers that show nothing: a window
    // there would run for ever unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        Log::Error(
            fmt::format("No display found (video driver {}); run it on a virtual display (xvfb-run scripts/play) or "
                        "headless (--headless --screenshot out.png).",
                        driver));
        return nullptr;
    }
    window->_logical = options.logicalSize;

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        // Portrait at the logical aspect, as tall as the desktop allows.
        SDL_Rect usable{0, 0, 1280, 1024};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        height = std::clamp(static_cast<int>(usable.h * 0.92f), 320, options.logicalSize.height);
        width = height * options.logicalSize.width / options.logicalSize.height;
    }
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->_window) {
        Log::Error(fmt::format("Could not open a window: {}", SDL_GetError()));
        return nullptr;
    }
    window->_backend =
        SdlRenderBackend::ForWindow(window->_window, options.logicalSize, options.allowAccelerated, options.vsync);
    if (!window->_backend) return nullptr;
    // Phones keep the screen on while the game runs; so does the desktop window.
    SDL_DisableScreenSaver();
    return window;
}

SdlWindow::~SdlWindow() {
    _backend.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PixelSize SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

Vector2 SdlWindow::NormalizedToLogical(float x, float y) const {
    return {x * static_cast<float>(_logical.width), y * static_cast<float>(_logical.height)};
}

}  // namespace engine
