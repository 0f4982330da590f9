#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/DateTimeOffset.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/testing/FaultyFileSystem.h"
#include "engine/testing/PointerDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/board/BoardCollaborators.h"
#include "game/core/ConfigsManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/IConfigTextSource.h"
#include "game/persistence/ICurrentGameEnvironmentProvider.h"
#include "game/persistence/SaveManager.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/testing/EventJournal.h"

namespace game {
class AtlasManager;
class IContentBundleProvider;
class PlayerInfoController;
}  // namespace game

namespace game::testing {

// The world every game test runs in, in one object:
//
//   - `clock`: a fake clock at 2026-03-14 10:00 UTC on a device at +02:00
//     (Options::Now and Options::Offset change it); nothing moves it but the test.
//   - `random`: scripted values first (QueueInt/QueueFloat), then a fixed seed.
//   - `Configs()`: the configuration, read once: a world's shipped content
//     (Options::ShippedWorld, default "dragons"), a folder of test texts
//     (Options::ConfigFolder) or a test's own texts (Options::ConfigTexts, kept
//     by the caller).
//   - `Saves()`: a save manager over `dataFolder`, a fresh temporary folder, through
//     `fileSystem` (the real one until a test sets faults on it), with the real
//     tutorial order and quest activation; `NewSaves()` builds a second one, as a
//     scene reload does. `worldProvider.value` is the loaded world.
//   - `scene`: a headless scene with a main camera and an event system; `pointer`
//     taps and drags through it as a finger would; StepFrames/AdvanceSeconds run
//     its frames, Wait also moves the clock.
//   - `journal`: the ordered record of events and double calls.
//
// Typical use:
//
//   class BuyTest : public ::testing::Test {
//   protected:
//       GameTestWorld world;
//   };
//   TEST_F(BuyTest, ...) {
//       auto& saves = world.Saves();
//       PlayerInfoController player(world.Configs(), world.clock, world.random, GameEnvironment::Dragons,
//                                   &saves.OnNeedToSave);
//       world.journal.Watch(player.OnMoneyChanged, "money");
//       saves.LoadNow([&](GameSaveDtoV2& save) { player.LoadGameData(save); });
//       ... world.pointer.TapPath(world.scene, "MainScreen/BuyButton"); world.StepFrames(2);
//       EXPECT_THAT(world.journal.Lines(), ElementsAre("money 9,900"));
//       EXPECT_EQ(world.SaveFileJson()["..."], ...);
//   }
//
// Fixtures that need more (test doubles, a canvas) keep a GameTestWorld as a member
// and build on its scene.
class GameTestWorld {
public:
    struct Options {
        engine::DateTimeOffset Now{2026, 3, 14, 10, 0, 0, engine::TimeSpan::Zero()};
        engine::TimeSpan Offset = engine::TimeSpan::FromHours(2);
        // Folder name under content/ of the shipped configuration.
        std::string ShippedWorld = "dragons";
        // When set, the configuration is read from the texts in this folder instead.
        std::string ConfigFolder;
        // When set, the configuration is read from these texts instead.
        const IConfigTextSource* ConfigTexts = nullptr;
        GameEnvironment World = GameEnvironment::Dragons;
    };

    // The world's fake provider of the loaded world.
    class CurrentWorld final : public ICurrentGameEnvironmentProvider {
    public:
        GameEnvironment CurrentGameEnvironment() const override { return value; }
        GameEnvironment value = GameEnvironment::Dragons;
    };

    GameTestWorld();
    explicit GameTestWorld(const Options& options);
    GameTestWorld(const GameTestWorld&) = delete;
    GameTestWorld& operator=(const GameTestWorld&) = delete;

    const ConfigsManager& Configs() const { return *_configs; }

    SaveManager& Saves();
    std::unique_ptr<SaveManager> NewSaves();
    // A new save manager that has loaded the save folder as it is.
    std::unique_ptr<SaveManager> LoadedSaves(const std::function<void(GameSaveDtoV2&)>& onLoaded = nullptr);

    std::filesystem::path SaveFolder() const;
    std::filesystem::path SavePath() const;
    void PutSaveFile(const std::string& text) const;
    std::string SaveFileText() const;
    nlohmann::ordered_json SaveFileJson() const;
    // Files in the save folder other than the save itself, by name.
    std::vector<std::string> OtherSaveFolderFiles() const;

    // The board's collaborators over this world: its configuration, clock, random source
    // and world, `saves` and its folder, this file system. The test adds its doubles
    // (sound, main screen, tutorial, hooks), settings and look:
    //   BoardCollaborators c = world.BoardParts(player, atlas, bundles, saves);
    //   c.Audio = &journal;
    //   BoardSceneHandles board = BoardSceneBuilder::Build(scene, c);
    BoardCollaborators BoardParts(PlayerInfoController& player, AtlasManager& atlas,
                                  const IContentBundleProvider& bundles, SaveManager& saves);

    engine::EventSystem& Events() { return *_events; }
    void StepFrames(int frames, float delta = 1.0f / 60.0f);
    void AdvanceSeconds(float seconds, float delta = 1.0f / 60.0f);
    // Wall-clock and frame time pass together, as while the player watches.
    void Wait(float seconds, float delta = 1.0f / 60.0f);

    engine::FakeClock clock;
    engine::ScriptedRandom random;
    engine::testing::TempFolder dataFolder;
    // Mutable: a test sets faults on it through a const world, as the save managers see it.
    mutable engine::testing::FaultyFileSystem fileSystem;
    CurrentWorld worldProvider;
    TutorialManager tutorial;
    engine::Scene scene;
    EventJournal journal;

private:
    std::unique_ptr<ConfigsManager> _configs;
    std::unique_ptr<SaveManager> _saves;
    engine::EventSystem* _events = nullptr;

public:
    // Declared last: it holds the event system built in the constructor.
    engine::testing::PointerDriver pointer;
};

}  // namespace game::testing
