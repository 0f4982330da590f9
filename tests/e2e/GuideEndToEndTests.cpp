#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/IAnalytics.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Image.h"
#include "game/tutorial/TalkingPersonHandler.h"
#include "game/tutorial/TutorialCursor.h"
#include "game/tutorial/TutorialDarkPanelHandler.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/ui/MainScreenButton.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

using engine::testing::PointerDriver;

class RecordingAnalytics final : public engine::IAnalytics {
public:
    void TrackEvent(std::string_view eventName, const engine::AnalyticsParams&) override {
        events.emplace_back(eventName);
    }
    std::vector<std::string> events;
};

// A player who has been through the board's eighteen steps, on the real
// composition root, by pointer input alone: each step's panel is tapped
// through its hole, each line of the character by tapping its bubble. Steps
// whose window this build does not have are skipped by the guide itself.
class GuideEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        game.analytics = &analytics;
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        allSteps = game.Main().Tutorial().GetCompletelyFinishedTutorialList();
        game.Quit();
        FinishUpTo(18);
        // Far enough for every requirement of the later steps: level 3, ten
        // crystals, a best creature of level 10, money for the exchange.
        game.EditSave([&](nlohmann::ordered_json& save) {
            save["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"] = 10;
            for (auto& player : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"]) {
                player["Level"] = 3;
                player["MaxGameItemLevelReached"] = 10;
                player["Money"] = "100M";
            }
        });
    }

    // The save's list holds orders 1 .. order.
    void FinishUpTo(int order) {
        nlohmann::ordered_json finished = allSteps;
        finished.erase(finished.begin() + order, finished.end());
        game.EditSave([&](nlohmann::ordered_json& save) { save["TutorialV2StepsList"] = finished; });
    }
    void Start() { ASSERT_TRUE(game.LaunchAndSettle()); }
    TutorialManager& Tutorial() const { return game.Main().Tutorial(); }
    TutorialSteps Running() const { return game.RunningTutorialStep(); }
    TalkingPersonHandler* Bubble() const { return game.Active().FindObjectOfType<TalkingPersonHandler>(true); }
    TutorialDarkPanelHandler* Panel() const { return game.Active().FindObjectOfType<TutorialDarkPanelHandler>(true); }

    // Does what the screen asks: reads the line, else taps through the hole (also when the
    // line is about what the hole frames).
    bool Answer() {
        if (TalkingPersonHandler* bubble = Bubble(); bubble && bubble->IsOpen() && bubble->TapAnywhereCloses()) {
            game.Pointer().Tap({540.0f, 1200.0f});
        } else if (TutorialDarkPanelHandler* panel = Panel(); panel && panel->IsShown()) {
            const auto hole = PointerDriver::ScreenCenterOf(*panel->Center->GetGameObject());
            if (!hole) return false;
            game.Pointer().Tap(*hole);
        } else {
            return false;
        }
        game.Step(30);
        return true;
    }
    long Count(const std::string& event) const {
        return std::count(analytics.events.begin(), analytics.events.end(), event);
    }

    engine::LogCapture log;
    nlohmann::ordered_json allSteps;
    RecordingAnalytics analytics;
    StartupTestGame game;
};

TEST_F(GuideEndToEnd, ThePlayerTapsThroughToTheEndResumingAtEveryStepAfterARestart) {
    Start();
    std::vector<TutorialSteps> resumedAt;
    for (int guard = 0; guard < 60 && Running() != TutorialSteps::Unknown; ++guard) {
        const TutorialSteps step = Running();
        if (std::find(resumedAt.begin(), resumedAt.end(), step) == resumedAt.end()) {
            // Leaving at this step: the next start is at it again.
            resumedAt.push_back(step);
            game.Quit();
            Start();
            if (step == TutorialSteps::SpeedBoostClose1) {
                // The restart closed the window this step waits to see closed: done at once.
                ASSERT_TRUE(Tutorial().IsStepFinished(step));
                continue;
            }
            ASSERT_EQ(Running(), step) << "resumed at " << TutorialStepName(step);
        }
        ASSERT_TRUE(Answer()) << "nothing on screen to answer at " << TutorialStepName(step);
    }
    EXPECT_TRUE(Tutorial().AllTutorialsFinished());
    EXPECT_EQ(Tutorial().TutorialStepsFinishedList().size(), 34u);
    EXPECT_EQ(Count("af_tutorial_completion"), 1);
    const auto shown = [&](TutorialSteps step) {
        return std::find(resumedAt.begin(), resumedAt.end(), step) != resumedAt.end();
    };
    EXPECT_TRUE(shown(TutorialSteps::RankingAppear1)) << "the tournament is in every build";
    EXPECT_TRUE(shown(TutorialSteps::TalkingPerson8));
    // Every step passed over without being shown said why.
    for (const auto& [order, step] : Tutorial().TutorialStepsOrder) {
        if (order <= 18 || shown(step)) continue;
        EXPECT_TRUE(log.ContainsSubstring("Tutorial step " + TutorialStepName(step) + " has no"))
            << TutorialStepName(step);
    }

    game.Quit();
    Start();
    EXPECT_TRUE(Tutorial().AllTutorialsFinished()) << "the end is saved";
    EXPECT_EQ(Count("af_tutorial_completion"), 1) << "a finished guide reports nothing at loading";
}

