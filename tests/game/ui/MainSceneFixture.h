/*
 * Builds a whole main scene for tests, drives it with taps, restarts it from its save and takes
 * pictures of it. BuildMain wires audio first, then the main screen, then the board, because the
 * later parts receive pointers to the earlier ones; after that the player gets its collaborators
 * and the save is loaded into them. Tests that need extra collaborators put them into sources
 * before building. Restart repeats the same path over the same folder, so what it brings back has
 * gone through the file.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Localization.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeUrlOpener.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "game/services/AudioManager.h"
#include "game/services/BundleAudioContentSource.h"
#include "game/ui/AudioManagerSwitch.h"
#include "game/ui/CameraSizeAdjuster.h"
#include "game/ui/GameItemWindows.h"
#include "game/ui/MainScreenBuilder.h"
#include "tests/game/board/BoardFixture.h"

namespace game::uitest {

// The first parent_path drops data and the second drops bin, so build/debug/bin/data gives
// build/debug/screenshots. A trailing slash in GAME_SHIPPED_DIR would use up one of the two steps.
inline std::filesystem::path ScreenshotFolder() {
    // GAME_SHIPPED_DIR is build/<preset>/bin/data: screenshots go beside bin/.
    return std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
}

// The main scene as the game builds it: the real board and the main screen over
// the real dragon bundle, with the real audio service (a mixer without a device)
// and the save manager in a temporary folder. `Restart` saves, throws the scene
// away and builds it again from the file, as a new run would.
class MainSceneTest : public boardtest::BoardTest {
protected:
    MainSceneTest() {
        terms.AddLanguagesFrom(boardtest::DragonsBundle());
        terms.SetLanguage("English");
        auto& bundle = boardtest::DragonsBundle();
        theme = Theme::Make(bundle.GetAtlas("MainUiItems"), bundle.GetFont("DejaVuSans"),
                            bundle.GetFont("DejaVuSans-Bold"), &terms);
    }

    // Builds the scene and loads the save into it. The optional editSave changes the entry of the
    // current environment before the player, the grid or the audio reads it, which lets a test
    // prepare a state without playing up to it.
    void BuildMain(std::function<void(PlayerInfoSaveEntryDtoV2&)> editSave = {}) {
        scene = std::make_unique<engine::Scene>("MainGame");
        {
            // The batch covers the wiring of audio, screen and board, and closes before the player
            // is constructed and the save is loaded.
            engine::Scene::ActivationBatch batch(*scene);
            audio = scene->CreateGameObject("Audio")->AddComponent<AudioManager>(mixer, music, sfx);
            audio->Construct([] { return true; }, saves->OnNeedToSave, audioContent);
            audioSwitch = std::make_unique<AudioManagerSwitch>(*audio);

            MainScreenBuilder::Collaborators ui;
            ui.PlayerInfo = &player;
            ui.Configs = &configs;
            ui.Look = &theme;
            ui.Audio = audio;
            ui.Random = &seeded;
            ui.Clock = &clock;
            ui.Screen = &screen;
            ui.Settings = &settings;
            ui.AudioSwitch = audioSwitch.get();
            ui.UrlOpener = &urls;
            ui.VersionText = "v1.0.0(2026-12-24)";
            ui.PrivacyPolicyUrl = "https://skymerge.example/privacy";
            ui.Skeletons = [this](int level) -> std::shared_ptr<engine::SkeletonData> {
                const GameItemDto* row = configs.GetGameItemConfigByLevel(level);
                // A level without a config row yields no skeleton instead of a null dereference.
                return row ? boardtest::DragonsBundle().GetSkeletonData(row->AnimationName) : nullptr;
            };
            // Handed over here, so a test has to fill sources before it calls BuildMain.
            ui.Sources = sources;
            main = MainScreenBuilder::Build(*scene, ui);

            BoardCollaborators c = BoardParts();
            c.MainScreen = main.Main;
            c.Audio = audio;
            c.Tutorial = &tutorial;
            c.Look = &theme;
            c.Font = theme.BoldFont;
            board = BoardSceneBuilder::Build(*scene, c);
            grid = board.Grid;
            // The camera is looked up after the board is built, and the adjuster is left out if
            // the scene has no main camera.
            if (auto* camera = engine::Camera::FindMain(*scene))
                camera->GetGameObject()->AddComponent<CameraSizeAdjuster>()->Construct(*camera, screen,
                                                                                     camera->OrthographicSize());
        }
        PlayerInfoCollaborators economy;
        economy.Board = grid;
        economy.MainScreen = main.Main;
        economy.Audio = audio;
        economy.GameItemWindows = main.ItemWindows;
        // The player state and the screen ask the same tutorial (none unless a test sets one).
        economy.Tutorial = sources.Tutorial;
        // The player needs the grid, the screen, the audio and the item windows, so this follows
        // their building. It comes before the load, which goes through the player first.
        player.Construct(economy);
        saves->LoadNow([&](GameSaveDtoV2& save) {
            if (editSave) editSave(*saves->GetCurrentGameEnvironmentDtoFromSaveFile(save));
            player.LoadGameData(save);
            grid->LoadGameData(save);
            audio->LoadGameDate(save);
        });
        // Runs a first frame without letting time pass.
        scene->Tick(0.0f);
    }

    // The order matters: the save is written while the scene still exists, the scene goes before
    // the save manager whose event its audio was given, and the clock moves while nothing is
    // running, so the new run finds the time away. The pointers audio, grid, main and board are
    // stale until BuildMain sets them again.
    void Restart(engine::TimeSpan away = engine::TimeSpan::Zero()) {
        saves->SaveNow();
        scene.reset();
        clock.Advance(away);
        saves = std::make_unique<SaveManager>(configs, bundles, tutorialList, nullptr, clock, files, folder.Path());
        // Without this, sources would keep pointing to the manager just destroyed. It stays null
        // if the test had set none.
        if (sources.Saves) sources.Saves = saves.get();
        BuildMain();
    }

    bool Tap(std::string_view path) {
        engine::testing::PointerDriver finger(Events());
        return finger.TapPath(*scene, path);
    }
    // A null object counts as a failed tap, so a lookup can be passed straight in.
    bool TapObject(const engine::GameObject* object) {
        engine::testing::PointerDriver finger(Events());
        return object && finger.TapObject(*object);
    }

    // Renders the scene headless at the screen's size and writes the PNG; returns the image as written.
    std::optional<engine::PixelImage> Screenshot(const std::string& fileName) {
        auto backend = engine::SdlRenderBackend::Headless(screen.Size());
        // An empty result means that the renderer could not be made or the file could not be
        // written; callers have to check for it.
        if (!backend) return std::nullopt;
        engine::SdlTextRasterizer text;
        engine::SceneRenderer renderer(backend.get(), &text);
        renderer.Render(*scene);
        backend->Present();
        std::filesystem::create_directories(ScreenshotFolder());
        const auto path = ScreenshotFolder() / fileName;
        if (!backend->SaveScreenshot(path.string())) return std::nullopt;
        // The file is read back and decoded, so a test judges what was really written and not the
        // renderer's memory.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::ImageCodec::Decode(png, path.string());
    }

    // Counts colours on every third pixel in both directions, which is 360 by 640 samples for a
    // 1080 by 1920 image. The count tells a drawn scene from a blank one; small details may fall
    // between the samples.
    static std::size_t DistinctColours(const engine::PixelImage& image) {
        std::set<std::uint32_t> colours;
        for (int y = 0; y < image.height; y += 3)
            for (int x = 0; x < image.width; x += 3) {
                const engine::Color32 c = image.At(x, y);
                // Packs the channels into one key and ignores alpha: red 255, green 128, blue 0
                // becomes 0xFF8000.
                colours.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
            }
        return colours.size();
    }

    engine::Screen screen{{1080, 1920}, true};
    // Declared before the theme, which keeps a pointer to it, so it is destroyed after the theme.
    engine::Localization terms;
    Theme theme;
    // A fixed seed makes the screen's random choices repeat from run to run.
    engine::SeededRandom seeded{5};
    // Has to come before the two sources below, which are built on it.
    engine::AudioMixer mixer;
    engine::AudioSource music{mixer, engine::AudioSource::Group::Music};
    engine::AudioSource sfx{mixer, engine::AudioSource::Group::Sfx};
    BundleAudioContentSource audioContent{&boardtest::DragonsBundle()};
    // Points into the scene, which owns the component, so it changes with each BuildMain.
    AudioManager* audio = nullptr;
    std::unique_ptr<AudioManagerSwitch> audioSwitch;
    engine::FakeUrlOpener urls;
    MainScreenBuilder::MainScreen main;
    // Later features' collaborators of the main screen, for the tests that switch them on.
    MainUiCanvasHandler::Sources sources;
    engine::LogCapture logs;
};

}  // namespace game::uitest
