/*
 * Checks small parts of the main screen: the tournament rank, the new-map badge, a rule that shows
 * an object from a given best level on, and two looping animations. The badge tests run a second
 * canvas handler over views made by hand, so a change to the player or the fake tournament has to
 * pass through that handler before the views are read. The level rule is polled until the load is
 * reported and then follows level changes. The animation tests step a bare scene at 60 frames a
 * second, so their expected values follow from the time run so far.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/UiLayout.h"
#include "game/ui/ImageAlphaAnimation.h"
#include "game/ui/ITournamentPlace.h"
#include "game/ui/LeftRightBobbingAnimation.h"
#include "game/ui/MainScreenTimersHandler.h"
#include "game/ui/ShowOrHideBasedOnMaxGameItemLevel.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

class FakeTournament final : public ITournamentPlace {
public:
    bool IsTournamentInitialized() const override { return Initialized; }
    int GetPlayerPlace() const override { return Place; }
    bool Initialized = false;
    int Place = 0;
};

// A second handler over views of its own: the tournament place and the map badge.
class MainScreenBadges : public uitest::MainScreenTest {
protected:
    explicit MainScreenBadges(GameEnvironment world = GameEnvironment::Dragons) : MainScreenTest(std::nullopt, world) {
        engine::GameObject* root = scene.CreateGameObject<engine::RectTransform>("Badges");
        views.TournamentRankText = UiLayout::Stretched(*root, "Rank")->AddComponent<engine::Text>();
        views.NewMapBadge = UiLayout::Stretched(*root, "NewMap");
        // Starts hidden, so a test that finds the badge active knows that the handler switched it
        // on.
        views.NewMapBadge->SetActive(false);
        timers = root->AddComponent<MainScreenTimersHandler>();
        handler = root->AddComponent<MainUiCanvasHandler>();
        handler->Construct(player, timers);
        // The views and the tournament's place come after the screen is built, as a later feature hands them in.
        handler->SetViews(views);
        handler->SetTournamentPlace(&tournament);
    }
    FakeTournament tournament;
    MainUiCanvasHandler::Views views;
    MainScreenTimersHandler* timers = nullptr;
    MainUiCanvasHandler* handler = nullptr;
};

// The place is polled, so a new value shows up with a delay. Place 0 reads 9999 soon after the
// tournament is ready; the change to 7 is still unseen 10 s later and is seen after 16 s, past the
// 15 s interval.
TEST_F(MainScreenBadges, TheTournamentPlaceRefreshesEveryFifteenSecondsAndZeroReads9999) {
    LoadPlayer();
    Seconds(2.0f);
    EXPECT_EQ(views.TournamentRankText->GetText(), "") << "not before the tournament is ready";
    tournament.Initialized = true;
    Seconds(1.1f);
    EXPECT_EQ(views.TournamentRankText->GetText(), "9999");
    tournament.Place = 7;
    Seconds(10.0f);
    EXPECT_EQ(views.TournamentRankText->GetText(), "9999") << "refreshed at most every 15 s";
    Seconds(6.0f);
    EXPECT_EQ(views.TournamentRankText->GetText(), "7");
}

// 29 and 30 pin the exact threshold. No frame runs between the update and the check, so the badge
// has to change during the player's own call.
TEST_F(MainScreenBadges, BestLevelThirtyShowsTheNewMapBadgeInDragons) {
    LoadPlayer();
    player.UpdateMaxGameItemLevelReached(29);
    EXPECT_FALSE(views.NewMapBadge->ActiveSelf());
    player.UpdateMaxGameItemLevelReached(30);
    EXPECT_TRUE(views.NewMapBadge->ActiveSelf());
}

// GoogleTest builds a fixture without arguments, so the other world is picked by a subclass.
class EventWorldBadges : public MainScreenBadges {
protected:
    EventWorldBadges() : MainScreenBadges(GameEnvironment::DragonsEvent) {}
};

TEST_F(EventWorldBadges, BestLevelThirtyInTheEventWorldShowsNoNewMapBadge) {
    LoadPlayer();
    player.UpdateMaxGameItemLevelReached(30);
    EXPECT_FALSE(views.NewMapBadge->ActiveSelf());
}

using LevelSwitch = uitest::MainScreenTest;

TEST_F(LevelSwitch, ALevelSwitchWaitsForTheLoadAndFollowsTheBestLevelAndTheTutorial) {
    bool loaded = false;
    engine::GameObject* holder = scene.CreateGameObject<engine::RectTransform>("Holder");
    // The target is a child of the object that carries the rule, so hiding it leaves the rule's
    // own object active.
    engine::GameObject* target = UiLayout::Stretched(*holder, "ShopButton");
    auto* rule = holder->AddComponent<ShowOrHideBasedOnMaxGameItemLevel>();
    rule->VisibleAfterReachingLevel = 5;
    rule->OnlyAfterTutorialFinished = true;
    rule->Construct(player, &tutorial, [&loaded] { return loaded; }, *target);
    LoadPlayer();
    Frames(3);
    EXPECT_TRUE(target->ActiveSelf()) << "untouched until the game is loaded";
    // The load flag is a plain bool that raises no event, so a frame has to pass before the rule
    // acts on it. The level changes below take effect without a frame.
    loaded = true;
    Frames(1);
    EXPECT_FALSE(target->ActiveSelf());
    player.UpdateMaxGameItemLevelReached(5);
    EXPECT_TRUE(target->ActiveSelf());
    tutorial.Finished = false;
    // Level 6 is past the required 5, so the tutorial condition alone can hide the target here.
    player.UpdateMaxGameItemLevelReached(6);
    EXPECT_FALSE(target->ActiveSelf()) << "the tutorial is still running";
}

TEST(SmallAnimations, AnImageFadesOutPausesAndFadesBackInForever) {
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject<engine::RectTransform>("Hint");
    auto* image = object->AddComponent<engine::Image>();
    object->AddComponent<ImageAlphaAnimation>();
    const auto run = [&scene](float seconds) {
        // Adding 0.5 rounds to the nearest frame before the cast cuts the fraction: 0.45 s runs 27
        // frames. The checks below fall at 1.5, 2.5, 2.95 and 4.5 s in total.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.Tick(1.0f / 60.0f);
    };
    run(1.5f);
    EXPECT_NEAR(image->Alpha(), 0.0f, 1e-3f) << "faded out, pausing";
    run(1.0f);
    EXPECT_GT(image->Alpha(), 0.2f) << "coming back";
    EXPECT_LT(image->Alpha(), 0.8f);
    run(0.45f);
    EXPECT_NEAR(image->Alpha(), 1.0f, 0.05f) << "back in";
    run(1.55f);
    EXPECT_NEAR(image->Alpha(), 0.0f, 1e-3f) << "and round again";

    // Capturing has to begin before the component is added, or an error logged at once would be
    // missed.
    engine::LogCapture logs;
    scene.CreateGameObject("NoImage")->AddComponent<ImageAlphaAnimation>();
    run(0.1f);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Не установлен компонент Image."));
}

TEST(SmallAnimations, ABobbingButtonSwellsAndTiltsThenComesBack) {
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject<engine::RectTransform>("Button");
    object->AddComponent<LeftRightBobbingAnimation>();
    const auto run = [&scene](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.Tick(1.0f / 60.0f);
    };
    // The swell peaks at about 0.175 s and is gone at 0.35 s, when the tilt is at its largest; by
    // 0.7 s the tilt has run back.
    run(0.175f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.1f, 0.01f);
    run(0.175f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(object->GetTransform().LocalRotation(), 10.0f, 0.5f);
    run(0.35f);
    EXPECT_LT(object->GetTransform().LocalRotation(), 2.0f) << "and back: ping-pong";
}

}  // namespace
}  // namespace game
