/*
 * Checks how the next world's content bundle is read on another thread while the loading screen
 * waits, and what becomes of it afterwards. The tests launch the game, ask the loader for another
 * world and step a few frames, during which the read-ahead exists beside the bundle in use.
 * RunUntilLoaded then carries the game past the wait, where the load takes the bundle over, drops
 * it or reports that it could not be read. Some tests run on a copied content folder so that they
 * can damage a file at a chosen moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "game/startup/AssetBundlesManager.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// A copy of the shipped bundles that a test may damage while the game runs.
class CopiedShippedFolder {
public:
    // Holds the bundles of two worlds only, so tests on this folder must stay with Dragons and
    // Monsters. The directory is created first because copy_file does not create it.
    CopiedShippedFolder() {
        const auto from = std::filesystem::path(GAME_SHIPPED_DIR) / "IdlerBundles";
        std::filesystem::create_directories(Bundles());
        for (const char* file : {"maincontent_dragons", "maincontent_monsters"})
            std::filesystem::copy_file(from / file, Bundles() / file);
    }
    std::filesystem::path Path() const { return folder.Path(); }
    std::filesystem::path Bundles() const { return folder.Path() / "IdlerBundles"; }
    // Opening the stream truncates the file, so the short text replaces the whole archive. The
    // temporary stream closes at the end of the statement, and the damage is on disk when the call
    // returns.
    void Damage(const char* file) const { std::ofstream(Bundles() / file, std::ios::binary) << "not an archive"; }

private:
    DataFolder folder;
};

// Frames of the loading screen's wait that are surely still inside it.
constexpr int FramesInsideTheWait = 10;

TEST(BundlePreload, TheNextWorldIsReadDuringTheWaitWhileTheShownWorldKeepsItsBundle) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    AssetBundlesManager& bundles = game.project->AssetBundles();
    // Capturing starts after the first load, so nothing logged during the launch can affect the
    // check for the unload message.
    engine::LogCapture log;
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    game.Step(FramesInsideTheWait);
    EXPECT_TRUE(bundles.HasPreload());
    EXPECT_EQ(bundles.LoadedBundleEnvironment(), GameEnvironment::Dragons) << "the board under the screen still draws";
    EXPECT_FALSE(log.ContainsSubstring("Have to Unload")) << "the old bundle goes only after the wait";

    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_FALSE(bundles.HasPreload()) << "the load took it over";
    EXPECT_EQ(bundles.LoadedBundleEnvironment(), GameEnvironment::Monsters);
    EXPECT_EQ(bundles.CurrentBundle()->Name(), "maincontent_monsters");
}

TEST(BundlePreload, TheLoadTakesTheBundleReadDuringTheWaitAndDoesNotReadTheFileAgain) {
    CopiedShippedFolder shipped;
    // Declared after the folder and therefore destroyed before it, so the files outlast the game
    // that reads them.
    StartupTestGame game(shipped.Path());
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    game.Step();
    AssetBundlesManager& bundles = game.project->AssetBundles();
    // Spins without stepping frames: the game's wait stands still while the other thread finishes.
    // Damaging the file any earlier could spoil the first read instead of a second one.
    while (!bundles.PreloadFinished()) {}
    // Read a second time, the file would now fail the load.
    shipped.Damage("maincontent_monsters");
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Monsters);
    EXPECT_FALSE(game.LoadingScreen().IsShowingError());
}

TEST(BundlePreload, AReadAheadOfAFileTheLoadNoLongerWantsIsDropped) {
    // The event's content follows the stored event index, which may change during the wait.
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    // Set before the request, so the read-ahead begins with the file that belongs to index 0.
    game.settings->SetInt("EventIndex", 0);
    game.Loader().LoadEnvironment(GameEnvironment::DragonsEvent);
    game.Step(FramesInsideTheWait);
    ASSERT_TRUE(game.project->AssetBundles().HasPreload());
    // Changes the wanted file while the other one is already read or being read. The load must
    // follow the new index and end with maincontent_monsters, leaving no preload behind.
    game.settings->SetInt("EventIndex", 1);
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::DragonsEvent);
    EXPECT_EQ(game.project->AssetBundles().CurrentBundle()->Name(), "maincontent_monsters");
    EXPECT_FALSE(game.project->AssetBundles().HasPreload());
}

TEST(BundlePreload, ADamagedBundleReadDuringTheWaitIsReportedAfterIt) {
    CopiedShippedFolder shipped;
    // The launch still succeeds because it loads Dragons, whose copy stays intact.
    shipped.Damage("maincontent_monsters");
    StartupTestGame game(shipped.Path());
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    engine::LogCapture log;
    game.Loader().LoadEnvironment(GameEnvironment::Monsters);
    game.Step(FramesInsideTheWait);
    // Waits until the failed read is over, so the next check shows that the error is held back and
    // not just still to come.
    while (!game.project->AssetBundles().PreloadFinished()) {}
    EXPECT_FALSE(game.LoadingScreen().IsShowingError()) << "not before the wait is over";
    // This load cannot succeed, so the limit is given explicitly to end the run.
    EXPECT_FALSE(game.RunUntilLoaded(300));
    EXPECT_TRUE(game.LoadingScreen().IsShowingError());
    // The message uses forward slashes, which generic_string yields on Windows too.
    const std::string file = (shipped.Bundles() / "maincontent_monsters").generic_string();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The content of the world Monsters could not be read from " + file + "."));
    // The error screen must offer a way out: its button leads back to a world that can still be
    // read.
    ASSERT_TRUE(game.Tap("LoadingScreen/Error/BackToDragons"));
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons);
}

TEST(BundlePreload, QuittingDuringTheWaitStopsTheReadAndTheNextRunLoads) {
    StartupTestGame game;
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    // Quits before any frame has run, after the first one, and well inside the wait, to catch the
    // read-ahead at different stages.
    for (int frames : {0, 1, FramesInsideTheWait}) {
        SCOPED_TRACE(frames);
        game.Loader().LoadEnvironment(GameEnvironment::Monsters);
        game.Step(frames);
        game.Quit();  // the read-ahead's thread is stopped and joined with the run
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // The interrupted switch leaves no trace: the next run opens in Dragons again.
        EXPECT_EQ(game.Main().World(), GameEnvironment::Dragons);
    }
}

TEST(BundlePreload, AWindowsPagesComeBledFromTheLoadingThread) {
    for (bool bleed : {false, true}) {
        SCOPED_TRACE(bleed);
        StartupTestGame game;
        // Has to be set before Launch, since the pages are prepared while the bundle loads.
        game.bleedAtlasPages = bleed;
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        auto atlas = game.project->AssetBundles().GetAtlasFromBundle("MainUiItems");
        ASSERT_NE(atlas, nullptr);
        // With no pages the loop below would pass without checking anything.
        ASSERT_FALSE(atlas->Pages().empty());
        for (const auto& page : atlas->Pages()) {
            ASSERT_TRUE(page->HasPixelsInMemory()) << "no backend here: nothing was uploaded";
            EXPECT_EQ(page->Image().edgesBled, bleed) << page->Name();
        }
    }
}

}  // namespace
}  // namespace game::startuptest
