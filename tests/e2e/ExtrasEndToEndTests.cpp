/*
 * Drives the rating window along three paths: five stars that start a review and pay once, the
 * window opening by itself at a creature level, and a low rating that sends feedback by mail. The
 * fixture prepares a save past the tutorial and records its crystals, the base for each later
 * balance check. It leaves the game closed, so a test can plug in services before calling Start.
 * Reviews go to a counting fake, while mail goes through the SMTP client to a loopback server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/MailSettings.h"
#include "engine/platform/SmtpMailClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/ui/MainScreenBuilder.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "game/ui/RateUsWindowHandlerNew.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "tests/engine/platform/LoopbackSmtpServer.h"
#include "tests/game/startup/StartupTestGame.h"
#include "tests/game/testing/FakeReviewService.h"

namespace game::startuptest {
namespace {

using engine::LogLevel;

// A player past the tutorial rates the game from the side menu, by pointer alone, through
// the real composition root.
class ExtrasEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        // Set before the first launch, so each session of the test reports to the same fake and
        // its counters run across restarts.
        game.review = &review;
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        game.EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            // Read from the file after Quit, so it is the balance the next launch will load.
            crystalsBefore = save["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"].get<int>();
        });
    }

    void Start() {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Step(5);
    }
    template <class T>
    T* Find() const {
        return game.Active().FindObjectOfType<T>(true);
    }
    int SavedCrystals() const {
        std::ifstream in(game.SaveFile(), std::ios::binary);
        // Reads the disk, unlike Crystals, which asks the running game; comparing the two shows
        // whether a payment has been saved.
        return nlohmann::ordered_json::parse(in)["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"].get<int>();
    }
    int Crystals() const { return game.Main().PlayerInfo().HardCurrency(); }

    // The menu button, then the menu's Rating entry.
    RateUsWindowHandlerNew* OpenRatingFromTheSideMenu() {
        auto* menu = Find<SideMenuWindowHandler>();
        // EXPECT with an explicit return is used because ASSERT macros work only in functions
        // returning void. The caller gets null and asserts on it.
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        EXPECT_TRUE(game.Tap("MainUiCanvas/SafeArea/SideMenuButton"));
        // Lets the menu open before its entry is looked at and tapped.
        game.Step(30);
        engine::GameObject* entry = menu->EntryObject(SideMenuWindowHandler::Entry::Rating);
        EXPECT_TRUE(entry->ActiveInHierarchy()) << "the entry is shown once its window is attached";
        EXPECT_TRUE(game.Pointer().TapObject(*entry));
        game.Step(30);
        return Find<RateUsWindowHandlerNew>();
    }

    StartupTestGame game;
    testing::FakeReviewService review;
    int crystalsBefore = 0;
};

TEST_F(ExtrasEndToEnd, FiveStarsStartTheReviewAndPayOnceEvenAcrossAKill) {
    Start();
    RateUsWindowHandlerNew* window = OpenRatingFromTheSideMenu();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpened());

    // The array is zero-based, so index 4 is the fifth star.
    ASSERT_TRUE(game.Pointer().TapObject(*window->StarButtons[4]->GetGameObject()));
    EXPECT_EQ(review.Requests, 1);
    EXPECT_EQ(review.Launches, 1);
    // No frame has run since the tap, so the review calls and the payment must happen inside the
    // tap's own handling.
    EXPECT_EQ(Crystals(), crystalsBefore + 10);
    game.Step(2);
    EXPECT_EQ(SavedCrystals(), crystalsBefore + 10) << "on disk before the window has even closed";
    // Runs 240 more frames, enough for the window to close, and then checks that closing it adds
    // no second payment.
    game.Step(60 * 4);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(Crystals(), crystalsBefore + 10);

    game.End();  // killed
    Start();
    EXPECT_EQ(Crystals(), crystalsBefore + 10);
    // Level 10 makes the window open by itself for a player who has not rated, so it staying
    // closed here shows that the rating survived the kill.
    game.Main().PlayerInfo().UpdateMaxGameItemLevelReached(10);
    window = Find<RateUsWindowHandlerNew>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsOpened()) << "a player who has rated is not asked again";
    Find<MainUiCanvasHandler>()->CloseAllPopupWindowsIfAnyOpened();  // the new creature's window
    game.Step(60);
    window = OpenRatingFromTheSideMenu();
    ASSERT_TRUE(window->IsOpened());
    ASSERT_TRUE(game.Pointer().TapObject(*window->StarButtons[4]->GetGameObject()));
    game.Step(60 * 4);
    // The menu still opens the window and the stars still respond, but the balance stays at +10,
    // not +20.
    EXPECT_EQ(Crystals(), crystalsBefore + 10) << "once";
}

TEST_F(ExtrasEndToEnd, TheRatingWindowOffersItselfAtBestCreatureLevelTen) {
    Start();
    game.Main().PlayerInfo().UpdateMaxGameItemLevelReached(10);
    auto* window = Find<RateUsWindowHandlerNew>();
    ASSERT_NE(window, nullptr);
    // Checked with no frame in between: the level update opens the window directly.
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(ExtrasEndToEnd, TheFeedbackPanelSendsOneMailToTheLoopbackServer) {
    // Declared before the client, so it is destroyed after it and outlives any connection the
    // client holds.
    LoopbackSmtpServer server;
    std::filesystem::create_directories(game.folder.Path() / "settings");
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before the settings are loaded. The port comes from the running server.
    std::ofstream(game.folder.Path() / "settings" / "mail.json") << nlohmann::json{
        {"host", "127.0.0.1"},
        {"port", server.Port()},
        {"useTls", false},
        {"allowPlainSmtp", true},
        {"account", "game@test.example"},
        {"password", "abcdefghijklmnop"},
        {"recipient", "studio@test.example"},
        {"timeoutSeconds", 10}}.dump();
    auto settings = engine::MailSettings::Load(game.paths);
    ASSERT_TRUE(settings.has_value());
    engine::SmtpMailClient client(std::move(*settings), game.clock);
    // Must be set before Start, so that the launched game gets this client.
    game.mail = &client;
    // Capturing begins before the launch, so the password check near the end covers the log of the
    // whole session.
    engine::LogCapture logs;
    Start();

    RateUsWindowHandlerNew* window = OpenRatingFromTheSideMenu();
    ASSERT_NE(window, nullptr);
    // Index 1 is the second star; this low rating leads to the feedback panel instead of the
    // review.
    ASSERT_TRUE(game.Pointer().TapObject(*window->StarButtons[1]->GetGameObject()));
    ASSERT_TRUE(window->IsFeedbackPanelShown());
    ASSERT_TRUE(game.Pointer().TapObject(*window->FeedbackInput->GetGameObject()));
    ASSERT_TRUE(window->FeedbackInput->IsFocused());
    // The text goes through the event system rather than straight into the field, so the field
    // must have gained focus from the tap first.
    engine::EventSystem::FindIn(game.Active())->ProcessText("The wheel is too slow.");
    ASSERT_TRUE(game.Pointer().TapObject(*window->SendButton));
    // The reward is paid on sending, before the mail is known to have arrived.
    EXPECT_EQ(Crystals(), crystalsBefore + 10);
    EXPECT_FALSE(window->IsOpened());

    for (int i = 0; i < 500 && !logs.Contains(LogLevel::Info, "Message sent."); ++i) {
        game.Step();
        // Delivery takes real time, which stepping frames alone does not provide. With 500 rounds
        // of 10 ms the wait lasts at least 5 seconds before giving up, and it ends early once the
        // log line appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Message sent."));
    const auto commands = server.Commands();
    // Each SMTP message is introduced by one DATA command, so a count of 1 means one mail was
    // sent.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "DATA"), 1);
    // Including the line break in the search pins the end of the subject, so extra text after it
    // would fail.
    EXPECT_NE(server.Data().find("Subject: Sky Merge feedback (Google Play) **\r\n"), std::string::npos);
    EXPECT_FALSE(logs.ContainsSubstring("abcdefghijklmnop"));
    game.Step(60 * 4);
    EXPECT_EQ(Crystals(), crystalsBefore + 10);
    // Ends the game explicitly because it holds a pointer to the local client, which is destroyed
    // when this test body returns, before the fixture's game.
    game.End();
}

}  // namespace
}  // namespace game::startuptest
