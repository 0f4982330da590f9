#pragma once
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlRenderBackend.h"

struct SDL_Window;

namespace engine {

// The desktop window: the portrait logical surface scaled to fit (resizable,
// letterboxed), an accelerated renderer with a software fallback, and the
// screen kept awake while it is open.
class SdlWindow {
public:
    struct Options {
        std::string title = "Sky Merge";
        int width = 0;   // 0: fit a portrait window to the desktop
        int height = 0;
        PixelSize logicalSize{1080, 1920};
        bool allowAccelerated = true;
        bool vsync = true;
    };

    // Null (logged) when no display or renderer is available.
    static std::unique_ptr<SdlWindow> Create(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderBackend& Backend() { return *_backend; }
    SDL_Window* Native() const { return _window; }
    PixelSize WindowSize() const;
    PixelSize LogicalSize() const { return _logical; }
    // Touch positions arrive normalized to the logical surface.
    Vector2 NormalizedToLogical(float x, float y) const;

private:
    SdlWindow() = default;

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    PixelSize _logical{};
    bool _videoStarted = false;
};

}  // namespace engine
