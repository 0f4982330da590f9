/*
 * Plays one whole midweek event in a launched game: enter, earn, climb the rating, leave, collect
 * the reward after the end, survive a kill and meet the next event. The fixture launches once to
 * obtain a save and the finished tutorial list, then edits that save while the game is closed.
 * Time jumps come from the injected clock, frames from Step, and results are checked both in live
 * objects and in the save file. The stages build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/competitions/EventInfoWindow.h"
#include "game/competitions/EventRatingResult.h"
#include "game/competitions/RatingItem.h"
#include "game/competitions/RatingListWindow.h"
#include "game/competitions/RatingTableButton.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using ButtonState = RatingTableButton::ButtonState;

// A player past the tutorial whose Dragons world has creature level 12 (enough to take part) plays
// the midweek event of Wednesday 3 January 2024 (within one tournament week) on a device at +00:00, by pointer alone.
class EventEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // Taken by value before Quit, so the list outlives the game session it came from.
        const nlohmann::ordered_json finished = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        game.EditSave([&](nlohmann::ordered_json& save) {
            save["TutorialV2StepsList"] = finished;
            // Only the Dragons entry is raised to 12. The event world keeps its own level, which
            // the test later expects to be 1 after the reset.
            for (auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
                if (entry["GameEnvironment"] == "Dragons") entry["MaxGameItemLevelReached"] = 12;
        });
        game.clock.SetUtcNow(engine::DateTimeOffset(2024, 1, 3, 12, 0, 0, engine::TimeSpan::Zero()));
    }

    template <class T>
    T* Find() const {
        // The true argument includes inactive objects, so a closed window is found too; a non-null
        // result says nothing about being open, hence the separate IsOpened checks.
        return game.Active().FindObjectOfType<T>(true);
    }
    GameEnvironment World() const { return game.project->AssetBundles().CurrentGameEnvironment(); }
    // Taps the main screen's button of that name (the event world's own two).
    bool TapName(const std::string& name) {
        for (engine::Button* button : game.Active().FindObjectsOfType<engine::Button>(true)) {
            // The first button with the name decides: the result is that of its tap, and false
            // also covers a name that no button has.
            if (button->GetGameObject()->Name() == name) return game.Pointer().TapObject(*button->GetGameObject());
        }
        return false;
    }
    // Dereferenced without a null check, so call this only once the main scene is loaded.
    MainScreenButtons& Buttons() const { return *Find<MainScreenButtons>(); }
    RatingTableButton& EventButton() const {
        return *Buttons().Object(MainScreenButton::Event)->GetComponent<RatingTableButton>();
    }
    nlohmann::ordered_json Saved() const {
        // The file is parsed anew on each call, so a change in the running game shows here only
        // after the game has saved it.
        std::ifstream in(game.SaveFile(), std::ios::binary);
        return nlohmann::ordered_json::parse(in);
    }
    nlohmann::ordered_json Entry(const char* world) const {
        const nlohmann::ordered_json save = Saved();
        for (const auto& entry : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
            if (entry["GameEnvironment"] == world) return entry;
        // A world without an entry gives a null value.
        return {};
    }
    int Crystals() const { return game.Main().PlayerInfo().HardCurrency(); }
    // Waits for a world change the pointer asked for.
    bool RunUntilIn(GameEnvironment world) {
        for (int i = 0; i < 900; ++i) {
            // Both conditions are needed: the environment alone does not tell that the new world's
            // scene has finished loading. The 900 frames bound the wait, so a change that never
            // comes fails the test instead of hanging it.
            if (World() == world && game.IsLoaded()) return true;
            game.Step();
        }
        return false;
    }

    StartupTestGame game;
};

TEST_F(EventEndToEnd, EnterEarnClimbLeaveThenGrabPaysOnceAndTheNextEventStartsFresh) {
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(70);
    ASSERT_TRUE(Buttons().Object(MainScreenButton::Event)->ActiveSelf()) << "the event button is attached";
    EXPECT_EQ(EventButton().State(), ButtonState::start);
    // Wednesday noon to Friday 00:00 is 36 hours. With slightly less than that left, the whole
    // units are 1 day and 11 hours.
    EXPECT_EQ(Buttons().EventButton().TimerText->GetText(), "01d 11h") << "to Friday 00:00";

    // The event button opens the information window; its play button takes the player to the event world.
    ASSERT_TRUE(game.Pointer().TapObject(*Buttons().Object(MainScreenButton::Event)));
    game.Step(10);
    auto* info = Find<EventInfoWindow>();
    ASSERT_TRUE(info && info->IsOpened());
    ASSERT_TRUE(game.Pointer().TapObject(*info->playButton->GetGameObject()));
    ASSERT_TRUE(RunUntilIn(GameEnvironment::DragonsEvent));
    game.Step(70);
    EXPECT_FALSE(Buttons().Object(MainScreenButton::Event)->ActiveSelf()) << "no event button inside the event";
    // Kept as text for a later comparison; ordered_json preserves key order, so equal dumps mean
    // the same content in the same order.
    const std::string dragonsBoard = Entry("Dragons")["PlatformInfoDtos"].dump();
    // Guards the later comparison against being trivial: a missing board would dump as "null", 4
    // characters, and an empty array as "[]", 2 characters.
    ASSERT_GT(dragonsBoard.size(), 10u);

    // Earnings in the event world score for the rating; the list shows the player climbing.
    ASSERT_TRUE(TapName("RatingsTableButton"));
    game.Step(10);
    auto* list = Find<RatingListWindow>();
    ASSERT_TRUE(list && list->IsOpened());
    auto rankOf = [&] {
        // Ranks are one-based while rows are zero-based: the row at index 99 gives rank 100. A
        // list with no user row gives 0.
        for (int i = 0; i < list->RowCount(); ++i)
            if (list->Row(i)->IsUserRow()) return i + 1;
        return 0;
    };
    const int before = rankOf();
    EXPECT_EQ(before, 100) << "a fresh table: every bot at zero above the player";
    // Without multipliers the sum is exact: 3 x 5000 = 15000, the score expected in the row and
    // later in the save.
    for (int i = 0; i < 3; ++i) game.Main().PlayerInfo().AddMoneyNoMultipliers(BigInt(5000), true);
    game.Step(5);
    const int after = rankOf();
    EXPECT_LT(after, before) << "the player's row rose in the open list";
    EXPECT_EQ(list->Row(after - 1)->scoresText->GetText(), "15,000");
    list->CloseWindow();
    game.Step(30);

    // Home again through the exit button: both worlds' boards are kept.
    game.Main().Save().SaveNow();
    // Read right after SaveNow, so the snapshot already includes the earnings and any difference
    // after the return comes from leaving the world.
    const std::string eventBoard = Entry("DragonsEvent")["PlatformInfoDtos"].dump();
    ASSERT_TRUE(TapName("ExitEventButton"));
    ASSERT_TRUE(RunUntilIn(GameEnvironment::Dragons));
    game.Step(70);
    EXPECT_EQ(Entry("Dragons")["PlatformInfoDtos"].dump(), dragonsBoard);
    EXPECT_EQ(Entry("DragonsEvent")["PlatformInfoDtos"].dump(), eventBoard);
    // The event earnings are stored beside the worlds' entries, as formatted text, and must
    // survive the return home.
    EXPECT_EQ(Saved()["GlobalPlayerInfoSaveEntryDto"]["MoneyEarnedOnEvent"], "15,000");
    ASSERT_FALSE(Entry("Dragons").is_null());

    // Friday morning: the event is over, and the button has turned into "grab" when the game opens again.
    game.Quit();
    // Five seconds past the event's end. The clock moves while the game is closed, so the ending
    // is discovered during loading.
    game.clock.SetUtcNow(engine::DateTimeOffset(2024, 1, 5, 0, 0, 5, engine::TimeSpan::Zero()));
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(70);
    ASSERT_EQ(EventButton().State(), ButtonState::grab);
    // Read before the tap, because the tap itself credits the reward.
    const int crystals = Crystals();
    ASSERT_TRUE(game.Pointer().TapObject(*Buttons().Object(MainScreenButton::Event)));
    game.Step(10);
    auto* result = Find<EventRatingResult>();
    ASSERT_TRUE(result && result->IsOpened());
    // The amount is taken from the window, so the test fixes no reward size, only that the balance
    // grew by exactly what is shown.
    const int reward = result->CurrentHardCurrencyToAdd();
    EXPECT_EQ(Crystals(), crystals + reward) << "credited before the window shows";
    // The next step ends the game with this window still open, so the payment has to be in the
    // file already.
    EXPECT_EQ(Saved()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], crystals + reward) << "and on disk";

    game.End();  // killed with the result window open

    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(70);
    EXPECT_EQ(Crystals(), crystals + reward) << "paid once";
    EXPECT_FALSE(Find<EventRatingResult>()->IsOpened());
    EXPECT_EQ(EventButton().State(), ButtonState::timer);
    EXPECT_EQ(Entry("DragonsEvent")["MaxGameItemLevelReached"], 1) << "the event world was reset";

    // Friday 16:00: the next event, with new bots at zero.
    game.clock.SetUtcNow(engine::DateTimeOffset(2024, 1, 5, 16, 0, 1, engine::TimeSpan::Zero()));
    // No relaunch this time: the running game has to notice the clock jump and move the button
    // from timer to start.
    game.Step(70);
    EXPECT_EQ(EventButton().State(), ButtonState::start);
    // The rating table has its own file beside the save, and its content parses as JSON despite
    // the extension.
    std::ifstream in(game.folder.Path() / "Ratings" / "Ratings.bin", std::ios::binary);
    const auto table = nlohmann::ordered_json::parse(in);
    // Checked before the loop, which would pass without comparing anything if the table were
    // empty.
    ASSERT_EQ(table.size(), 100u);
    for (const auto& entry : table) EXPECT_EQ(entry["sstringScore"], "0");
}

}  // namespace
}  // namespace game::startuptest
