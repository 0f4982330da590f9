/*
 * Runs the started game through stepped frames, clock jumps and raised application events, and
 * checks when it saves, what it pays for a gap between frames, when idle tips start and what the
 * back button does. The fixture loads the game before it attaches a save counter, so its tests
 * count from zero after loading. Time moves in two ways: by stepping frames of a given length, or
 * by jumping the clock between two frames. The last two tests build their own game, because they
 * must stop before loading is complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/TimeSpan.h"
#include "game/startup/MapWindowHandler.h"
#include "game/ui/GameWindow.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using engine::TimeSpan;

class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // Attached after loading, so saves made while starting are not counted. It is declared
        // after the game and therefore destroyed before it.
        saves = std::make_unique<SaveCounter>(game.Main().Save());
    }

    // One frame after the clock jumped by `gap` (no game time passes).
    void FrameAfter(TimeSpan gap) {
        // The clock must jump before the step, so that this frame is the one that sees the gap.
        game.clock.Advance(gap);
        game.Step(1, 0.0f);
    }

    StartupTestGame game;
    std::unique_ptr<SaveCounter> saves;
};

// The clock does not move between the two events, so the second one finds the save just made and
// adds none.
TEST_F(GameLoop, FocusLossAndPauseTogetherSaveOnce) {
    game.project->Application().OnApplicationFocus.Raise(false);
    game.project->Application().OnApplicationPause.Raise(true);
    EXPECT_EQ(saves->Count(), 1);
    // Three seconds on, the next pause is a new moment and saves again.
    FrameAfter(TimeSpan::FromSeconds(3));
    game.project->Application().OnApplicationPause.Raise(true);
    EXPECT_EQ(saves->Count(), 2);
}

TEST_F(GameLoop, LosingFocusAloneWritesThePlayersStateToTheFile) {
    PlayerInfoController& player = game.Main().PlayerInfo();
    player.AddMoneyNoMultipliers(BigInt(4321), false);
    FrameAfter(TimeSpan::FromSeconds(3));
    game.project->Application().OnApplicationFocus.Raise(false);
    EXPECT_EQ(saves->Count(), 1);
    std::ifstream file(game.SaveFile(), std::ios::binary);
    const nlohmann::ordered_json save = nlohmann::ordered_json::parse(file);
    // Guards the loop below: with no matching entry it would compare nothing and still pass. Money
    // is compared as JSON, so the test does not depend on how a BigInt is written.
    bool found = false;
    for (const auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
        if (entry["GameEnvironment"] != "Dragons") continue;
        found = true;
        EXPECT_EQ(entry["Money"], nlohmann::ordered_json(player.GetCurrentMoney()));
    }
    EXPECT_TRUE(found);
}

TEST_F(GameLoop, ResumingWithoutAPauseAndGainingFocusDoNotSave) {
    game.project->Application().OnApplicationPause.Raise(false);
    game.project->Application().OnApplicationFocus.Raise(true);
    EXPECT_EQ(saves->Count(), 0);
}

TEST_F(GameLoop, AutosaveRunsInTheFirstFramePastThirtySeconds) {
    game.Step(30, 1.0f);
    EXPECT_EQ(saves->Count(), 0) << "exactly 30 s is not more than 30 s";
    game.Step(1, 0.25f);
    EXPECT_EQ(saves->Count(), 1);
    // The wait restarts at the save, not at multiples of thirty. After the save at 30.25 s, thirty
    // more seconds reach 60.25 s, but only 30 s have passed since that save; the next quarter
    // second makes it 30.25 s.
    game.Step(30, 1.0f);
    EXPECT_EQ(saves->Count(), 1);
    game.Step(1, 0.25f);
    EXPECT_EQ(saves->Count(), 2);
}

TEST_F(GameLoop, APauseRightAfterAnAutosaveStillSaves) {
    // The frame after a video autosaves, the reward is credited, then the Home button.
    game.Step(31, 1.0f);
    ASSERT_EQ(saves->Count(), 1);
    game.Main().PlayerInfo().AddHardCurrency(5, "Test");
    const int hardCurrency = game.Main().PlayerInfo().HardCurrency();
    game.Step(1);
    // Unlike a focus loss followed by a pause, an autosave one frame earlier must not swallow this
    // save, or the reward credited after it would be lost.
    game.project->Application().OnApplicationPause.Raise(true);
    EXPECT_EQ(saves->Count(), 2);
    game.Quit();
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(game.Main().PlayerInfo().HardCurrency(), hardCurrency);
}

TEST_F(GameLoop, AClockSetBackDoesNotStopTheSaves) {
    // The last save now lies two hours ahead, so the time since it is negative. Simply waiting for
    // more than 30 s would hold back autosaves until the clock caught up.
    game.clock.Advance(TimeSpan::FromHours(-2));
    game.Step(1);
    EXPECT_EQ(saves->Count(), 1) << "a last save later than now counts as long enough";
    game.project->Application().OnApplicationPause.Raise(true);
    EXPECT_EQ(saves->Count(), 2);
    game.Step(31, 1.0f);
    EXPECT_EQ(saves->Count(), 3);
    game.project->Application().OnApplicationQuit.Raise();
    EXPECT_EQ(saves->Count(), 4);
}

TEST_F(GameLoop, AFrameGapOfNineSecondsPaysNothingAndOfElevenPaysElevenSeconds) {
    PlayerInfoController& player = game.Main().PlayerInfo();
    GameSaveDtoV2& save = *game.Main().Save().GetLatestSaveFile();
    PlayerInfoSaveEntryDtoV2& entry = *game.Main().Save().GetCurrentGameEnvironmentDtoFromSaveFile(save);
    entry.PlatformInfoDtos.resize(3);
    entry.PlatformInfoDtos[1].ParkedItem = GameItemSaveEntryDto{3, true};

    const BigInt before = player.GetCurrentMoney();
    FrameAfter(TimeSpan::FromSeconds(9));
    EXPECT_EQ(player.GetCurrentMoney(), before);

    // The expected sum covers 11 s, not 20: the unpaid 9 s gap is not carried over. It must be
    // positive, or the final comparison would also pass if nothing were paid.
    const BigInt expected = player.GetOfflineEarnings(save, TimeSpan::FromSeconds(11));
    ASSERT_GT(expected, BigInt(0));
    FrameAfter(TimeSpan::FromSeconds(11));
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(before).Add(expected));
}

TEST_F(GameLoop, TipsStartAfterFiveSecondsWithoutInputOnlyWhileNoPopupIsOpen) {
    int starts = 0, stops = 0;
    auto a = game.Game().OnShowTipsStart.Subscribe([&] { ++starts; });
    auto b = game.Game().OnShowTipsStop.Subscribe([&] { ++stops; });
    auto pointer = game.Pointer();
    pointer.Tap({540, 1700});
    game.Step(1);

    game.Main().Map()->OpenWindow();
    // The map is opened by a call, not a tap, so the idle time runs on to more than five seconds
    // underneath it. That is why the tips can start in the first frame after closing.
    game.Step(6, 1.0f);
    EXPECT_EQ(starts, 0) << "the map is a popup";
    game.Main().Map()->CloseWindow();
    game.Step(1);
    EXPECT_EQ(starts, 1) << "the first frame after the popup closed";
    EXPECT_TRUE(game.Game().ShowTips());

    pointer.Tap({540, 1700});
    game.Step(1);
    EXPECT_EQ(stops, 1);
    game.Step(4, 1.0f);
    EXPECT_EQ(starts, 1);
    game.Step(2, 1.0f);
    EXPECT_EQ(starts, 2);
}

// Back goes one window at a time, in front first (the side menu is one);
// only the bare main screen asks the app to end, which then saves as when its
// window is closed.
TEST_F(GameLoop, BackClosesTheWindowInFrontAndQuitsOnlyFromTheBareMainScreen) {
    ApplicationEvents& app = game.project->Application();
    int quitRequests = 0;
    auto asTheAppDoes = app.OnQuitRequested.Subscribe([&] {
        ++quitRequests;
        app.OnApplicationQuit.Raise();
    });
    const auto window = [this](const char* name) {
        return game.Active().Find(std::string("MainUiCanvas/PopupWindowsParent/") + name)->GetComponent<GameWindow>();
    };
    GameWindow* settings = window("SettingsWindow");
    GameWindow* sideMenu = window("SideMenu");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(sideMenu, nullptr);

    settings->OpenWindow();
    game.Main().Map()->OpenWindow();
    app.OnBackPressed.Raise();
    EXPECT_FALSE(game.Main().Map()->IsOpened()) << "the map was in front";
    EXPECT_TRUE(settings->IsOpened());
    app.OnBackPressed.Raise();
    EXPECT_FALSE(settings->IsOpened());

    sideMenu->OpenWindow();
    // Thirty frames let the menu finish sliding in, and later out, before its state is read.
    game.Step(30);
    app.OnBackPressed.Raise();
    game.Step(30);
    EXPECT_FALSE(sideMenu->IsOpened()) << "slid away";
    EXPECT_EQ(quitRequests, 0);
    EXPECT_EQ(saves->Count(), 0);

    app.OnBackPressed.Raise();
    EXPECT_EQ(quitRequests, 1);
    EXPECT_EQ(saves->Count(), 1) << "the save of a closed window";
}

TEST(GameLoopStart, ClosingBeforeTheStartSequenceEndsDoesNotSave) {
    StartupTestGame game;
    game.Launch();
    // Stops in the short span where the main scene exists but its game is not yet loaded. The
    // scene is tested first because there is no game to ask before it; the frame limit keeps a
    // stuck start from looping forever.
    for (int frame = 0; frame < 600 && !game.IsLoaded(); ++frame) {
        game.Step();
        if (game.project->MainScene() && !game.Game().IsGameLoaded()) break;
    }
    game.Quit();
    EXPECT_FALSE(std::filesystem::exists(game.SaveFile()));
}

TEST(GameLoopStart, ClosingOnTheLoadingScreenDoesNotSave) {
    StartupTestGame game;
    game.Launch();
    game.Step(20);
    game.Quit();
    EXPECT_FALSE(std::filesystem::exists(game.SaveFile()));
}

}  // namespace
}  // namespace game::startuptest
