/*
 * Checks the cross-promotion window: how it opens from the side menu, what it reports, and which
 * addresses it hands on to be opened. The fixture adds the window to the finished main screen and
 * registers it as a side-menu entry, so a tap on that entry leads to it. Results are read from the
 * fake opener and the recorder, so no browser or analytics service takes part.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/RecordingAnalytics.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/CrossPromoAttentionHandler.h"
#include "game/ui/CrossPromoWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game::uitest {
namespace {

using engine::LogLevel;

// Order matters: a Go button opens the page at its own index. The last address uses plain http,
// which is accepted as well as https.
const std::array<std::string, 3> Pages{"https://store.example/reef", "https://store.example/rockets",
                                       "http://store.example/castle"};

class CrossPromoWindow : public MainScreenTest {
protected:
    CrossPromoWindow() {
        // The batch lasts to the end of the constructor, so the window has its collaborators and
        // its menu entry before the batch closes.
        engine::Scene::ActivationBatch batch(scene);
        window = CrossPromoWindowHandler::Build(*screen.Popups, theme);
        window->ConstructWindow(&audio, screen.Main);
        window->Construct(player, &analytics, &urls, Pages);
        screen.SideMenu->SetEntryWindow(SideMenuWindowHandler::Entry::CrossPromo, window);
    }

    engine::RecordingAnalytics recorder;
    // Declared after the recorder because it is built from it, and members are initialised in
    // declaration order.
    AnalyticsManager analytics{recorder};
    CrossPromoWindowHandler* window = nullptr;
};

TEST_F(CrossPromoWindow, OpensFromTheSideMenuTakesTheBadgeOffAndReportsIt) {
    LoadPlayer();
    Frames(2);
    engine::GameObject* badge = screen.SideMenu->EntryBadge(SideMenuWindowHandler::Entry::CrossPromo);
    ASSERT_TRUE(badge->ActiveSelf());
    screen.SideMenu->OpenWindow();
    // Gives the menu time to slide in, so that the tap below finds the entry in place.
    Frames(30);
    ASSERT_TRUE(Tap(screen.SideMenu->EntryObject(SideMenuWindowHandler::Entry::CrossPromo)));
    Frames(30);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_TRUE(player.OpenedCrossPromoWindow());
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"cross_promo_window_opened"});
    window->CloseWindow();
    EXPECT_FALSE(window->IsOpened());
}

struct Target {
    const char* name;
    int index;
    const char* event;
};

class CrossPromoTargets : public CrossPromoWindow, public ::testing::WithParamInterface<Target> {};

TEST_P(CrossPromoTargets, EachGoOpensItsGamesStorePage) {
    LoadPlayer();
    window->OpenWindow();
    ASSERT_TRUE(Tap(window->GoButtons[static_cast<std::size_t>(GetParam().index)]));
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], Pages[static_cast<std::size_t>(GetParam().index)]);
    EXPECT_EQ(recorder.Names().back(), GetParam().event);
}

INSTANTIATE_TEST_SUITE_P(Games, CrossPromoTargets,
                         ::testing::Values(Target{"Plimsy", 0, "cross_promo_clicked_plimsy"},
                                           Target{"Quibbet", 1, "cross_promo_clicked_quibbet"},
                                           Target{"Gorrin", 2, "cross_promo_clicked_gorrin"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromoWindow, OnlyWebAddressesReachTheOpener) {
    {
        engine::Scene::ActivationBatch batch(scene);
        // A second Construct replaces the pages from the fixture. The first two addresses have the
        // wrong scheme; the third starts with https but contains a space.
        window->Construct(player, &analytics, &urls,
                          {"javascript:alert(1)", "file:///home/player/.ssh/id_rsa", "https://store.example/ok x"});
    }
    LoadPlayer();
    window->OpenWindow();
    for (int i = 0; i < CrossPromoWindowHandler::SiblingGameCount; ++i) {
        EXPECT_FALSE(window->GoButtons[static_cast<std::size_t>(i)]->ActiveSelf()) << i;
        // A hidden button cannot be tapped, so the method is called directly to show that it
        // refuses the address by itself.
        window->OpenSiblingGame(i);
    }
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error,
                              "The store page of sibling game plimsy is not a web address; it is not opened."));
}

}  // namespace
}  // namespace game::uitest
