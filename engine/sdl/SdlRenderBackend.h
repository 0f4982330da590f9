#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// RenderBackend over an SDL_Renderer: hardware accelerated in a window (the
// logical portrait surface scaled to fit, letterboxed), or the software
// renderer drawing onto a memory surface for headless runs and screenshots.
class SdlRenderBackend final : public RenderBackend {
public:
    // Tries an accelerated renderer first (unless `allowAccelerated` is false)
    // and falls back to the software renderer. Null when neither works (logged).
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, PixelSize logicalSize = {1080, 1920},
                                                       bool allowAccelerated = true, bool vsync = true);
    // Software rendering onto a `size` surface; needs no display. A
    // `renderScale` below 1 draws at that fraction of the size and scales the
    // frame up when presented (or read back); the output keeps `size`.
    static std::unique_ptr<SdlRenderBackend> Headless(PixelSize size = {1080, 1920}, float renderScale = 1.0f);

    // A window on the software renderer (no GPU driver) draws at this
    // fraction of the logical size and scales the frame up to the window:
    // the per-pixel work of the software rasterizer is the frame's cost.
    static constexpr float SoftwareWindowRenderScale = 2.0f / 3.0f;  // 720x1280

    ~SdlRenderBackend() override;

    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    bool UpdateTexture(TextureHandle texture, const std::uint8_t* rgba) override;
    TextureHandle CreateBledTexture(int width, int height, const std::uint8_t* rgba) override;
    bool UpdateBledTexture(TextureHandle texture, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    PixelSize TextureSize(TextureHandle texture) const override;
    void DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                      BlendMode blend) override;
    void SetClipRect(std::optional<PixelRect> rect) override;
    void Clear(Color32 color) override;
    void Present() override;
    PixelSize OutputSize() const override { return _logicalSize; }
    bool ReadPixels(std::vector<std::uint8_t>& rgba) override;

    // The device lost its textures (SDL_RENDER_DEVICE_RESET): free what is
    // left and let every texture upload again when next drawn.
    void OnDeviceReset();

    // Writes the current output as a PNG; false (logged) when it fails.
    bool SaveScreenshot(const std::string& pngPath);

    bool IsAccelerated() const { return _accelerated; }
    // The fraction of the logical size drawn before scaling up (1: none).
    float RenderScale() const { return _scale; }
    const std::string& RendererName() const { return _rendererName; }
    SDL_Renderer* Native() const { return _renderer; }
    int LiveTextureCount() const { return static_cast<int>(_textures.size()); }

private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface, PixelSize logicalSize);
    // `bleed`: work out the edges for filtering here (the pixels do not have them yet).
    TextureHandle Create(int width, int height, const std::uint8_t* rgba, bool bleed);
    bool Update(TextureHandle texture, const std::uint8_t* rgba, bool bleed);
    // The software renderer: upright quads as blits and filled rectangles, the rest as triangles.
    void DrawSoftware(TextureHandle texture, SDL_Texture* native, std::span<const RenderVertex> vertices,
                      std::span<const int> indices, int blendMode);
    void DrawTriangles(TextureHandle texture, SDL_Texture* native, std::span<const RenderVertex> vertices,
                       std::span<const int> indices);
    // Drawing at a lower resolution: later draws go to a stage texture of
    // `scale` times the logical size, copied up in Present (and ReadPixels).
    void UseStage(float scale, std::uint32_t format);
    void CopyStageToOutput();

    struct Entry {
        SDL_Texture* texture = nullptr;
        PixelSize size{};  // as the caller made it
        int factorX = 1;   // the native texture is this much larger (software renderer, tiny textures)
        int factorY = 1;
    };

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // headless only
    SDL_Texture* _white = nullptr;    // stands in for "no texture"
    PixelSize _logicalSize;
    PixelSize _lastReadSize{};
    bool _accelerated = false;
    bool _filtered = false;
    bool _software = false;  // textures are sampled linearly (window scaling)
    std::string _rendererName;
    std::map<TextureHandle, Entry> _textures;
    std::vector<RenderVertex> _pieces;  // large triangles cut up, reused between draws
    std::vector<RenderVertex> _scaled;  // vertices in stage pixels, reused between draws
    SDL_Texture* _stage = nullptr;      // the lower-resolution frame, or null
    float _scale = 1.0f;
    std::uint32_t _stageFormat = 0;
    bool _stageCopied = false;  // the output already shows the stage's current frame
    TextureHandle _next = 1;
};

}  // namespace engine
