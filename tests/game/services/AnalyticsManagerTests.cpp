/*
 * Checks which events the analytics manager sends, with which names and parameters, and that a
 * failing service does not disturb the game. The manager gets its reports in two ways: by direct
 * calls, and by listening to the events of the player state it was initialized with. That player
 * state also decides the world prefix in the level and creature events. Most tests send to a
 * recording sink and compare its list; the failure tests put a sink that cannot deliver in its
 * place and read the log.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FileAnalytics.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/testing/TempFolder.h"
#include "game/core/ConfigsManager.h"
#include "game/core/FolderTextSource.h"
#include "game/economy/PlayerInfoController.h"
#include "tests/game/services/ServicesTestDoubles.h"
#include "game/services/AnalyticsManager.h"

namespace game::testing {
namespace {

using Params = engine::AnalyticsParams;

// A player state of one world, listened to by the analytics manager.
struct AnalyticsRig {
    explicit AnalyticsRig(GameEnvironment world = GameEnvironment::Dragons)
        : player(ShippedConfigs(), clock, random, world) {
        // Done in the body, when the sink and the manager exist too; until this call the manager
        // has no player state to listen to.
        analytics.Initialize(player);
    }

    // The clock and the random source are declared before the player because members are built in
    // this order and the player's constructor takes both. The sink likewise comes before the
    // manager that refers to it.
    engine::FakeClock clock;
    engine::ScriptedRandom random;
    PlayerInfoController player;
    engine::RecordingAnalytics sink;
    AnalyticsManager analytics{sink};
};

// Every report of the catalogue: what the game does, the event name and its
// parameters (world prefixes included).
TEST(AnalyticsCatalogue, EachOperationSendsItsEventWithItsParameters) {
    struct Case {
        const char* name;
        GameEnvironment world;
        // Receives the manager and the player, since some reports are called directly and others
        // follow from something that happens to the player.
        std::function<void(AnalyticsManager&, PlayerInfoController&)> operation;
        // In the order of sending; an empty list means that nothing may be sent.
        std::vector<engine::RecordingAnalytics::Entry> expected;
    };
    using W = GameEnvironment;
    // The prefix shows the world: mm_ for Monsters, bd_ for the baby dragons, na_ for the event
    // world and md_ for the dragons, while the crystal events carry none. Raising the best
    // creature to 9 sends its own event first, and the level-up after it then reports 9; without
    // that step it reports 0. The spending cases add their 50 crystals with an empty source, so
    // that only the spending could be reported.
    const std::vector<Case> cases = {
        {"a displayed rewarded video", W::Dragons,
         [](auto& a, auto&) { a.SendAdView("rewarded", "lucky_spin", 3, 12); },
         {{"ad_view", Params{{"af_level", "12"}, {"counter", "3"}, {"item_received", "lucky_spin"}, {"ad_type", "rewarded"}}}}},
        {"a level-up in the Monsters world", W::Monsters,
         [](auto&, auto& p) { p.UpdateMaxGameItemLevelReached(9); p.OnLevelUp.Raise(7); },
         {{"mm_max_item_level_achieved_9", {}}, {"mm_level_7", Params{{"af_level", "7"}, {"max_item_level", "9"}}}}},
        {"a level-up in the event world", W::DragonsEvent, [](auto&, auto& p) { p.OnLevelUp.Raise(7); },
         {{"na_level_7", Params{{"af_level", "7"}, {"max_item_level", "0"}}}}},
        {"a new best creature among the baby dragons", W::BabyDragons,
         [](auto&, auto& p) { p.OnMaxGameItemLevelReachedChanged.Raise(5); }, {{"bd_max_item_level_achieved_5", {}}}},
        {"a new best creature among the dragons", W::Dragons,
         [](auto&, auto& p) { p.OnMaxGameItemLevelReachedChanged.Raise(11); }, {{"md_max_item_level_achieved_11", {}}}},
        {"hard currency received with a source", W::Dragons, [](auto&, auto& p) { p.AddHardCurrency(5, "level_up"); },
         {{"hard_recieved_level_up", {}}}},
        {"hard currency received without a source", W::Dragons, [](auto&, auto& p) { p.AddHardCurrency(5, ""); }, {}},
        {"hard currency spent with a source", W::Monsters,
         [](auto&, auto& p) { p.AddHardCurrency(50, ""); p.TryRemoveHardCurrency(20, "time_warp_1"); },
         {{"hard_spend_time_warp_1", {}}}},
        {"hard currency spent without a source", W::Monsters,
         [](auto&, auto& p) { p.AddHardCurrency(50, ""); p.TryRemoveHardCurrency(20, ""); }, {}},
        {"the tutorial's fourth reported step", W::Dragons,
         [](auto& a, auto&) { a.SendTutorialStepCompleted(TutorialSteps::ShopWindowClose); },
         {{"tutorial_step_complete_4", {}}}},
        {"the other reported steps", W::Dragons,
         [](auto& a, auto&) {
             // These three steps report as 1, 2 and 3 and ShopWindowClose as 4. The number comes
             // from the manager's own choice of steps, and a step outside it, such as
             // SpeedBoostOpen1, sends nothing.
             a.SendTutorialStepCompleted(TutorialSteps::CloseNewGameItemMergedWindow2);
             a.SendTutorialStepCompleted(TutorialSteps::SpeedBoostClose1);
             a.SendTutorialStepCompleted(TutorialSteps::UfoWindowFreeButtonTap1);
         },
         {{"tutorial_step_complete_1", {}}, {"tutorial_step_complete_2", {}}, {"tutorial_step_complete_3", {}}}},
        {"a step that is not reported", W::Dragons,
         [](auto& a, auto&) { a.SendTutorialStepCompleted(TutorialSteps::SpeedBoostOpen1); }, {}},
        {"the whole tutorial", W::Dragons, [](auto& a, auto&) { a.SendTutorialFullCompletion(); },
         {{"af_tutorial_completion", {}}}},
        {"the flying-bonus window", W::Dragons,
         [](auto& a, auto&) {
             a.SendUfoWindowOpened("IncomeBoost");
             a.SendUfoRewardClaimed("IncomeBoost", "ads");
         },
         {{"ufo_window_opened_IncomeBoost", {}}, {"ufo_reward_claimed_IncomeBoost_ads", {}}}},
        {"cross-promotion", W::Dragons,
         [](auto& a, auto&) {
             a.SendCrossPromoWindowOpened();
             a.SendCrossPromoClicked("quibbet");
         },
         {{"cross_promo_window_opened", {}}, {"cross_promo_clicked_quibbet", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps events and player levels of one case out of the next.
        AnalyticsRig rig(c.world);
        c.operation(rig.analytics, rig.player);
        // Stops here if the counts differ, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(rig.sink.events.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(rig.sink.events[i].name, c.expected[i].name);
            EXPECT_EQ(rig.sink.events[i].params, c.expected[i].params);
        }
    }
}

TEST(AnalyticsInitialize, ASecondPlayerStateTakesOverTheSubscriptions) {
    AnalyticsRig rig(GameEnvironment::Dragons);
    engine::FakeClock clock;
    engine::ScriptedRandom random;
    PlayerInfoController next(ShippedConfigs(), clock, random, GameEnvironment::Monsters);
    rig.analytics.Initialize(next);

    // The first player state still raises its events, but the manager must no longer hear them: of
    // the three, only level 4 in the Monsters world arrives.
    rig.player.OnLevelUp.Raise(3);
    rig.player.OnHardCurrencySpent.Raise(1, "speed_boost");
    next.OnLevelUp.Raise(4);
    EXPECT_EQ(rig.sink.Names(), std::vector<std::string>{"mm_level_4"});
}

// The scene of a player state ends: only that one is let go; a newer one keeps reporting.
TEST(AnalyticsInitialize, ForgettingAPlayerStateStopsItsReportsAndKeepsANewerOne) {
    AnalyticsRig rig(GameEnvironment::Dragons);
    rig.analytics.ForgetPlayerInfo(rig.player);
    EXPECT_FALSE(rig.analytics.IsInitialized());
    rig.player.OnLevelUp.Raise(3);
    // A direct call still reports after the player state is gone. With no world known it takes the
    // na_ prefix, not the md_ of the dragons it listened to before.
    rig.analytics.SendNewMaxGameItemLevelAchieved(5);
    EXPECT_EQ(rig.sink.Names(), std::vector<std::string>{"na_max_item_level_achieved_5"});

    engine::FakeClock clock;
    engine::ScriptedRandom random;
    PlayerInfoController next(ShippedConfigs(), clock, random, GameEnvironment::Monsters);
    rig.analytics.Initialize(next);
    // Forgetting names the player state it means. The old one is no longer the current one here,
    // so the call changes nothing, and a scene may end after its successor has started.
    rig.analytics.ForgetPlayerInfo(rig.player);
    next.OnLevelUp.Raise(4);
    EXPECT_TRUE(rig.analytics.IsInitialized());
    EXPECT_EQ(rig.sink.Names().back(), "mm_level_4");
}

TEST(AnalyticsFailures, AnUnwritableFileIsLoggedOnceAndTheGameGoesOn) {
    engine::testing::TempFolder temp;
    const auto folder = temp.Path();
    std::filesystem::create_directories(folder / "analytics.jsonl");  // a folder where the file should be
    engine::FakeClock clock;
    engine::FileAnalytics file(folder / "analytics.jsonl", clock);
    AnalyticsManager analytics(file);
    engine::LogCapture logs;
    // Both sends meet the same unwritable path, but only the first is logged, so a lasting failure
    // does not fill the log.
    analytics.SendTutorialFullCompletion();
    analytics.SendCrossPromoWindowOpened();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
}

// A service that fails while sending: the failure stays inside the manager.
class ThrowingAnalytics final : public engine::IAnalytics {
public:
    // The text of this exception comes back at the end of the logged message, which is how the
    // test knows that the cause was kept.
    void TrackEvent(std::string_view, const engine::AnalyticsParams&) override { throw std::runtime_error("offline"); }
};

TEST(AnalyticsFailures, AFailingServiceIsLoggedAndNeverReachesTheCaller) {
    ThrowingAnalytics failing;
    AnalyticsManager analytics(failing);
    engine::LogCapture logs;
    // Two things are needed: the exception stays inside the call, and the log names it, so the
    // failure is not lost without a trace.
    EXPECT_NO_THROW(analytics.SendAdView("rewarded", "game_item", 1, 2));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Exception has occured while trying to send analytics info. Isolated and continue "
                              "processing without it. Exception: offline"));
}

}  // namespace
}  // namespace game::testing
