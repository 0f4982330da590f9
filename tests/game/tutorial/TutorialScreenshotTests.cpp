/*
 * Draws the tutorial's talking character off screen and leaves the frame as a PNG to look at. The
 * fixture opens the shipped content bundle and builds a theme from it; the test registers a scene
 * that uses this theme, loads it and passes the scene manager to the render helper. The helper
 * runs a set number of frames, saves the picture and decodes the file again, so an image comes
 * back when both the write and the decode worked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Atlas.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "tests/game/tutorial/TutorialTestWorld.h"

namespace game::testing {
namespace {

std::filesystem::path ScreenshotFolder() {
    // parent_path drops the last part of a path, so two calls climb two folders; with a trailing
    // slash the first call would drop just the slash.
    return std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
}

// Renders the scene headless, writes the PNG and reads it back, as a person opening it would see it.
std::optional<engine::PixelImage> RenderAndReadBack(engine::SceneManager& scenes, int frames, const char* fileName) {
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    if (!backend) return std::nullopt;
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    engine::FrameLoop loop(scenes, renderer, *backend);
    engine::FrameLoop::Options run;
    run.maxFrames = frames;
    // With a fixed step and no pacing or event polling, the picture depends on the frame count and
    // not on the speed of the machine.
    run.fixedStep = true;
    run.pollEvents = false;
    run.pace = false;
    loop.Run(run);
    std::filesystem::create_directories(ScreenshotFolder());
    const auto path = ScreenshotFolder() / fileName;
    if (!backend->SaveScreenshot(path.string())) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::ImageCodec::Decode(png, path.string());
}

class TutorialScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto file = std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "maincontent_dragons";
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the body is not
        // reached with an empty theme.
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "no shipped bundle at " << file;
        bundle = engine::ContentBundle::Open(file);
        ASSERT_NE(bundle, nullptr);
        localization.AddLanguagesFrom(*bundle);
        localization.SetLanguage("English");
        theme = Theme::Make(bundle->GetAtlas("MainUiItems"), bundle->GetFont("DejaVuSans"),
                            bundle->GetFont("DejaVuSans-Bold"), &localization);
    }

    // Declared first and so destroyed last, after the localization and theme that were filled from
    // it.
    std::unique_ptr<engine::ContentBundle> bundle;
    engine::Localization localization;
    Theme theme;
};

TEST_F(TutorialScreenshotTest, TheTalkingCharacterSpeaksFromItsBubble) {
    engine::SceneManager scenes;
    TutorialCanvas canvas;
    scenes.RegisterScene(0, "Main", [&](engine::Scene& scene) {
        engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>(9.6f);
        const auto background = theme.Sprite("0001background_v3");
        engine::GameObject* back = scene.CreateGameObject("Background");
        back->AddComponent<engine::SpriteRenderer>(background, -1000);
        back->GetTransform().SetLocalScale({2.5f, 2.5f, 1.0f});
        canvas = TutorialCanvasBuilder::Build(scene, theme);
        // The first three arguments are null, so the talking character is the one collaborator the
        // manager gets.
        canvas.Manager->Construct(nullptr, nullptr, nullptr, canvas.TalkingPerson);
        canvas.TalkingPerson->OpenDialog("TalkingPerson1");
    });
    scenes.LoadScene(0);
    const auto image = RenderAndReadBack(scenes, 30, "tutorial_talking_person.png");
    // Passes for a PNG that was written and decodes; no pixel is compared.
    ASSERT_TRUE(image.has_value());
}

}  // namespace
}  // namespace game::testing
