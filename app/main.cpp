// Sky Merge: the command line, the window or the headless surface, and the frame loop.
#include <SDL.h>
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/demo/DemoScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/Localization.h"
#include "engine/content/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/SimulatedAds.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/Font.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/sdl/SdlWindow.h"

namespace {

struct Options {
    bool demo = false;
    bool headless = false;
    std::string dataDir;
    std::string shippedDir;
    std::string screenshot;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::int64_t frames = 0;
    int width = 0;
    int height = 0;
    int fps = 60;
    bool softwareRenderer = false;
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped fonts first; the system's DejaVu (fonts-dejavu-core) until bundles carry them.
std::shared_ptr<engine::Font> LoadFont(const engine::Paths& paths) {
    const std::filesystem::path candidates[] = {paths.ShippedDataPath() / "fonts" / "DejaVuSans.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const auto& path : candidates) {
        auto bytes = ReadFile(path);
        if (!bytes.empty()) return engine::Font::Create("DejaVuSans", std::move(bytes));
    }
    engine::Log::Warning("No font found: texts will not be drawn.");
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"Sky Merge: an idle merge game"};
    cli.add_flag("--demo", o.demo, "Show the engine showcase");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (saves, settings, logs)");
    cli.add_option("--shipped-dir", o.shippedDir, "Shipped data folder (content bundles)");
    auto* seedOption = cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_flag("--headless", o.headless, "Render with the software renderer, no window");
    cli.add_option("--screenshot", o.screenshot, "Render headless, write this PNG and exit");
    cli.add_option("--frames", o.frames, "Stop after this many frames (0: run until closed)")->check(CLI::NonNegativeNumber);
    cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::NonNegativeNumber);
    cli.add_option("--height", o.height, "Window height in pixels")->check(CLI::NonNegativeNumber);
    cli.add_option("--fps", o.fps, "Target frame rate")->check(CLI::Range(1, 240));
    cli.add_flag("--software-renderer", o.softwareRenderer, "Draw the window with the software renderer");
    CLI11_PARSE(cli, argc, argv);
    o.seedGiven = seedOption->count() > 0;

    engine::Paths paths;
    if (!o.dataDir.empty()) paths.SetPersistentDataPath(o.dataDir);
    if (!o.shippedDir.empty()) paths.SetShippedDataPath(o.shippedDir);
    if (paths.EnsurePersistentDataFolder()) engine::Log::OpenFile(paths.PersistentDataPath() / "skymerge.log");

    const bool headless = o.headless || !o.screenshot.empty();
    const std::uint64_t seed = o.seedGiven ? o.seed : SDL_GetPerformanceCounter();
    engine::SeededRandom random(seed);
    engine::Log::Info(fmt::format("Starting ({}, seed {}).", headless ? "headless" : "window", seed));

    engine::AudioDevice audio;
    if (!headless) audio.Open();
    engine::AudioMixer mixer(&audio);
    engine::AudioSource music(mixer, engine::AudioSource::Group::Music);
    engine::AudioSource effects(mixer, engine::AudioSource::Group::Sfx);
    mixer.SetFloat(engine::AudioMixer::kSfx, -7.0f);

    // The game's scenes take over here once they exist; until then every run shows the showcase.
    engine::SceneManager scenes;
    app::DemoScene::Options demo;
    // The first world's bundle, when it has been built, lends its font and texts.
    std::unique_ptr<engine::ContentBundle> bundle;
    const auto bundleFile = paths.ShippedDataPath() / "IdlerBundles" / "maincontent_dragons";
    if (std::filesystem::exists(bundleFile)) bundle = engine::ContentBundle::Open(bundleFile);
    engine::Localization localization;
    if (bundle) localization.AddLanguagesFrom(*bundle);
    app::DemoScene::AddTerms(localization);
    engine::SimulatedAds ads(engine::AdsSettings::Load(paths), random);

    demo.font = bundle && bundle->Has(engine::ContentBundle::Kind::Font, "DejaVuSans") ? bundle->GetFont("DejaVuSans")
                                                                                      : LoadFont(paths);
    demo.localization = &localization;
    demo.ads = &ads;
    demo.sfx = &effects;
    demo.random = &random;
    demo.bundle = bundle.get();
    scenes.RegisterScene(0, "Demo", [&demo](engine::Scene& scene) { app::DemoScene::Build(scene, demo); });
    scenes.LoadScene(0);

    engine::SdlTextRasterizer text;
    engine::DisplaySettings display;
    display.SetTargetFrameRate(o.fps);
    if (headless) {
        auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
        if (!backend) return 1;
        engine::SceneRenderer renderer(backend.get(), &text);
        engine::FrameLoop loop(scenes, renderer, *backend);
        engine::FrameLoop::Options run;
        run.targetFps = o.fps;
        run.maxFrames = o.frames > 0 ? o.frames : 60;
        run.fixedStep = true;
        run.pollEvents = false;
        run.pace = false;
        loop.Run(run);
        if (!o.screenshot.empty() && !backend->SaveScreenshot(o.screenshot)) return 1;
        if (!o.screenshot.empty()) engine::Log::Info(fmt::format("Screenshot written to {}.", o.screenshot));
        return 0;
    }

    engine::SdlWindow::Options windowOptions;
    windowOptions.width = o.width;
    windowOptions.height = o.height;
    windowOptions.allowAccelerated = !o.softwareRenderer;
    auto window = engine::SdlWindow::Create(windowOptions);
    if (!window) {
        engine::Log::Error("Could not open the game window; try --headless --screenshot out.png.");
        return 1;
    }
    engine::SceneRenderer renderer(&window->Backend(), &text);
    engine::FrameLoop loop(scenes, renderer, window->Backend());
    loop.SetDisplaySettings(&display);
    engine::SdlInput input(window->LogicalSize());
    input.SetTarget([&scenes]() -> engine::EventSystem* {
        engine::Scene* scene = scenes.ActiveScene();
        return scene ? engine::EventSystem::FindIn(*scene) : nullptr;
    });
    loop.SetEventHandler([&](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !input.WantsText()) {
            loop.RequestQuit();
            return;
        }
        if (event.type == SDL_RENDER_DEVICE_RESET) window->Backend().OnDeviceReset();
        input.Handle(event);
    });
    loop.SetBeforeRender([&input] { input.Update(); });
    engine::FrameLoop::Options run;
    run.targetFps = o.fps;
    run.maxFrames = o.frames;
    loop.Run(run);
    return 0;
}
