/*
 * Builds the game's main screen without a display for UI tests and supplies the data it needs.
 * ConfigTexts reads the configuration from the source tree, QuietSave makes a save in which
 * nothing is waiting for the player, and MainScreenTest joins both with fakes for sound, video,
 * tutorial and links. A derived test loads a player first, then acts through Tap or the windows
 * and moves time on with Frames or Seconds. Nothing happens between those calls, so delays are
 * exact to the frame.
 */
#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Localization.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/FakeUrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/testing/PointerDriver.h"
#include "game/common/Theme.h"
#include "game/core/ConfigsManager.h"
#include "game/core/IConfigTextSource.h"
#include "game/economy/PlayerInfoCollaborators.h"
#include "game/economy/PlayerInfoController.h"
#include "game/persistence/GameSaveDtoV2.h"
#include "game/ui/GameItemWindows.h"
#include "game/ui/GameWindow.h"
#include "game/ui/IAudioSwitch.h"
#include "game/ui/MainScreenBuilder.h"
#include "tests/game/testing/GameTestWorld.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/testing/FakeVideo.h"
#include "tests/game/testing/RecordingAudio.h"

namespace game::uitest {

using testing::FakeTutorial;
using testing::FakeVideo;
using testing::RecordingAudio;

// A file that cannot be opened gives an empty string, not an error; for JSON the failure then
// shows up when the text is parsed. Binary mode keeps the line ends as they are on disk.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The root comes from a macro set by the build, so tests find the files whatever directory they
// are started from.
inline std::string WorldFile(const std::string& name) {
    return ReadFile(std::string(PROJECT_SOURCE_ROOT) + "/content/dragons/" + name);
}

// The shipped Dragons configuration, with the player-level table optionally replaced.
class ConfigTexts final : public IConfigTextSource {
public:
    explicit ConfigTexts(std::optional<nlohmann::json> userLevels = std::nullopt) {
        auto balance = nlohmann::json::parse(WorldFile("Balance.json"));
        // Replaces the whole level table and leaves the rest of the shipped balance in place. The
        // result is written back to text because the configuration is read through the text
        // interface.
        if (userLevels) balance["UserLevelsInfo"] = *userLevels;
        _balance = balance.dump();
        _items = WorldFile("GameItems.json");
    }
    std::optional<std::string> GetTextAsset(std::string_view name) const override {
        if (name == "Balance.json") return _balance;
        if (name == "GameItems.json") return _items;
        // Names other than these two count as absent.
        return std::nullopt;
    }

private:
    std::string _balance;
    std::string _items;
};

// Player levels 1..n, each needing 10 experience; crystals at the given levels, money "1,000" at each level.
// Rows are found by position, so the table starts with the row of level 0, as the shipped ones do.
inline nlohmann::json LevelsWithRewardsAt(const std::vector<int>& rewardLevels, int topLevel = 40) {
    nlohmann::json rows = nlohmann::json::array();
    // Every inner pair starts with a string, so the JSON library turns the braces into one object
    // with four keys, not into a list of lists.
    rows.push_back({{"Level", 0}, {"Experience", 0}, {"MoneyReward", "0"}, {"HardCurrencyReward", 0}});
    for (int level = 1; level <= topLevel; ++level) {
        // With rewardLevels {3} the row at index 3 carries 5 crystals and the other rows 0. The
        // default topLevel gives 41 rows, counting level 0.
        const bool reward = std::find(rewardLevels.begin(), rewardLevels.end(), level) != rewardLevels.end();
        rows.push_back({{"Level", level}, {"Experience", 10}, {"MoneyReward", "1,000"},
                        {"HardCurrencyReward", reward ? 5 : 0}});
    }
    return rows;
}

// Remembers the two settings in public fields, so a test can read or preset them directly; both
// start switched on.
class FakeAudioSwitch final : public IAudioSwitch {
public:
    bool MusicIsOn() const override { return Music; }
    void SetMusicIsOn(bool on) override { Music = on; }
    bool SfxIsOn() const override { return Sfx; }
    void SetSfxIsOn(bool on) override { Sfx = on; }
    bool Music = true;
    bool Sfx = true;
};

// A window that covers the board, as the shop or the lucky wheel will.
class CoveringWindow final : public GameWindow {
public:
    std::string WindowName() const override { return "CoveringWindow"; }

protected:
    bool ShowsMoney() const override { return true; }
};

// A closed covering window among the popup windows of `screen`.
inline CoveringWindow* AddCoveringWindow(const MainScreenBuilder::MainScreen& screen, IAudioPlayer& audio,
                                         const std::string& name) {
    // The window is built like the real ones under the popup parent, gets its collaborators while
    // its object is active and is switched off last, so callers receive it closed. The scene keeps
    // the object; the returned pointer does not own it.
    engine::GameObject* object = screen.Main->GetViews().PopupWindowsParent->CreateChild<engine::RectTransform>(name);
    auto* window = object->AddComponent<CoveringWindow>();
    window->ConstructWindow(&audio, screen.Main);
    object->SetActive(false);
    return window;
}

// A world entry with nothing on the board and the daily gift taken.
inline GameSaveDtoV2 QuietSave(engine::Clock& clock, int level = 1, int experience = 0, int hardCurrency = 0) {
    GameSaveDtoV2 save;
    save.SaveDataVersion = 19;
    save.SaveTime = clock.UtcNow();
    auto& global = save.GlobalPlayerInfoSaveEntryDto;
    global.HardCurrency = hardCurrency;
    // A day ahead of the local time, so the gift is not due while a test runs.
    global.NextPremiumDailyRewardAvailableTime = clock.LocalNow().AddDays(1);
    // The same entry for four worlds, so a fixture started in any of them finds its own data in
    // the save.
    for (auto world : {GameEnvironment::Dragons, GameEnvironment::Monsters, GameEnvironment::BabyDragons,
                       GameEnvironment::DragonsEvent}) {
        PlayerInfoSaveEntryDtoV2 entry;
        entry.GameEnvironment = world;
        entry.Money = BigInt(std::string_view("1,000"));
        entry.Tier2Currency = BigInt(std::string_view("0"));
        entry.Level = level;
        entry.Experience = experience;
        // The lowest starting point, so a test that reports a higher item level really raises the
        // maximum.
        entry.MaxGameItemLevelReached = 1;
        entry.SaveTime = clock.UtcNow();
        // The earliest possible dates lie in the past, so none of the three spins is still
        // waiting.
        entry.SpinAttemptsAvailabilityTimes = {engine::DateTimeOffset::MinValue(), engine::DateTimeOffset::MinValue(),
                                               engine::DateTimeOffset::MinValue()};
        global.PlayerInfoSaveEntrysList.push_back(entry);
    }
    return save;
}

inline engine::Localization& EnglishTerms() {
    // Built on the first call and then shared by the tests of the program, which saves reading the
    // file again. It lives until the program ends, so a theme can hold its address; a language
    // changed in one test would stay changed for the next.
    static engine::Localization terms = [] {
        engine::Localization l;
        l.AddLanguage("English", ReadFile(std::string(PROJECT_SOURCE_ROOT) + "/content/shared/loc/English.json"));
        l.SetLanguage("English");
        return l;
    }();
    return terms;
}

// The shared world's options for the main screen: Christmas noon, UTC.
inline testing::GameTestWorld::Options MainScreenWorldOptions() {
    testing::GameTestWorld::Options options;
    options.Now = engine::DateTimeOffset(2026, 12, 24, 12, 0, 0, engine::TimeSpan::Zero());
    options.Offset = engine::TimeSpan::Zero();
    return options;
}

// The main screen built headless over a loaded player, with every outside
// service faked; frames are stepped by hand (60 a second of game time). The
// clock, the scene with its camera and event system, and the pointer are the
// shared test world's.
class MainScreenTest : public ::testing::Test {
protected:
    // The members are initialised in the order of their declaration, not of this list: the player
    // needs the configuration, the clock and the random source, so those must stay declared above
    // it. The body runs once the fakes declared further down exist too, and can therefore pass
    // their addresses on.
    explicit MainScreenTest(std::optional<nlohmann::json> userLevels = std::nullopt,
                            GameEnvironment world = GameEnvironment::Dragons)
        : texts(std::move(userLevels)),
          configs(ConfigsManager::Create(texts)),
          player(*configs, clock, random, world, nullptr) {
        theme = Theme::Make(nullptr, nullptr, nullptr, &EnglishTerms());
        MainScreenBuilder::Collaborators c;
        c.PlayerInfo = &player;
        c.Configs = configs.get();
        c.Look = &theme;
        c.Audio = &audio;
        c.Random = &random;
        c.Clock = &clock;
        c.MainCamera = camera;
        c.AudioSwitch = &audioSwitch;
        c.UrlOpener = &urls;
        c.VersionText = "v1.0.0(2026-12-24)";
        c.PrivacyPolicyUrl = "https://skymerge.example/privacy";
        c.Video = &video;
        c.Sources.Tutorial = &tutorial;
        {
            engine::Scene::ActivationBatch batch(scene);
            screen = MainScreenBuilder::Build(scene, c);
        }
        // Screen and player need each other. The screen is built with the player's address first,
        // and only then is the player given the finished screen and its item windows.
        PlayerInfoCollaborators collaborators;
        collaborators.MainScreen = screen.Main;
        collaborators.Audio = &audio;
        collaborators.GameItemWindows = screen.ItemWindows;
        collaborators.Tutorial = &tutorial;
        player.Construct(collaborators);
    }

