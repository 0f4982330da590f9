/*
 * Drives the game's startup headlessly, from the initialization scene to a playable world, and
 * checks what can be seen from outside: scenes opened, log lines, the world and bundle in place,
 * the loading screen and the save file. The sequence tests share one path: Launch() builds a run,
 * RunUntilLoaded() steps frames until the main scene is up and the loader is idle, and
 * LoadEnvironment() then asks for another world. Where a test makes its LogCapture after that
 * first load, its log checks concern the later request. The bundle tests at the end check how
 * world and stored event index choose a file, partly without any running game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/PosixFileSystem.h"
#include "game/startup/AssetBundlesManager.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using Scenes = GlobalConstants::Scenes;

int CountOf(const std::vector<int>& list, int value) {
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

// Index of the first log line containing `part`, or -1.
int LineOf(const engine::LogCapture& log, std::string_view part) {
    // The first match wins, so a caller comparing positions needs a capture that spans a single
    // load.
    const auto lines = log.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
}

TEST(StartupSequence, LaunchOpensTheThreeScenesInOrderAndLoadsDragonsOnce) {
    engine::LogCapture log;
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());

    // Scene 1 opens twice: once from scene 0, once by the world load; the second starts no load.
    EXPECT_EQ(game.scenesOpened, (std::vector<int>{Scenes::Initialization, Scenes::Loading, Scenes::Loading,
                                                   Scenes::MainGame}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    int loads = 0;
    // The whole text has to match, so the sum counts finished Dragons loads and nothing else.
    for (const auto& line : log.Lines()) loads += line.text == "AssetBundles loaded for Environment Dragons." ? 1 : 0;
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons);
    EXPECT_TRUE(game.Main().Configs().IsConfigsLoaded());
    EXPECT_FALSE(game.LoadingScreen().IsActive);
    // The screen is inactive as soon as the run counts as loaded, but its alpha is checked after
    // 60 more frames, one second of game time.
    game.Step(60);
    EXPECT_FLOAT_EQ(game.LoadingScreen().Alpha(), 0.0f);
}

TEST(StartupSequence, OfTwoQuickWorldRequestsTheSecondIsDroppedWithItsError) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    engine::LogCapture log;
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    // No frame runs between the two requests, so the first is still in progress and Dragons is
    // still the world named as the origin.
    game.Loader().LoadEnvironment(GameEnvironment::BabyDragons);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Trying to load environment (BabyDragons), from (Dragons) but there is already another "
                             "loading in progress."));
    // The old main scene may still report a loaded game here; IsLoaded() also asks the loader,
    // which keeps this from returning before Monsters has arrived.
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Monsters);
}

TEST(StartupSequence, TheWorldAlreadyShownIsNotLoadedAgain) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    engine::LogCapture log;
    game.Loader().LoadEnvironment(GameEnvironment::Dragons);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Trying to load environment (Dragons), but we are already in it."));
    // No frame has been stepped since the request, so this shows that it was turned down within
    // the call itself.
    EXPECT_FALSE(game.Loader().IsLoadingInProgress());
}

TEST(StartupSequence, AWorldChangeUnloadsTheOldBundleFirstAndEachLoadOpensTheMainSceneOnce) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    // Starting from Dragons, each entry differs from the world before it. A repeated entry would
    // be refused as already shown, and the unload line expected below would never be logged.
    // Dragons comes back as the second stop, so returning to an earlier world is covered too.
    const GameEnvironment route[] = {GameEnvironment::Monsters, GameEnvironment::Dragons, GameEnvironment::BabyDragons,
                                     GameEnvironment::Monsters};
    for (GameEnvironment world : route) {
        engine::LogCapture log;
        // scenesOpened grows for as long as the test game exists, so it is emptied to count this
        // load's scenes alone.
        game.scenesOpened.clear();
        game.Loader().LoadEnvironment(world);
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Step(120);  // nothing opens the main scene a second time afterwards
        const int unload = LineOf(log, "Have to Unload the old bundle before loading a new one.");
        const int loaded = LineOf(log, "AssetBundles loaded for Environment " + std::string(EnumName(world)) + ".");
        // LineOf gives -1 for a missing line. Once unload is known to be 0 or more, the comparison
        // below also fails when the loaded line is missing, because -1 is not above it.
        ASSERT_GE(unload, 0);
        EXPECT_LT(unload, loaded);
        EXPECT_EQ(CountOf(game.scenesOpened, Scenes::MainGame), 1);
        EXPECT_EQ(game.Main().World(), world);
        EXPECT_EQ(game.project->AssetBundles().LoadedBundleEnvironment(), world);
    }
}

TEST(StartupSequence, AnEarlierBundleFinishingOutsideALoadOpensNothing) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.scenesOpened.clear();
    // The loader is idle after RunUntilLoaded(), so this call stands for a bundle that finishes
    // with no load waiting for it. The ten frames that follow give a scene opened with a delay the
    // chance to show up.
    game.Loader().BundleLoaded();
    game.Step(10);
    EXPECT_TRUE(game.scenesOpened.empty());
}

// A shipped folder whose Monsters bundle is damaged; the others are the real ones.
class DamagedShippedFolder {
public:
    // Only the Dragons bundle is copied, so a run can start, and there is no BabyDragons file
    // here. The directories come first because copy_file does not create them. The temporary
    // stream closes at the end of its statement, so the damaged file is complete before a game
    // opens it.
    DamagedShippedFolder() {
        const auto from = std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles";
        const auto to = folder.Path() / "IdlerBundles";
        std::filesystem::create_directories(to);
        std::filesystem::copy_file(from / "maincontent_dragons", to / "maincontent_dragons");
        std::ofstream(to / "maincontent_monsters", std::ios::binary) << "not an archive";
    }
    std::filesystem::path Path() const { return folder.Path(); }

private:
    DataFolder folder;
};

TEST(StartupSequence, ADamagedBundleSaysWhichWorldAndFileAndLeadsBackToDragons) {
    // Declared before the game, so that the folder outlives the run that reads from it.
    DamagedShippedFolder shipped;
    StartupTestGame game(shipped.Path());
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Main().PlayerInfo().AddMoneyNoMultipliers(BigInt(777), false);
    // Read back after the addition, so the comparison at the end uses the amount the player really
    // had when saving.
    const BigInt money = game.Main().PlayerInfo().GetCurrentMoney();
    game.Main().Save().SaveNow();
    const auto saved = std::filesystem::last_write_time(game.SaveFile());

    engine::LogCapture log;
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    // 300 frames are five seconds of game time. The loader is expected to be idle afterwards, so
    // the false result must come from the main scene being absent or its game not being loaded.
    EXPECT_FALSE(game.RunUntilLoaded(300));
    const std::string file = (shipped.Path() / "IdlerBundles" / "maincontent_monsters").generic_string();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The content of the world Monsters could not be read from " + file + "."));
    EXPECT_TRUE(game.LoadingScreen().IsShowingError());
    EXPECT_FALSE(game.Loader().IsLoadingInProgress());
    game.Quit();  // closing here must not write anything of a world that never started
    // Quit() raises the quit notice before it tears the run down, so code that saves on closing
    // has had its turn. SaveFile() is built from the data folder and stays usable after the run
    // has ended.
    EXPECT_EQ(std::filesystem::last_write_time(game.SaveFile()), saved);

    // The data folder is the same, so this is the next start of the game, with the save from
    // above. The failure is then provoked again to try the way back from the error screen.
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    // A fixed number of frames, since this load is not expected to finish.
    game.Step(200);
    ASSERT_TRUE(game.LoadingScreen().IsShowingError());
    ASSERT_TRUE(game.Tap("LoadingScreen/Error/BackToDragons"));
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons);
    EXPECT_EQ(game.Main().PlayerInfo().GetCurrentMoney(), money);
    EXPECT_FALSE(game.LoadingScreen().IsShowingError());
}

TEST(StartupSequence, WithoutAnyBundleTheLoadingScreenSaysSoAndOffersNoWayBack) {
    DataFolder empty;
    StartupTestGame game(empty.Path());
    game.Launch();
    game.Step(200);
    EXPECT_TRUE(game.LoadingScreen().IsShowingError());
    // The button must exist but be switched off. Checking for null first keeps a renamed object
    // from passing as a hidden one.
    const engine::GameObject* back = game.scenes->PersistentScene().Find("LoadingScreen/Error/BackToDragons");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_FALSE(std::filesystem::exists(game.SaveFile()));
}

// One row of the table below: a world, the stored event index and the bundle file expected for
// them. The index is 0 in the rows of the ordinary worlds.
struct BundleCase {
    GameEnvironment world;
    int eventIndex;
    const char* file;
};

TEST(AssetBundles, EachWorldReadsItsOwnBundleAndTheEventFollowsTheEventIndex) {
    // The event rows alternate: 0 and 2 give the Dragons file, 1 and 3 the Monsters file.
    const BundleCase cases[] = {
        {GameEnvironment::Dragons, 0, "maincontent_dragons"},
        {GameEnvironment::Monsters, 0, "maincontent_monsters"},
        {GameEnvironment::BabyDragons, 0, "maincontent_babydragons"},
        {GameEnvironment::DragonsEvent, 0, "maincontent_dragons"},
        {GameEnvironment::DragonsEvent, 1, "maincontent_monsters"},
        {GameEnvironment::DragonsEvent, 2, "maincontent_dragons"},
        {GameEnvironment::DragonsEvent, 3, "maincontent_monsters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.world)) + " event " + std::to_string(c.eventIndex));
        EXPECT_EQ(AssetBundlesManager::BundleFileName(c.world, c.eventIndex), std::string(c.file));
    }
    // A world value with no bundle gives an empty result, not some default file.
    EXPECT_EQ(AssetBundlesManager::BundleFileName(static_cast<GameEnvironment>(9), 0), std::nullopt);
}

TEST(AssetBundles, TheStoredEventIndexPicksTheBundleTheEventWorldLoads) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    for (const auto& [index, file] : {std::pair{1, "maincontent_monsters"}, std::pair{2, "maincontent_dragons"}}) {
        SCOPED_TRACE(index);
        // The second pass begins in the event world left by the first. Asking for it again would
        // be refused as already shown, index 2 would load nothing and the Monsters bundle would
        // stay, so the test steps out to another world first.
        if (game.Main().World() == GameEnvironment::DragonsEvent) {
            game.Loader().LoadEnvironment(GameEnvironment::Monsters);
            ASSERT_TRUE(game.RunUntilLoaded());
        }
        // The index has to be stored before the request, as it decides which file that load takes.
        game.settings->SetInt("EventIndex", index);
        game.Loader().LoadEnvironment(GameEnvironment::DragonsEvent);
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(game.Main().World(), GameEnvironment::DragonsEvent);
        EXPECT_TRUE(game.project->AssetBundles().BundlePath(GameEnvironment::DragonsEvent)->ends_with(file));
        // BundlePath() above tells which file the world maps to; this checks the bundle that is
        // really loaded.
        EXPECT_EQ(game.project->AssetBundles().CurrentBundle()->Name(), file);
    }
}

TEST(AssetBundles, LookupsWithoutALoadedBundleSayWhatCouldNotBeGot) {
    engine::LogCapture log;
    DataFolder folder;
    engine::FakeClock clock;
    engine::PosixFileSystem files;
    engine::Settings settings(folder.Path() / "preferences.json", clock, files);
    // The manager gets the real shipped folder but is never told to load, so the failures below
    // come from the missing load and not from missing files.
    AssetBundlesManager bundles(GAME_SHIPPED_DIR, settings);
    EXPECT_EQ(bundles.GetTextAsset("Balance.json"), std::nullopt);
    EXPECT_EQ(bundles.GetAtlasFromBundle("MainUiItems"), nullptr);
    EXPECT_EQ(bundles.GetSkeletonDataAsset("dragon_1"), nullptr);
    EXPECT_EQ(bundles.GetAudioClipFromBundle("merge"), nullptr);
    // The complete list is compared, so each lookup must log exactly one error, in the order of
    // the calls.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Can not get the text Balance.json: the bundle is not loaded yet.",
                                        "Can not get the atlas MainUiItems: the bundle is not loaded yet.",
                                        "Can not get the skeleton data dragon_1: the bundle is not loaded yet.",
                                        "Can not get the audio clip merge: the bundle is not loaded yet."}));
}

}  // namespace
}  // namespace game::startuptest
