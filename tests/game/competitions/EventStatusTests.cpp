/*
 * Follows an event through restarts of the game: what is stored when the player enters, what the
 * next start concludes from it, and how the reward is paid. Start plays the part of launching the
 * game, since it saves and reloads the settings, rebuilds the bots and the rating, and starts the
 * timer at a given local time. Enter stores what pressing play would, so a test usually calls
 * Start, Enter and Start again. The later tests put the player inside the event world, where the
 * end of the event also asks the loader to send them home.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/competitions/RatingTableButton.h"
#include "game/persistence/SaveManager.h"
#include "tests/game/competitions/EventTestWorld.h"

namespace game::eventtest {
namespace {

using ButtonState = RatingTableButton::ButtonState;

// The event as the stored settings carry it from one start to the next, in a
// player's own world (Dragons, best creature 12) unless a test says otherwise.
class EventStatus : public EventTest {
protected:
    // The world goes on to the base class, which loads the player for it, so the best creature can
    // be raised only after that.
    explicit EventStatus(GameEnvironment world = GameEnvironment::Dragons) : EventTest(world) {
        player->UpdateMaxGameItemLevelReached(12);
    }

    // A new scene over the settings on disk at `local`.
    RatingWindow* Start(const engine::DateTimeOffset& local) {
        // The last run's scene ends with it: its rating window must not outlive the settings it reads.
        if (_running) engine::Object::DestroyImmediate(_running->GetGameObject());
        // The clock is set before anything is rebuilt, because StartTimer at the end already
        // judges the phase from it and settles the button's state.
        SetLocalNow(local);
        RestartSettings();
        // Must follow RestartSettings, which replaces the settings object: bots made earlier would
        // hold a pointer to the old one.
        bots = NewBots();
        RatingWindow* rating = NewRating(bots.get());
        rating->StartTimer();
        _running = rating;
        return rating;
    }
    // The scene owns the object, and this only remembers it for the next Start to destroy. A
    // pointer returned by an earlier Start is dead after the next one, so tests assign the new
    // result.
    RatingWindow* _running = nullptr;

    // What pressing play in the information window stores, then the world change it asks for.
    void Enter(RatingWindow& rating) {
        // Writes into the live settings, and the next Start carries them to disk and back. The end
        // time comes from the rating's current clock, so Enter must run while an event is on.
        settings->SetString("LastIsland", "Dragons");
        rating.SaveEventEndTime();
        RatingWindow::SetRewardGrabbed(settings.get(), false);
    }
    GameSaveDtoV2& Save() { return *testWorld.Saves().GetLatestSaveFile(); }
    // Returns a pointer into the save's own list, so tests can change the entry through it, or
    // null when the event world has no entry. Ask again after a reset instead of keeping the
    // pointer, as the reset may replace the entry.
    PlayerInfoSaveEntryDtoV2* EventEntry() {
        for (auto& e : Save().GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList)
            if (e.GameEnvironment == GameEnvironment::DragonsEvent) return &e;
        return nullptr;
    }

    std::unique_ptr<BotsNamesAndScoreFiles> bots;
};

// The status tells whether an event runs at the reopening, while the button also weighs a reward
// still waiting, so the two can differ.
struct RestartCase {
    const char* name;
    engine::DateTimeOffset entered;   // when play was pressed (none: never)
    engine::DateTimeOffset reopened;  // the next start of the game
    const char* status;
    ButtonState button;
};

// Entered on Saturday the 14th, the stored end is Monday the 16th at 00:00. Back on Wednesday the
// 18th, the midweek event is running, yet the button says grab, because the old reward comes
// before the new event. In the Tokyo row it is still Sunday in UTC at the reopening, so the stored
// end has to be read as local time.
const RestartCase RestartCases[] = {
    {"NeverPlayedBetweenEvents", {}, Local(11, 10), "STARTED", ButtonState::start},
    {"NeverPlayedMonday", {}, Local(16, 10), "ENDED", ButtonState::timer},
    {"EnteredSaturdayBackSunday", Local(14, 12), Local(15, 20), "STARTED", ButtonState::start},
    {"EnteredSaturdayBackTuesdayMorning", Local(14, 12), Local(17, 10), "ENDED", ButtonState::grab},
    {"EnteredSaturdayBackInTheNextEvent", Local(14, 12), Local(18, 10), "STARTED", ButtonState::grab},
    {"EnteredInTokyoBackAfterItsMidnight", Local(15, 23, 0, 0, engine::TimeSpan::FromHours(9)),
     Local(16, 0, 0, 30, engine::TimeSpan::FromHours(9)), "ENDED", ButtonState::grab},
};

class EventStatusAcrossRestarts : public EventStatus, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(EventStatusAcrossRestarts, TheStoredStatusesDecideTheButton) {
    const RestartCase& c = GetParam();
    // A default date stands for a player who never pressed play, and then the first start is
    // skipped altogether.
    if (c.entered != engine::DateTimeOffset()) Enter(*Start(c.entered));
    RatingWindow* rating = Start(c.reopened);
    EXPECT_EQ(RatingWindow::GetRatingStatus(settings.get()), c.status);
    EXPECT_EQ(rating->GetButtonState(), c.button);
    EXPECT_TRUE(loader.loads.empty()) << "outside the event world nobody is sent anywhere";
}

INSTANTIATE_TEST_SUITE_P(Starts, EventStatusAcrossRestarts, ::testing::ValuesIn(RestartCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventStatus, ALowBestCreatureSaysSoonAndTheEndTimeIsTheLocalEnd) {
    RatingWindow* rating = Start(Local(14, 12));
    Enter(*rating);
    EXPECT_EQ(settings->GetString("EventEndTime"), "2026-03-16 00:00:00");
    // Replaces the player object that the running rating points to. Calling Start next destroys
    // that rating before it can be used again.
    LoadPlayer(GameEnvironment::Dragons);  // a best creature of the new game's level
    EXPECT_EQ(Start(Local(14, 13))->GetButtonState(), ButtonState::soon);
}

// The timer refreshes every second; the log hears of the event and the button's state only when they change.
TEST_F(EventStatus, TheSecondTimerLogsTheStateOnlyWhenItChanges) {
    // Hides the fixture's capture of the same name, so the counts cover this test's lines from
    // here on.
    engine::LogCapture logs;
    Start(Local(14, 12));  // a Saturday: the weekend event runs
    for (int i = 0; i < 10; ++i) {
        // The clock and the scene advance separately: the first moves the date the rating reads,
        // the second makes its timer fire.
        testWorld.clock.Advance(engine::TimeSpan::FromSeconds(1));
        testWorld.AdvanceSeconds(1.0f);
    }
    int states = 0, ranges = 0;
    for (const auto& line : logs.Lines()) {
        states += line.text.rfind("buttons state is:", 0) == 0 ? 1 : 0;
        ranges += line.text == "Current time is within the range from Friday 16:00 to Monday midnight." ? 1 : 0;
    }
    EXPECT_EQ(ranges, 1);

    auto* button = testWorld.scene.CreateGameObject("EventButton")->AddComponent<RatingTableButton>();
    for (ButtonState state : {ButtonState::soon, ButtonState::soon, ButtonState::timer, ButtonState::timer})
        button->RefreshState(state);
    // This pass goes over the whole log again, including lines the first loop has seen. The total
    // of 2 therefore also requires that the first loop found none, as the rating there has no
    // button to refresh.
    for (const auto& line : logs.Lines()) states += line.text.rfind("buttons state is:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(states, 2) << "soon, then timer";
}

TEST_F(EventStatus, AnUnreadableEndTimeCountsAsEndedWhileARewardWaits) {
    // Set before the first Start, which saves it and reads it back. Saturday at noon lies inside
    // an event, so without the waiting reward the button would say start.
    settings->SetString("EventEndTime", "tomorrow");
    RatingWindow::SetRewardGrabbed(settings.get(), false);
    EXPECT_EQ(Start(Local(14, 12))->GetButtonState(), ButtonState::grab);
    EXPECT_TRUE(logs.ContainsSubstring("cannot be read"));
}

TEST_F(EventStatus, GrabPaysCreditsAndResetsBeforeAnyWindowAndOnlyOnce) {
    RatingWindow* rating = Start(Local(14, 12));
    Enter(*rating);
    settings->SetInt("maxLevelOnEvent", 22);  // place 2: 200 crystals
    settings->SetInt("EventIndex", 6);
    // Raised so that the reset to 1 further down is a visible change.
    EventEntry()->MaxGameItemLevelReached = 22;
    const int before = player->HardCurrency();
    rating = Start(Local(17, 10));
    ASSERT_EQ(rating->GetButtonState(), ButtonState::grab);

    rating->ShowRewardWindow();
    EXPECT_EQ(player->HardCurrency(), before + 200);
    // Reads the file and not the object in memory, so a payment still waiting to be saved would
    // fail here.
    EXPECT_EQ(testWorld.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], before + 200)
        << "on disk at once: a game killed now keeps them";
    EXPECT_EQ(EventEntry()->MaxGameItemLevelReached, 1) << "the event world starts again";
    EXPECT_EQ(settings->GetInt("rewardGrabbed"), 1);
    EXPECT_EQ(settings->GetInt("maxLevelOnEvent"), 0);
    EXPECT_EQ(settings->GetInt("EventIndex"), 0) << "the event content goes round";
    // The 99 bots and the player.
    EXPECT_EQ(RatingsJson().size(), 100u);

    // A restart right after (the window was open when the game was killed): nothing more to take.
    rating = Start(Local(17, 10, 5));
    EXPECT_EQ(rating->GetButtonState(), ButtonState::timer);
    // Called directly, past the button, to show that the stored flag stops a second payment even
    // then.
    rating->ShowRewardWindow();
    EXPECT_EQ(player->HardCurrency(), before + 200);
}

TEST_F(EventStatus, SkinsBoughtInTheEventWorldOutliveItsReset) {
    // Kept as a local copy to compare with, since the entry is looked up again after the reset.
    GameEnvironmentOptionsV2 skins{4, {0, 4}, 3, {0, 3}};
    EventEntry()->GameEnvironmentOptions = skins;
    EventEntry()->MaxGameItemLevelReached = 15;
    testWorld.Saves().ResetProgressOnEvent();
    ASSERT_NE(EventEntry(), nullptr);
    EXPECT_EQ(EventEntry()->MaxGameItemLevelReached, 1);
    ASSERT_TRUE(EventEntry()->GameEnvironmentOptions.has_value());
    EXPECT_EQ(*EventEntry()->GameEnvironmentOptions, skins);
}

// ---------------------------------------------------------------- inside the event world

class EventStatusInTheEventWorld : public EventStatus {
protected:
    EventStatusInTheEventWorld() : EventStatus(GameEnvironment::DragonsEvent) {}
};

TEST_F(EventStatusInTheEventWorld, AnEventThatEndedWhileClosedSendsThePlayerHomeAtTheFirstStep) {
    Enter(*Start(Local(14, 12)));
    // Comes after Enter, which has just stored "Dragons" under the same key.
    settings->SetString("LastIsland", "BabyDragons");
    Start(Local(17, 10));
    // No time passes after the second Start, so the request must come from StartTimer itself. The
    // count of one also shows that the first Start, during the event, sent nobody away.
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0], GameEnvironment::Monsters) << "BabyDragons leads back to Monsters";
    EXPECT_EQ(settings->GetInt("NeedShowRewardWindow"), 1);
}

TEST_F(EventStatusInTheEventWorld, TheEventEndsWhileThePlayerIsInsideOneTickLater) {
    Enter(*Start(Local(15, 23, 59, 58)));
    RatingWindow* rating = Start(Local(15, 23, 59, 58));
    // The ticks fall on 23:59:59, 00:00:00 and 00:00:01. The second reaches the end and the third
    // must not ask again; the recording loader leaves the scene running, so a repeated request
    // would show in the count.
    for (int i = 0; i < 3; ++i) {
        testWorld.clock.Advance(engine::TimeSpan::FromSeconds(1));
        testWorld.AdvanceSeconds(1.0f);
    }
    ASSERT_EQ(loader.loads.size(), 1u) << "sent home once, not every second";
    EXPECT_EQ(loader.loads[0], GameEnvironment::Dragons);
    EXPECT_EQ(rating->GetButtonState(), ButtonState::grab);
}

TEST_F(EventStatusInTheEventWorld, TheTableIsWrittenEveryMinute) {
    PutRatings(nlohmann::ordered_json::array().dump());
    RatingWindow* rating = Start(Local(14, 12));
    ASSERT_TRUE(rating->IsTimerStarted());
    // Changes the scores in memory. The text read next is the file as it stands before the timer
    // has written it.
    bots->AddScoresToBots(BigInt(100), false);
    const std::string before = RatingsText();
    testWorld.AdvanceSeconds(30.0f);
    EXPECT_EQ(RatingsText(), before);
    // Brings the total to 61 seconds, just past the minute, after the check at 30 seconds found
    // the file unchanged.
    testWorld.AdvanceSeconds(31.0f);
    EXPECT_NE(RatingsText(), before);
}

}  // namespace
}  // namespace game::eventtest
