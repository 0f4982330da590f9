#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentBundle.h"
#include "engine/content/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PosixFileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/testing/PointerDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/board/BoardSceneBuilder.h"
#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/board/IBoardTutorial.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/ResourcesManager.h"
#include "game/core/ConfigsManager.h"
#include "game/core/IConfigTextSource.h"
#include "game/economy/IAudioPlayer.h"
#include "game/economy/IMainScreen.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/ICompletedTutorialListProvider.h"
#include "game/persistence/ICurrentGameEnvironmentProvider.h"
#include "game/persistence/SaveManager.h"
#include "game/visuals/AtlasManager.h"
#include "game/visuals/IContentBundleProvider.h"
#include "tests/game/testing/GameTestWorld.h"

namespace game::boardtest {

// The shipped dragon world's bundle, opened once for the whole test program.
inline engine::ContentBundle& DragonsBundle() {
    static std::unique_ptr<engine::ContentBundle> bundle = engine::ContentBundle::Open(
        std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles" / "maincontent_dragons");
    if (!bundle) throw std::runtime_error("the dragon bundle is missing: build the content first");
    return *bundle;
}

// Configuration texts from the bundle; `editBalance` may change "Balance.json" first, `editItems` "GameItems.json".
class BundleTextSource final : public IConfigTextSource {
public:
    explicit BundleTextSource(std::function<void(nlohmann::json&)> editBalance = {},
                              std::function<void(nlohmann::json&)> editItems = {})
        : _edit(std::move(editBalance)), _editItems(std::move(editItems)) {}
    std::optional<std::string> GetTextAsset(std::string_view name) const override {
        auto text = DragonsBundle().GetText(name);
        const auto& edit = name == "Balance.json" ? _edit : name == "GameItems.json" ? _editItems : _none;
        if (!text || !edit) return text;
        auto doc = nlohmann::json::parse(*text);
        edit(doc);
        return doc.dump();
    }

private:
    std::function<void(nlohmann::json&)> _edit;
    std::function<void(nlohmann::json&)> _editItems;
    std::function<void(nlohmann::json&)> _none;
};

class Bundles final : public IContentBundleProvider, public ICurrentGameEnvironmentProvider {
public:
    GameEnvironment World = GameEnvironment::Dragons;
    engine::ContentBundle* GetCurrentBundle() const override { return &DragonsBundle(); }
    GameEnvironment GetCurrentGameEnvironment() const override { return World; }
    GameEnvironment CurrentGameEnvironment() const override { return World; }
};

class NoTutorialList final : public ICompletedTutorialListProvider {
public:
    std::vector<TutorialStepSaveEntryDto> GetCompletelyFinishedTutorialList() const override { return {}; }
};

// Sounds and warnings, in the order they happened.
class Journal final : public IAudioPlayer, public IMainScreen {
public:
    std::vector<std::string> Lines;
    void PlaySound(SoundId soundId) override { Lines.push_back("sound " + nlohmann::json(soundId).get<std::string>()); }
    void SpeedBoostStatusChanged(bool) override {}
    void IncomeBoostStatusChanged(bool) override {}
    void ShowWarningMessage(WarningMessages warning, const std::string&) override {
        Lines.push_back("warning " + nlohmann::json(warning).get<std::string>());
    }
    void AnimateHardCurrencyReceivedDefault() override {}
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(Lines.begin(), Lines.end(), line));
    }
};

// The tutorial as a switch: steps are finished or not, and opened boxes are counted.
class SwitchTutorial final : public IBoardTutorial {
public:
    bool Finished = true;
    int Opened = 0;
    bool IsStepFinished(TutorialSteps) const override { return Finished; }
    void GameItemStartFly(GameItem&) override {}
    void GameItemStopFly(GameItem&) override {}
    void LootBoxOpened(GameItem&) override { ++Opened; }
};


// The device's file system, or another one put in its place (a disk that loses power).
class SwitchableFileSystem final : public engine::IFileSystem {
public:
    explicit SwitchableFileSystem(engine::IFileSystem* target) : Target(target) {}
    engine::IFileSystem* Target;

    EntryKind Kind(const std::filesystem::path& p, std::error_code& e) override { return Target->Kind(p, e); }
    std::error_code ReadFile(const std::filesystem::path& p, std::string& t) override { return Target->ReadFile(p, t); }
    std::error_code CreateFolder(const std::filesystem::path& p) override { return Target->CreateFolder(p); }
    std::error_code OpenForWrite(const std::filesystem::path& p, Handle& h) override { return Target->OpenForWrite(p, h); }
    std::error_code Write(Handle h, std::string_view d) override { return Target->Write(h, d); }
    std::error_code SyncFile(Handle h) override { return Target->SyncFile(h); }
    std::error_code Close(Handle h) override { return Target->Close(h); }
    std::error_code Rename(const std::filesystem::path& f, const std::filesystem::path& t) override {
        return Target->Rename(f, t);
    }
    std::error_code SyncFolder(const std::filesystem::path& f) override { return Target->SyncFolder(f); }
    std::error_code Remove(const std::filesystem::path& p) override { return Target->Remove(p); }
    std::error_code Copy(const std::filesystem::path& f, const std::filesystem::path& t) override {
        return Target->Copy(f, t);
    }
};

inline engine::DateTimeOffset TestNow() { return engine::DateTimeOffset(2024, 3, 10, 12, 0, 0, engine::TimeSpan::Zero()); }

