#pragma once
#include <map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// A backend without output for tests and headless runs: it keeps textures
// and records every call so that tests can check what reached the backend.
class RecordingRenderBackend final : public RenderBackend {
public:
    struct DrawCall {
        TextureHandle texture = NoTexture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        BlendMode blend = BlendMode::Normal;
        std::optional<PixelRect> clip;
    };

    explicit RecordingRenderBackend(PixelSize output = {1080, 1920}) : _output(output) {}

    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    bool UpdateTexture(TextureHandle texture, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    PixelSize TextureSize(TextureHandle texture) const override;
    void DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                      BlendMode blend) override;
    void SetClipRect(std::optional<PixelRect> rect) override { _clip = rect; }
    void Clear(Color32 color) override;
    void Present() override { ++_presents; }
    PixelSize OutputSize() const override { return _output; }
    bool ReadPixels(std::vector<std::uint8_t>& rgba) override;

    const std::vector<DrawCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    int LiveTextureCount() const { return static_cast<int>(_textures.size()); }
    int CreatedTextureCount() const { return _created; }
    int UploadCount() const { return _uploads; }
    int PresentCount() const { return _presents; }
    Color32 LastClearColor() const { return _clearColor; }

    // Drops every texture as a lost device would.
    void SimulateDeviceReset() {
        _textures.clear();
        ForgetTextureCopies();
    }
    // Tests make uploads fail to check the callers' fallbacks.
    void SetFailCreate(bool fail) { _failCreate = fail; }

private:
    PixelSize _output;
    std::map<TextureHandle, PixelSize> _textures;
    TextureHandle _next = 1;
    std::vector<DrawCall> _calls;
    std::optional<PixelRect> _clip;
    Color32 _clearColor{0, 0, 0, 255};
    int _created = 0;
    int _uploads = 0;
    int _presents = 0;
    bool _failCreate = false;
};

}  // namespace engine
