/*
 * Runs the event's button and windows inside the main scene, driven by real taps and a test clock.
 * The fixture joins the parts with callbacks: a tap on the main screen's event button goes to the
 * rating button, which opens either the information or the reward through the rating component.
 * The tests set a local time, start the rating's timer, step the scene, and then read the button's
 * state, the windows' texts and the settings. The last test walks through the button's states and
 * the windows and takes a picture of each.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/competitions/BotsNamesAndScoreFiles.h"
#include "game/competitions/EventInfoWindow.h"
#include "game/competitions/EventRatingResult.h"
#include "game/competitions/RatingItem.h"
#include "game/competitions/RatingListWindow.h"
#include "game/competitions/RatingTableButton.h"
#include "game/competitions/RatingWindow.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/competitions/EventTestWorld.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::eventtest {
namespace {

using ButtonState = RatingTableButton::ButtonState;

// The main scene with the event's button, its three windows and the rating over the test folder,
// as the event's wiring builds them.
class EventWindows : public uitest::MainSceneTest {
protected:
    void SetUp() override {
        // A best creature of 12 is high enough for the event to be offered; a new game's level
        // would leave the button on "soon".
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 12; });
        engine::GameObject& popups = *main.Main->GetViews().PopupWindowsParent;
        info = EventInfoWindow::Build(popups, theme);
        info->ConstructWindow(audio, main.Main);
        result = EventRatingResult::Build(popups, theme);
        result->ConstructWindow(audio, main.Main);
        list = RatingListWindow::Build(popups, theme);
        list->ConstructWindow(audio, main.Main);
        // The bots come before the list and the rating because both are handed them below. They
        // keep working on the fixture's settings, files and random source, which must outlive
        // them.
        bots = std::make_unique<BotsNamesAndScoreFiles>(
            BotsNamesAndScoreFiles::Collaborators{&settings, &seeded, &shipped, &files, folder.Path()});
        list->Construct(*bots, &seeded);
        MainScreenButtons& buttons = *main.Buttons;
        button = RatingTableButton::Build(*buttons.Object(MainScreenButton::Event), buttons.EventButton(), theme);
        rating = scene->CreateGameObject("RatingWindow")->AddComponent<RatingWindow>();
        RatingWindow::Collaborators c;
        c.Settings = &settings;
        c.Clock = &clock;
        c.Random = &seeded;
        c.PlayerInfo = &player;
        c.Saves = saves.get();
        c.Loader = &loader;
        c.Bots = bots.get();
        c.Terms = &terms;
        rating->Construct(c, {button, info, result, list, nullptr, nullptr});
        // The callbacks capture the fixture and read its pointers when they run, so the
        // information window can ask the rating whether an event may start without knowing its
        // type.
        info->Construct(
            &loader, &settings, [this] { return rating->CanStartEvent(); }, [this] { return rating->IsStarted(); });
        button->Construct([this] { rating->ShowRewardWindow(); }, [this] { info->OpenWindow(); });
        buttons.Attach(MainScreenButton::Event, [this] { button->OnButtonClicked(); });
    }

    // Sets the zone as well as the instant. With the instant alone, the device's local time, which
    // decides the phase, would stay in the previous zone.
    void At(const engine::DateTimeOffset& local) {
        clock.SetLocalOffset(local.Offset());
        clock.SetUtcNow(local);
    }
    engine::GameObject* EventButtonObject() const { return main.Buttons->Object(MainScreenButton::Event); }

    // The asserts here return from this helper and not from the calling test, so a failed picture
    // is recorded and the later ones are still taken.
    void Expect(const std::string& name) {
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 1080);
        EXPECT_EQ(image->height, 1920);
        // A blank or nearly flat frame has few colours, so this threshold catches a picture in
        // which little was drawn.
        EXPECT_GT(DistinctColours(*image), 600u);
    }

    // Built from the folder of the base fixture, which already exists when this member is
    // initialised.
    engine::Paths shipped{folder.Path(), GAME_SHIPPED_DIR};
    RecordingWorldLoader loader;
    std::unique_ptr<BotsNamesAndScoreFiles> bots;
    EventInfoWindow* info = nullptr;
    EventRatingResult* result = nullptr;
    RatingListWindow* list = nullptr;
    RatingTableButton* button = nullptr;
    RatingWindow* rating = nullptr;
};

TEST_F(EventWindows, TheButtonOpensTheInformationWhosePlayButtonGoesToTheEventWorld) {
    At(Local(14, 12));
    rating->StartTimer();
    Step(0.1f);
    ASSERT_EQ(button->State(), ButtonState::start);
    EXPECT_TRUE(button->PingShown());
    // Saturday 12:00 to Monday 00:00 is 36 hours. The button shows this in the short form and the
    // window below in the long one.
    EXPECT_EQ(main.Buttons->EventButton().TimerText->GetText(), "01d 12h");
    ASSERT_TRUE(TapObject(EventButtonObject()));
    Step(0.3f);
    ASSERT_TRUE(info->IsOpened());
    EXPECT_FALSE(button->PingShown()) << "tapped: the ping goes";
    EXPECT_EQ(info->TimerTextShown(), "1d 12:00:00");
    EXPECT_TRUE(info->playButton->IsInteractable());
    ASSERT_TRUE(TapObject(info->playButton->GetGameObject()));
    // The loader records the request and changes nothing, so the scene stays alive and the
    // settings written by the same tap can be read afterwards.
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0], GameEnvironment::DragonsEvent);
    EXPECT_EQ(settings.GetString("LastIsland"), "Dragons");
    EXPECT_EQ(settings.GetString("EventEndTime"), "2026-03-16 00:00:00");
    EXPECT_EQ(settings.GetInt("rewardGrabbed"), 0);
}

TEST_F(EventWindows, BetweenEventsThePlayButtonWaits) {
    At(Local(13, 10));
    rating->StartTimer();
    ASSERT_EQ(button->State(), ButtonState::timer);
    info->OpenWindow();
    EXPECT_FALSE(info->playButton->IsInteractable());
    // The window has two countdown captions and shows the one that fits the phase. On Friday at
    // 10:00 that is the time to the 16:00 start, 6 hours.
    EXPECT_TRUE(info->timeLeftToStart->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(info->timeLeftToEnd->GetGameObject()->ActiveSelf());
    EXPECT_EQ(info->TimerTextShown(), " 06:00:00");
}

TEST_F(EventWindows, GrabShowsTheSettledResultAndClosingPaysNothingMore) {
    At(Local(14, 12));
    // Stores by hand what entering the weekend event leaves behind: its end time, an unclaimed
    // reward and the best level reached. Level 25 means place 1 and so 300 crystals.
    settings.SetString("EventEndTime", "2026-03-16 00:00:00");
    RatingWindow::SetRewardGrabbed(&settings, false);
    settings.SetInt("maxLevelOnEvent", 25);
    At(Local(16, 9));
    rating->StartTimer();
    Step(0.1f);
    ASSERT_EQ(button->State(), ButtonState::grab);
    // Read just before the tap, because the tap itself pays the reward. Closing the window must
    // then leave the sum alone.
    const int before = player.HardCurrency();
    ASSERT_TRUE(TapObject(EventButtonObject()));
    Step(0.3f);
    ASSERT_TRUE(result->IsOpened());
    EXPECT_EQ(result->rankText->GetText(), "1");
    EXPECT_EQ(result->rewardText->GetText(), "300");
    EXPECT_EQ(player.HardCurrency(), before + 300);
    result->CloseWindow();
    EXPECT_EQ(player.HardCurrency(), before + 300) << "closing only plays the crystals' flight";
}

// ---------------------------------------------------------------- screenshots

TEST_F(EventWindows, Screenshots) {
    player.AddHardCurrency(137, "test");
    // A table in full swing: the bots' stars spread out, the player 23rd.
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    // Init has to run first, since the loop below takes its names from the bots' selection.
    bots->Init();
    for (int i = 0; i < 99; ++i)
        table.push_back({{"avatarIndex", i % 24},
                         {"name", bots->SelectedNames()[static_cast<std::size_t>(i)]},
                         {"sstringScore", BigInt(std::to_string(250000 - i * 2300)).ToString()},
                         {"botId", i}});
    // The player's 199,500 falls between the bot at index 21 with 201,700 and the one at index 22
    // with 199,400, which makes 23rd place. The row is added last, so the place has to come from
    // the score and not from the order in the file.
    table.push_back({{"avatarIndex", 0}, {"name", "YOU"}, {"sstringScore", "199,500"}, {"botId", -1}});
    // A file stream does not create missing directories, so the folder is made first. The unnamed
    // stream closes at the end of its statement, which leaves the whole table on disk before a
    // window reads it.
    std::filesystem::create_directories(folder.Path() / "Ratings");
    std::ofstream(folder.Path() / "Ratings" / "Ratings.bin", std::ios::binary | std::ios::trunc) << table.dump(2);
    // The button between events, during one, once a result waits, and "soon".
    At(Local(13, 10));
    rating->StartTimer();
    Step(0.5f);
    Expect("event_button_timer.png");
    At(Local(14, 12));
    // Slightly more than a second, so that the rating's one second timer fires and notices that
    // the clock has moved.
    Step(1.1f);
    ASSERT_EQ(button->State(), ButtonState::start);
    Expect("event_button_start.png");

    info->OpenWindow();
    Step(0.5f);
    Expect("event_info.png");
    info->CloseWindow();

    list->OpenWindow();
    Step(0.5f);
    Expect("event_rating.png");
    list->CloseWindow();

    settings.SetString("EventEndTime", "2026-03-16 00:00:00");
    RatingWindow::SetRewardGrabbed(&settings, false);
    // Level 19 draws a place from 4 to 10, and each of those pays 50 crystals.
    settings.SetInt("maxLevelOnEvent", 19);
    At(Local(16, 9));
    Step(1.1f);
    ASSERT_EQ(button->State(), ButtonState::grab);
    Expect("event_button_grab.png");
    rating->ShowRewardWindow();
    Step(0.6f);
    Expect("event_result.png");
    result->CloseWindow();

    // This state is set on the button directly, because the fixture's player is past the level at
    // which the rating would choose it.
    button->RefreshState(ButtonState::soon);
    button->SetTimer("", false, false);
    Step(0.5f);
    Expect("event_button_soon.png");
}

}  // namespace
}  // namespace game::eventtest
