/*
 * Opens the map window in a fully loaded game and checks which islands are open, locked or marked,
 * what their hints say, and what taps on them do. The tests set the best levels in the live save
 * record first and open the map afterwards, since the islands are judged as they stand after
 * opening. Some tests call the window directly, while others tap through the scene by object path,
 * which also covers the buttons and their wiring. Saves, world loading and log output serve as
 * evidence of what a tap or call caused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/startup/MapButtonHandler.h"
#include "game/startup/MapWindowHandler.h"
#include "game/ui/MainUiCanvasHandler.h"
#include "tests/game/startup/StartupTestGame.h"

namespace game::startuptest {
namespace {

// Ends in a space because the island's name is appended directly, as in "Dragons/Image".
constexpr const char* kIsland = "MainUiCanvas/PopupWindowsParent/MapWindow/Frame/Island ";

class MapWindow : public ::testing::Test {
protected:
    void SetUp() override {
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
    }
    // Looked up again on each call, so it stays right after a test has quit and launched the game
    // anew.
    MapWindowHandler& Map() { return *game.Main().Map(); }
    // The index is not checked and must exist in the list. Here 0 is Dragons, 1 Monsters, 2 the
    // baby dragons, and 3 an island that no case opens.
    MapButtonHandler& Island(int index) { return *Map().MapButtonHandlers[static_cast<std::size_t>(index)]; }
    bool LockShown(int index) { return Island(index).LockedStateObject->ActiveSelf(); }
    bool MarkerShown(int index) { return Island(index).LocationMarker->ActiveSelf(); }

    // The best levels of the live save record (the played world has only reached level 1 itself).
    void SetBestLevel(GameEnvironment world, int level) {
        // Changes the record in memory, not the file. A world without an entry is passed over
        // silently.
        auto& entries = game.Main().Save().GetLatestSaveFile()->GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList;
        for (auto& entry : entries)
            if (entry.GameEnvironment == world) entry.MaxGameItemLevelReached = level;
    }

    StartupTestGame game;
};

// The best levels to set in the first two worlds, and which of the next two islands must then be
// open.
struct UnlockCase {
    int dragonsBest;
    int monstersBest;
    bool monstersOpen;
    bool babyDragonsOpen;
};

TEST_F(MapWindow, EachWorldOpensAtLevelThirtyOfTheOneBefore) {
    // The cases sit on both sides of the limit: 29 keeps the next world shut and 30 opens it. With
    // Dragons at 30 and Monsters at 29, the second world is open but the third is not.
    const UnlockCase cases[] = {
        {0, 0, false, false},
        {29, 0, false, false},
        {30, 0, true, false},
        {30, 29, true, false},
        {45, 30, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Dragons " + std::to_string(c.dragonsBest) + ", Monsters " + std::to_string(c.monstersBest));
        SetBestLevel(GameEnvironment::Dragons, c.dragonsBest);
        SetBestLevel(GameEnvironment::Monsters, c.monstersBest);
        Map().OpenWindow();
        EXPECT_TRUE(Island(0).IsAvailable());
        EXPECT_EQ(Island(1).IsAvailable(), c.monstersOpen);
        EXPECT_EQ(Island(2).IsAvailable(), c.babyDragonsOpen);
        EXPECT_EQ(LockShown(1), !c.monstersOpen);
        EXPECT_EQ(LockShown(2), !c.babyDragonsOpen);
        // The fourth island is neither available nor shown as locked, so a missing lock does not
        // by itself mean that an island can be entered.
        EXPECT_FALSE(Island(3).IsAvailable());
        EXPECT_FALSE(LockShown(3));
        EXPECT_FALSE(MarkerShown(3));
        EXPECT_TRUE(MarkerShown(0));
        EXPECT_FALSE(MarkerShown(1));
        Map().CloseWindow();
    }
}

TEST_F(MapWindow, ChoosingTheCurrentWorldSavesAndOnlyClosesTheMap) {
    SaveCounter saves(game.Main().Save());
    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    ASSERT_TRUE(Map().IsOpened());
    ASSERT_TRUE(game.Tap(std::string(kIsland) + "Dragons/Image"));
    // The counter was attached before the map was opened, so a count of one also shows that
    // opening the map does not save.
    EXPECT_EQ(saves.Count(), 1);
    EXPECT_FALSE(Map().IsOpened());
    EXPECT_FALSE(game.Loader().IsLoadingInProgress());
}

TEST_F(MapWindow, ALevelReachedSinceTheLastSaveOpensTheNextWorldAtOnce) {
    SetBestLevel(GameEnvironment::Dragons, 29);
    // The record still says 29 when the player reaches 30, and the test asks for no save in
    // between; the map must count the new level anyway.
    game.Main().PlayerInfo().UpdateMaxGameItemLevelReached(30);
    Map().OpenWindow();
    EXPECT_TRUE(Island(1).IsAvailable());
}

// A locked island tells the player what opens it; an open one does not.
TEST_F(MapWindow, ALockedIslandSaysWhatOpensIt) {
    struct Case {
        int dragonsBest, monstersBest;
        const char* monstersHint;     // empty: hidden
        const char* babyDragonsHint;  // empty: hidden
    };
    const Case cases[] = {
        {29, 0, "Reach level 30 in Dragon Peaks", "Reach level 30 in Monster Reef"},
        {30, 29, "", "Reach level 30 in Monster Reef"},
        {30, 30, "", ""},
    };
    // A missing hint and one hidden by itself or by a parent both give an empty string, so the
    // cases need no separate flag for visibility.
    const auto shownHint = [this](int island) -> std::string {
        engine::LocalizedText* hint = Island(island).UnlockHint;
        if (!hint || !hint->GetGameObject()->ActiveInHierarchy()) return "";
        return hint->GetGameObject()->GetComponent<engine::Text>()->GetText();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Dragons " + std::to_string(c.dragonsBest) + ", Monsters " + std::to_string(c.monstersBest));
        SetBestLevel(GameEnvironment::Dragons, c.dragonsBest);
        SetBestLevel(GameEnvironment::Monsters, c.monstersBest);
        Map().OpenWindow();
        EXPECT_EQ(shownHint(1), c.monstersHint);
        EXPECT_EQ(shownHint(2), c.babyDragonsHint);
        EXPECT_EQ(Island(0).UnlockHint, nullptr) << "the first world is never locked";
        Map().CloseWindow();
    }
}

// The map is one of the popup windows: in front when opened, counted as a
// popup (no idle tips under it), and closed when the tutorial closes them all.
TEST_F(MapWindow, ThePopupsCloseAllReachesTheMap) {
    auto* screen = game.Active().Find("MainUiCanvas")->GetComponent<MainUiCanvasHandler>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    ASSERT_TRUE(Map().IsOpened());
    const engine::Transform& map = *Map().GetTransform();
    // Among siblings the last one is in front, so with four children the map would need index 3.
    EXPECT_EQ(map.GetSiblingIndex(), map.Parent()->ChildCount() - 1);
    EXPECT_TRUE(screen->IsAnyPopupWindowsActive());

    screen->CloseAllPopupWindowsIfAnyOpened();
    EXPECT_FALSE(Map().IsOpened());
    EXPECT_FALSE(screen->IsAnyPopupWindowsActive());
}

TEST_F(MapWindow, ALockedIslandDoesNotAnswerATap) {
    SetBestLevel(GameEnvironment::Dragons, 29);
    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    // The tap must succeed as a tap, so that the open map and idle loader below show the island
    // refusing it rather than the pointer missing it.
    ASSERT_TRUE(game.Tap(std::string(kIsland) + "Monsters/Image"));
    EXPECT_TRUE(Map().IsOpened());
    EXPECT_FALSE(game.Loader().IsLoadingInProgress());
}

TEST_F(MapWindow, OpeningTheMapOnceHidesItsBadgeForGood) {
    engine::GameObject* badge = game.Active().Find("MainCanvas/MapButton/Attention");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf());
    ASSERT_TRUE(game.Tap("MainCanvas/MapButton"));
    EXPECT_FALSE(badge->ActiveSelf());
    ASSERT_TRUE(game.Tap("MainUiCanvas/PopupWindowsParent/MapWindow/Frame/CloseButton"));
    EXPECT_FALSE(Map().IsOpened());
    game.Quit();
    game.Launch();
    ASSERT_TRUE(game.RunUntilLoaded());
    game.Step(2);
    // The badge is searched for again because the relaunch built a new scene; the old pointer
    // belongs to the one that was quit. Its hidden state must have come through the save.
    EXPECT_FALSE(game.Active().Find("MainCanvas/MapButton/Attention")->ActiveSelf());
}

TEST_F(MapWindow, ClosingAMapThatIsNotOpenIsLogged) {
    // The capture must exist before the call, or the message would be gone before anything
    // listened.
    engine::LogCapture log;
    Map().CloseWindow();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Trying to close MapWindowHandler, but it is not opened."));
}

TEST_F(MapWindow, IslandsFloatAndTheMarkerBobs) {
    Map().OpenWindow();
    game.Step(1);
    const float island = Island(0).MainImageToAnimate->LocalPosition().y;
    const float marker = Island(0).LocationMarkerToAnimate->LocalPosition().y;
    game.Step(30);
    EXPECT_NE(Island(0).MainImageToAnimate->LocalPosition().y, island);
    EXPECT_NE(Island(0).LocationMarkerToAnimate->LocalPosition().y, marker);
    // Steps one frame at a time so that every position in the swing is checked, not just the last.
    // The image rests at 30 and the animation power is its full travel: a power of 20 would allow
    // 20 to 40, plus a hundredth for rounding.
    for (int i = 0; i < 240; ++i) {
        game.Step(1);
        const float y = Island(0).MainImageToAnimate->LocalPosition().y;
        EXPECT_GE(y, 30.0f - Island(0).FloatAnimationPower * 0.5f - 0.01f);
        EXPECT_LE(y, 30.0f + Island(0).FloatAnimationPower * 0.5f + 0.01f);
    }
}

}  // namespace
}  // namespace game::startuptest