// The shared world's options for the board: the bundle's configuration, the board's day, UTC.
inline testing::GameTestWorld::Options WorldOptions(const IConfigTextSource& texts) {
    testing::GameTestWorld::Options options;
    options.Now = TestNow();
    options.Offset = engine::TimeSpan::Zero();
    options.ConfigTexts = &texts;
    return options;
}

// The real board scene over the real dragon bundle, with a fake clock, a
// seeded random source, a save manager in a temporary folder and the sounds
// and warnings in a journal. `Step` plays frames the way the game loop does:
// the scene's frame, then the board's per-frame update. Tests use it through
// BoardTest; the board's benchmark uses it as it is.
class BoardWorld {
public:
    explicit BoardWorld(std::function<void(nlohmann::json&)> editBalance = {},
                        std::function<void(nlohmann::json&)> editItems = {})
        : texts(std::move(editBalance), std::move(editItems)),
          world(WorldOptions(texts)),
          settings(folder.Path() / "preferences.json", clock, files),
          atlas(bundles),
          saves(std::make_unique<SaveManager>(configs, bundles, tutorialList, nullptr, clock, files, folder.Path())),
          player(configs, clock, random, GameEnvironment::Dragons, &saves->OnNeedToSave) {
        atlas.RefreshAtlases();
    }

    // The board's collaborators of this world, with the board's own doubles.
    BoardCollaborators BoardParts() {
        BoardCollaborators c = world.BoardParts(player, atlas, bundles, *saves);
        c.FileSystem = &files;
        c.Settings = &settings;
        c.MainScreen = &journal;
        c.Audio = &journal;
        c.Tutorial = boardTutorial ? boardTutorial : &tutorial;
        return c;
    }

    // Builds the scene and loads the save of the test's folder (a fresh one when there is none);
    // `editSave` may change the world's entry before the player and the board read it.
    void Build(std::function<void(PlayerInfoSaveEntryDtoV2&)> editSave = {}) {
        BoardCollaborators c = BoardParts();
        c.Font = DragonsBundle().Has(engine::ContentBundle::Kind::Font, "DejaVuSans-Bold")
                     ? DragonsBundle().GetFont("DejaVuSans-Bold")
                     : nullptr;
        c.NewGameItemCollected = [this](int level) { collected.push_back(level); };
        c.ShowLootBoxBonusSplash = [this] { ++bonusSplashes; };
        scene = std::make_unique<engine::Scene>("Board test");
        board = BoardSceneBuilder::Build(*scene, c);
        grid = board.Grid;
        PlayerInfoCollaborators economy;
        economy.Board = grid;
        economy.MainScreen = &journal;
        economy.Audio = &journal;
        economy.Tutorial = economyTutorial;
        player.Construct(economy);
        saves->LoadNow([&](GameSaveDtoV2& save) {
            if (editSave) editSave(*saves->GetCurrentGameEnvironmentDtoFromSaveFile(save));
            if (loadBeforePlayer) loadBeforePlayer(save);
            player.LoadGameData(save);
            grid->LoadGameData(save);
        });
        scene->Tick(0.0f);
    }

    void Step(float seconds, float delta = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += delta) {
            scene->Tick(delta);
            grid->InternalUpdate();
        }
    }

    engine::EventSystem& Events() { return *engine::EventSystem::FindIn(*scene); }
    engine::Camera& MainCamera() { return *engine::Camera::FindMain(*scene); }
    engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 p = MainCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vector2 ScreenOf(const ParkingPlatform& cell) { return ScreenOf(cell.GetTransform()->Position() + engine::Vector3{0, 0.6f, 0}); }

    // A creature of `level` on cell `index`, box open and flying.
    GameItem& Put(int index, int level) {
        GameItem* item = board.Resources->GenerateGameItemWithLevel(level, false);
        grid->SetNewGameItemOnFreePlatform(*item, grid->ParkingPlatforms.at(index));
        item->OpenLootBox(false, false, false);
        return *item;
    }

    int Occupied() const { return static_cast<int>(grid->GameItems().size()); }

    BundleTextSource texts;
    // The shared test world: clock, random source, configuration, data folder and file system.
    testing::GameTestWorld world;
    engine::testing::TempFolder& folder = world.dataFolder;
    // The world's file system, or a disk that loses power put in its place.
    SwitchableFileSystem files{&world.fileSystem};
    const ConfigsManager& configs = world.Configs();
    engine::FakeClock& clock = world.clock;
    engine::ScriptedRandom& random = world.random;
    engine::Settings settings;
    Bundles bundles;
    NoTutorialList tutorialList;
    AtlasManager atlas;
    std::unique_ptr<SaveManager> saves;
    PlayerInfoController player;
    Journal journal;
    SwitchTutorial tutorial;
    // A real tutorial in place of the switch: the board's and the economy's
    // side of it, and its loading, which comes first of all loaders.
    IBoardTutorial* boardTutorial = nullptr;
    ITutorialState* economyTutorial = nullptr;
    std::function<void(GameSaveDtoV2&)> loadBeforePlayer;
    std::vector<int> collected;
    int bonusSplashes = 0;
    std::unique_ptr<engine::Scene> scene;
    BoardSceneHandles board;
    GridController* grid = nullptr;
};

}  // namespace game::boardtest
