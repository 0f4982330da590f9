#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Font.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace engine::testing {

// The system's DejaVu Sans; its bytes are empty where fonts-dejavu-core is not installed.
inline std::shared_ptr<Font> DejaVu() {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Font::Create("DejaVuSans", std::move(bytes));
}

// SDL_ttf with DejaVu Sans, or the test skipped where the font is missing.
template <class Base = ::testing::Test>
class SdlTextTest : public Base {
protected:
    void SetUp() override {
        font = DejaVu();
        if (font->Bytes()->empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(text.IsAvailable());
    }
    std::shared_ptr<Font> font;
    SdlTextRasterizer text;
};

}  // namespace engine::testing