// The focus on each kind of target, as a player sees it on the real main
// scene, the hand at its most opaque: a main-screen button (the tournament's,
// once the best creature is good enough), a window's button (the speed
// boost's crystal button), a shop tab (the upgrades') and the flying bonus on
// its first appearance.
struct FocusShot {
    const char* name;
    int finishedUpTo;
    TutorialSteps step;
    const char* fileName;
    // Frames to let the target come into view (the flying bonus flies in).
    int settleFrames = 0;
};

void PrintTo(const FocusShot& shot, std::ostream* out) { *out << shot.name; }

class GuideFocusScreenshot : public GuideEndToEnd, public ::testing::WithParamInterface<FocusShot> {};

TEST_P(GuideFocusScreenshot, IsWrittenWithTheHandOnItsTarget) {
    const FocusShot& shot = GetParam();
    FinishUpTo(shot.finishedUpTo);
    Start();
    ASSERT_EQ(Running(), shot.step);
    ASSERT_TRUE(Panel()->IsShown());
    game.Step(shot.settleFrames);
    for (int frame = 0; frame < 120 && Tutorial().SwipeCursor->Alpha() < 0.95f; ++frame) game.Step();
    EXPECT_TRUE(TutorialCursor::IsVisible(*Tutorial().SwipeCursor));
    auto backend = engine::SdlRenderBackend::Headless({1080, 1920});
    ASSERT_TRUE(backend);
    engine::SdlTextRasterizer text;
    engine::SceneRenderer renderer(backend.get(), &text);
    renderer.Render(game.Active());
    backend->Present();
    const auto folder = std::filesystem::path(GAME_SHIPPED_DIR).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(backend->SaveScreenshot((folder / shot.fileName).string()));
}

const FocusShot FocusShots[] = {
    {"MainScreenButton", 23, TutorialSteps::RankingAppear1, "tutorial_focus_main_screen_button.png"},
    {"WindowButton", 19, TutorialSteps::SpeedBoostBuy1, "tutorial_focus_window_button.png"},
    {"ShopTab", 30, TutorialSteps::OpenShopWindowOthersTab, "tutorial_focus_shop_tab.png"},
    {"FlyingBonus", 21, TutorialSteps::TalkingPersonUfoAppear1, "tutorial_focus_flying_bonus.png", 150},
};

INSTANTIATE_TEST_SUITE_P(Each, GuideFocusScreenshot, ::testing::ValuesIn(FocusShots),
                         [](const ::testing::TestParamInfo<FocusShot>& info) { return std::string(info.param.name); });

// A new player sees the buy button and not the guide's later buttons: each
// shows from its best creature level, at the latest when the guide frames it,
// and appears during play as soon as a merge reaches that level.
class GuideButtonLevels : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void StartWithBest(int level) {
        game.EditSave([level](nlohmann::ordered_json& save) {
            for (auto& player : save["GlobalPlayerInfoSaveEntryDto"]["PlayerInfoSaveEntrysList"])
                player["MaxGameItemLevelReached"] = level;
        });
        ASSERT_TRUE(game.LaunchAndSettle());
    }
    bool Shown(MainScreenButton id) const {
        auto* buttons = game.Active().FindObjectOfType<MainScreenButtons>();
        return buttons && buttons->Object(id)->ActiveInHierarchy();
    }
    StartupTestGame game;
};

TEST_F(GuideButtonLevels, EachGuideButtonShowsFromItsLevelAndNotBefore) {
    struct Case {
        MainScreenButton button;
        int level;
        const char* name;
    };
    ASSERT_TRUE(game.LaunchAndSettle());
    ASSERT_EQ(game.Main().PlayerInfo().MaxGameItemLevelReached(), 1);
    game.Quit();
    for (const Case& c : {Case{MainScreenButton::SpeedBoost, 3, "speed boost"}, Case{MainScreenButton::Shop, 5, "shop"},
                          Case{MainScreenButton::Tournament, 7, "tournament"}}) {
        SCOPED_TRACE(c.name);
        StartWithBest(c.level - 1);
        EXPECT_FALSE(Shown(c.button)) << "one level short";
        game.Main().PlayerInfo().UpdateMaxGameItemLevelReached(c.level);
        game.Step();
        EXPECT_TRUE(Shown(c.button)) << "shown as the level is reached";
        game.Quit();
        StartWithBest(c.level);
        EXPECT_TRUE(Shown(c.button)) << "shown at the next start";
        game.Quit();
    }
    StartWithBest(1);
    EXPECT_TRUE(Shown(MainScreenButton::Tier2Exchange)) << "the display's token pill always shows";
}

}  // namespace
}  // namespace game::startuptest
