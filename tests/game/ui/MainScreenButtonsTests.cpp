/*
 * Pins down the contract between the main screen and the features that plug into it: object names,
 * badges, sibling order and what Attach does. The tests look up objects by path, attach a window
 * or a callback, and tap the real button to see which of them reacts. The side menu entries follow
 * a similar rule and stay hidden until a window is set for them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/GameWindow.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using uitest::MainScreenTest;

// Supplies nothing but a name; opening, closing and the opened state all come from GameWindow.
class CountingWindow final : public GameWindow {
public:
    std::string WindowName() const override { return "CountingWindow"; }
};

class MainScreenButtonsTest : public MainScreenTest {
protected:
    // Builds a window under the popup parent of the screen and leaves it inactive, so that a later
    // tap has something to open. The window is a component of the created object, and callers must
    // not delete the pointer they get.
    CountingWindow* AddWindow() {
        engine::GameObject* object =
            screen.Main->GetViews().PopupWindowsParent->CreateChild<engine::RectTransform>("Counting");
        auto* window = object->AddComponent<CountingWindow>();
        window->ConstructWindow(&audio, screen.Main);
        object->SetActive(false);
        return window;
    }
    MainScreenButtons& Buttons() { return *screen.Buttons; }
};

// Tier2Exchange is missing on purpose: it is visible before anything is attached, so the loop that
// expects hidden buttons would fail on it.
constexpr MainScreenButton RoundButtons[] = {
    MainScreenButton::SpeedBoost, MainScreenButton::Shop,         MainScreenButton::Tournament,
    MainScreenButton::Event,      MainScreenButton::DailyRewards, MainScreenButton::FreeGold,
    MainScreenButton::LuckyWheel, MainScreenButton::Achievements, MainScreenButton::HardCurrencyForAds};

TEST_F(MainScreenButtonsTest, EveryButtonHasItsStableNameAndStaysHiddenUntilAttached) {
    LoadPlayer();
    Frames(2);
    for (MainScreenButton id : RoundButtons) {
        const std::string path = std::string("MainUiCanvas/SafeArea/") + MainScreenButtons::ObjectName(id);
        // Comparing pointers shows that the path and the accessor lead to the same object, so code
        // that uses either one stays in step.
        EXPECT_EQ(scene.Find(path), Buttons().Object(id)) << path;
        EXPECT_FALSE(Buttons().Object(id)->ActiveSelf()) << path;
        EXPECT_FALSE(Buttons().IsAttached(id));
    }
    EXPECT_EQ(scene.Find("MainUiCanvas/SafeArea/Hud/Tier2CurrencyPanel"),
              Buttons().Object(MainScreenButton::Tier2Exchange));
    EXPECT_TRUE(Buttons().Object(MainScreenButton::Tier2Exchange)->ActiveInHierarchy()) << "the pill is the display";
    // It shows a currency even with no window behind it, so until something is attached it is
    // switched off for taps rather than hidden.
    EXPECT_FALSE(Buttons().Button(MainScreenButton::Tier2Exchange)->Interactable());

    for (MainScreenButton id : {MainScreenButton::LuckyWheel, MainScreenButton::Achievements, MainScreenButton::Shop,
                                MainScreenButton::DailyRewards, MainScreenButton::FreeGold}) {
        ASSERT_NE(Buttons().Badge(id), nullptr);
        EXPECT_EQ(Buttons().Badge(id)->Name(), "AttentionBadge");
    }
    // Not each button carries a badge. Code that asks for one has to be ready for null, as with
    // this button.
    EXPECT_EQ(Buttons().Badge(MainScreenButton::HardCurrencyForAds), nullptr);
    EXPECT_EQ(Buttons().TournamentPlaceText()->GetGameObject()->Name(), "PlaceText");
    EXPECT_EQ(Buttons().SpeedBoostRewardIndicator()->Name(), "SpeedBoostRewardIndicator");
    EXPECT_FALSE(Buttons().SpeedBoostRewardIndicator()->ActiveSelf());
    const EventButtonParts event = Buttons().EventButton();
    EXPECT_EQ(event.StartLook->Name(), "StartLook");
    EXPECT_EQ(event.GrabLook->Name(), "GrabLook");
    EXPECT_EQ(event.TimerText->GetGameObject()->Name(), "TimerText");
    EXPECT_EQ(event.TimerPlateGreen->Name(), "TimerPlateGreen");
    EXPECT_EQ(event.TimerPlateRed->Name(), "TimerPlateRed");

    EXPECT_EQ(scene.Find("MainUiCanvas/FlyingBonusLayer"), screen.FlyingBonusLayer);
    // The flying layer has to sit between the safe area and the popups. Moving one of the three
    // among its siblings changes this order and fails here.
    EXPECT_LT(screen.SafeArea->GetTransform().GetSiblingIndex(),
              screen.FlyingBonusLayer->GetTransform().GetSiblingIndex());
    EXPECT_LT(screen.FlyingBonusLayer->GetTransform().GetSiblingIndex(),
              screen.Main->GetViews().PopupWindowsParent->GetTransform().GetSiblingIndex());
}

TEST_F(MainScreenButtonsTest, AnAttachedButtonShowsAndItsTapOpensTheWindowOrRunsTheCustomTap) {
    LoadPlayer();
    Frames(2);
    CountingWindow* window = AddWindow();
    Buttons().Attach(MainScreenButton::Shop, *window);
    ASSERT_TRUE(Buttons().Object(MainScreenButton::Shop)->ActiveInHierarchy());
    ASSERT_TRUE(Tap(Buttons().Object(MainScreenButton::Shop)));
    EXPECT_TRUE(window->IsOpened());
    // The same window is attached to a second button further down. It must be closed first, or the
    // last check would pass without that tap having done anything.
    window->CloseWindow();

    int taps = 0;
    // Attach also takes a callback in place of a window. This one refers to a local counter, so
    // the counter must outlive the taps.
    Buttons().Attach(MainScreenButton::Event, [&taps] { ++taps; });
    ASSERT_TRUE(Tap(Buttons().Object(MainScreenButton::Event)));
    EXPECT_EQ(taps, 1);
    // Attached again (the grab look), the earlier tap is gone.
    int grabs = 0;
    Buttons().Attach(MainScreenButton::Event, [&grabs] { ++grabs; });
    ASSERT_TRUE(Tap(Buttons().Object(MainScreenButton::Event)));
    // The second Attach replaced the callback instead of adding to it: the count of the first
    // stays at 1 while the new one goes from 0 to 1.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(grabs, 1);

    Buttons().Attach(MainScreenButton::Tier2Exchange, *window);
    // Attaching makes the pill tappable; it was visible all along, so this is the part that
    // changes for it.
    EXPECT_TRUE(Buttons().Button(MainScreenButton::Tier2Exchange)->Interactable());
    ASSERT_TRUE(Tap(Buttons().Object(MainScreenButton::Tier2Exchange)));
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(MainScreenButtonsTest, TheNewSideMenuEntriesStayHiddenUntilTheirWindowIsSet) {
    LoadPlayer();
    SideMenuWindowHandler* menu = screen.SideMenu;
    using Entry = SideMenuWindowHandler::Entry;
    for (Entry entry : {Entry::Achievements, Entry::Rating, Entry::SkinsShop, Entry::CrossPromo})
        EXPECT_FALSE(menu->EntryObject(entry)->ActiveSelf());
    // A badge can exist and still be hidden, as for SkinsShop, or not exist at all, as for Rating.
    // Callers have to tell null from inactive.
    ASSERT_NE(menu->EntryBadge(Entry::SkinsShop), nullptr);
    EXPECT_FALSE(menu->EntryBadge(Entry::SkinsShop)->ActiveSelf());
    EXPECT_EQ(menu->EntryBadge(Entry::Rating), nullptr);

    CountingWindow* window = AddWindow();
    menu->SetEntryWindow(Entry::Rating, window);
    // Setting the window is enough to reveal the entry, without opening the menu or stepping a
    // frame.
    EXPECT_TRUE(menu->EntryObject(Entry::Rating)->ActiveSelf());
    EXPECT_EQ(menu->EntryObject(Entry::Rating)->Name(), "RatingButton");
}

}  // namespace
}  // namespace game
