#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzFolder.h"

// An atlas document as a bundle hands it over. Every page is one picture of
// the largest page size ("missing" ones cannot be read); every sprite that
// loads must lie inside its page.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto atlas = engine::Atlas::Load("Fuzz", json, [](const std::string& path) -> std::shared_ptr<engine::Texture> {
        if (path.find("missing") != std::string::npos) return nullptr;
        static const auto page = engine::Texture::Create(engine::PixelImage(2048, 2048), "page");
        return page;
    });
    if (!atlas) return 0;
    for (const auto& name : atlas->SpriteNames()) {
        const auto sprite = atlas->GetSprite(name);
        FUZZ_CHECK(sprite != nullptr);
        const auto region = sprite->Region();
        const auto& texture = *sprite->GetTexture();
        FUZZ_CHECK(region.x >= 0 && region.y >= 0 && region.w > 0 && region.h > 0);
        FUZZ_CHECK(std::int64_t{region.x} + region.w <= texture.Width() &&
                   std::int64_t{region.y} + region.h <= texture.Height());
        FUZZ_CHECK(sprite->PixelsPerUnit() > 0.0f);
    }
    return 0;
}