    void LoadPlayer(int level = 1, int experience = 0, int hardCurrency = 0) {
        GameSaveDtoV2 save = QuietSave(clock, level, experience, hardCurrency);
        player.LoadGameData(save);
        // Forgets sounds played while loading, so a test sees only those it caused itself.
        audio.Sounds.clear();
    }

    void Frames(int count, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) scene.Tick(delta);
    }
    // Adding a half rounds to the nearest frame: 4.9 * 60 may come out slightly below 294 in
    // floating point, and plain truncation would then lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // False for a null object as well as for a tap that fails, so tests wrap it in ASSERT_TRUE.
    bool Tap(const engine::GameObject* object) { return object && pointer.TapObject(*object); }

    // Must stay the first member: the clock, scene, camera, events and pointer below refer into
    // it. Being first, it is also destroyed after them.
    testing::GameTestWorld testWorld{MainScreenWorldOptions()};
    engine::FakeClock& clock = testWorld.clock;
    // Seeded apart from the world's: the screen's effects were tuned on this sequence.
    engine::SeededRandom random{11};
    ConfigTexts texts;
    std::unique_ptr<ConfigsManager> configs;
    PlayerInfoController player;
    Theme theme;
    RecordingAudio audio;
    FakeAudioSwitch audioSwitch;
    engine::FakeUrlOpener urls;
    FakeVideo video;
    FakeTutorial tutorial;
    // Declared after the player, so it is not yet there while the configuration and the player are
    // created, but it is when the screen is built.
    engine::LogCapture logs;
    engine::Scene& scene = testWorld.scene;
    engine::Camera* camera = engine::Camera::FindMain(scene);
    engine::EventSystem* events = &testWorld.Events();
    engine::testing::PointerDriver& pointer = testWorld.pointer;
    MainScreenBuilder::MainScreen screen;
};

}  // namespace game::uitest
