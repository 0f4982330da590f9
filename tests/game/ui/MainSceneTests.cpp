/*
 * Plays the assembled main scene through taps, drags and stepped time, and checks what a player
 * would see. A test builds the scene with BuildMain, in some cases editing the save entry on the
 * way, then fills board cells and steps time so that movements can finish before the next touch.
 * One group follows merges, windows and restarts. A second renders pictures of a filled board, and
 * a third, run once per screen size, turns buttons, display and board into pixel rectangles and
 * looks for overlaps. The last two groups share BusyBoard; where a test changes the screen's size,
 * it does so before that call.
 */
#include <gtest/gtest.h>

#include "engine/input/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/board/FlyStarterPlatform.h"
#include "game/board/GameItem.h"
#include "game/board/GridController.h"
#include "game/board/ParkingPlatform.h"
#include "game/board/TrashCanHandler.h"
#include "game/common/UiLayout.h"
#include "game/economy/ITutorialState.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/FreeGameItemUpgradeWindowHandler.h"
#include "game/ui/IOfflineEarningsWindow.h"
#include "game/ui/LevelUpWindowHandler.h"
#include "game/ui/MainScreenButtons.h"
#include "game/ui/NewMaxLevelGameItemReachedWindowHandler.h"
#include "game/ui/SettingsWindowHandler.h"
#include "game/ui/SideMenuWindowHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/testing/FakeTutorial.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::uitest {
namespace {

class MainSceneEndToEnd : public MainSceneTest {
protected:
    // Drags the creature of cell `from` onto the one of cell `to`, as a finger would.
    void Merge(int from, int to) {
        engine::testing::PointerDriver finger(Events());
        GameItem* dropped = grid->ParkingPlatforms.at(from)->ParkedItem();
        // The check guards the dereference below. An ASSERT leaves only Merge, not the test that
        // called it, so each caller verifies the outcome of the merge itself.
        ASSERT_NE(dropped, nullptr);
        ASSERT_TRUE(finger.DragObject(*dropped->GetGameObject(), ScreenOf(*grid->ParkingPlatforms.at(to))));
        Step(0.5f);  // fly-out and fly-in
    }
};

TEST_F(MainSceneEndToEnd, AMergeToANewBestLevelOpensTheNewCreatureWindowAndItsButtonClosesIt) {
    // Two creatures of level 3 merge into one of level 4. With 3 saved as the best level, that
    // result is one above it and counts as new.
    BuildMain([](PlayerInfoSaveEntryDtoV2& entry) { entry.MaxGameItemLevelReached = 3; });
    Put(0, 3);
    Put(1, 3);
    Step(0.3f);
    Merge(0, 1);
    ASSERT_EQ(player.MaxGameItemLevelReached(), 4);
    NewMaxLevelGameItemReachedWindowHandler* window = main.NewMaxLevel;
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(window->GameItemLevelOpened(), 4);
    // The expected name comes from the configuration, so renaming the creature there does not
    // break the test.
    EXPECT_EQ(window->NameText->GetText(), configs.GetGameItemConfigByLevel(4)->Name);

    // The buttons come last; a tap before then lands on the window, not on the board.
    Step(3.0f);
    ASSERT_TRUE(window->CloseButton2->ActiveInHierarchy());
    ASSERT_TRUE(TapObject(window->CloseButton2));
    EXPECT_FALSE(window->IsOpened());

    // A merge to a level reached before opens nothing.
    Put(2, 2);
    // 2 and 2 make 3, while the best level is 4 since the first merge, so the window has to stay
    // shut.
    Put(3, 2);
    Step(0.3f);
    Merge(2, 3);
    EXPECT_FALSE(window->IsOpened());
}

// Starts one experience point short of the next level, so that a single merge is enough to cross
// the threshold. The reward is worked out from the configuration and compared with the balances
// before the merge.
TEST_F(MainSceneEndToEnd, ALevelUpFromAMergeOpensTheLevelUpWindowAndPaysOnce) {
    const int needed = configs.GetPlayerExpRequiredForLevelUp(3);
    BuildMain([needed](PlayerInfoSaveEntryDtoV2& entry) {
        entry.Level = 3;
        entry.Experience = needed - 1;
        // The merge of two level 2 creatures gives level 3. A best level of 5 keeps the
        // new-creature window out of this test, which is about the level-up window alone.
        entry.MaxGameItemLevelReached = 5;
    });
    Put(0, 2);
    Put(1, 2);
    Step(0.3f);
    // Both balances have to be read before the merge, because the reward is already on the account
    // when the window opens, not when it is claimed.
    const BigInt moneyBefore = player.GetCurrentMoney();
    const int crystalsBefore = player.HardCurrency();
    // The reward belongs to the level being reached, 4, not to level 3 that the player leaves.
    const UserLevelsInfoEntryDto& reward = configs.GetPlayerLevelsInfoForLevel(4);

    Merge(0, 1);
    ASSERT_EQ(player.PlayerLevel(), 4);
    LevelUpWindowHandler* window = main.LevelUp;
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(window->LevelText->GetText(), "4");
    BigInt paid = moneyBefore;
    paid.Add(reward.MoneyReward);
    EXPECT_EQ(player.GetCurrentMoney(), paid);
    EXPECT_EQ(player.HardCurrency(), crystalsBefore + reward.HardCurrencyReward);
    EXPECT_EQ(main.Main->GetViews().LevelText->GetText(), "4");

    Step(1.0f);
    ASSERT_TRUE(Tap("MainUiCanvas/PopupWindowsParent/LevelUpWindow/Frame/Body/ClaimButton"));
    EXPECT_FALSE(window->IsOpened());
    // The extra second after the claim gives a late second payment time to show up in the
    // crystals.
    Step(1.0f);
    EXPECT_EQ(player.HardCurrency(), crystalsBefore + reward.HardCurrencyReward) << "paid once";
}

// Follows the switches from a tap to the audio state, through a restart, and back to the picture
// of the toggle. Audio state and toggle are checked separately, since either could be restored
// without the other.
TEST_F(MainSceneEndToEnd, TheSideMenuOpensTheSettingsWhoseSwitchesSurviveARestart) {
    BuildMain();
    Step(0.5f);
    ASSERT_TRUE(Tap("MainUiCanvas/SafeArea/SideMenuButton"));
    SideMenuWindowHandler* menu = main.SideMenu;
    EXPECT_TRUE(menu->IsOpened());
    Step(0.4f);
    // Only the settings entry is offered: the other windows do not exist yet.
    EXPECT_TRUE(menu->EntryObject(SideMenuWindowHandler::Entry::Settings)->ActiveSelf());
    EXPECT_FALSE(menu->EntryObject(SideMenuWindowHandler::Entry::DailyRewards)->ActiveSelf());
    ASSERT_TRUE(Tap("MainUiCanvas/PopupWindowsParent/SideMenu/Panel/SettingsButton"));
    Step(0.4f);
    EXPECT_FALSE(menu->IsOpened()) << "the menu slid away";
    ASSERT_TRUE(main.Settings->IsOpened());
    EXPECT_EQ(main.Settings->VersionText->GetText(), "v1.0.0(2026-12-24)");

    ASSERT_TRUE(TapObject(main.Settings->MusicToggle->GetGameObject()));
    ASSERT_TRUE(TapObject(main.Settings->SoundToggle->GetGameObject()));
    // Both sounds start switched on, so one tap each has to turn them off.
    EXPECT_FALSE(audio->MusicIsOn());
    EXPECT_FALSE(audio->SfxIsOn());
    ASSERT_TRUE(TapObject(main.Settings->PrivacyPolicyButton));
    // Comparing the whole list also proves that one tap opened exactly one page.
    EXPECT_EQ(urls.opened, (std::vector<std::string>{"https://skymerge.example/privacy"}));

    Restart();
    // Checked before the settings window is opened again: the saved choice must reach the audio at
    // start-up, not only when the toggles are shown.
    EXPECT_FALSE(audio->MusicIsOn());
    EXPECT_FALSE(audio->SfxIsOn());
    ASSERT_TRUE(Tap("MainUiCanvas/SafeArea/SideMenuButton"));
    Step(0.4f);
    ASSERT_TRUE(Tap("MainUiCanvas/PopupWindowsParent/SideMenu/Panel/SettingsButton"));
    Step(0.4f);
    EXPECT_FALSE(main.Settings->MusicToggle->IsOn());
    EXPECT_FALSE(main.Settings->SoundToggle->IsOn());
    // An off switch shows its knob on the left, an on one on the right.
    auto knobSide = [](engine::Toggle* toggle) {
        // The knob is placed by its anchor: a minimum x of 0 is the left end of its parent and 1
        // the right end.
        return UiLayout::RectOf(*toggle->GetGameObject()->GetTransform().Find("Knob")->GetGameObject()).AnchorMin().x;
    };
    EXPECT_EQ(knobSide(main.Settings->MusicToggle), 0.0f);
    ASSERT_TRUE(TapObject(main.Settings->MusicToggle->GetGameObject()));
    EXPECT_TRUE(audio->MusicIsOn());
    Step(0.1f);
    EXPECT_EQ(knobSide(main.Settings->MusicToggle), 1.0f);
    // Only the music switch was tapped after the restart, so the sound knob must still be on the
    // left.
    EXPECT_EQ(knobSide(main.Settings->SoundToggle), 0.0f);
}

// Stands in for the real window and keeps a copy of each amount offered, so a test can tell how
// often an offer came as well as how much it was.
class OfflineEarningsWindow final : public IOfflineEarningsWindow {
public:
    void OpenWindowPrecalculated(const BigInt& offlineEarnings) override { Offers.push_back(offlineEarnings); }
    std::vector<BigInt> Offers;
};

// Covers three starts: a fresh save, a return after two hours, and a return with the tutorial
// still running. Only the second may produce an offer.
TEST_F(MainSceneEndToEnd, OnceTheWindowExistsTheFirstFrameOffersTheEarningsOfTheAbsence) {
    OfflineEarningsWindow offline;
    testing::FakeTutorial guide;
    // The sources hold plain addresses of locals of this test, and they are filled in before
    // BuildMain. The same objects are seen again after each Restart.
    sources.OfflineEarningsWindow = &offline;
    sources.Tutorial = &guide;
    sources.Saves = saves.get();
    BuildMain();
    // Creatures are parked before the absence so that there is something to earn during it; the
    // offer is expected to be above zero.
    Put(0, 6);
    Put(1, 7);
    Step(0.5f);
    EXPECT_TRUE(offline.Offers.empty()) << "a fresh save has no time away";

    Restart(engine::TimeSpan::FromHours(2));
    Step(0.1f);
    EXPECT_TRUE(offline.Offers.empty()) << "0.2 s after the first frame";
    Step(0.3f);
    // 0.1 s and 0.3 s make 0.4 s, which is past the 0.2 s delay. The count must be exactly one, so
    // an offer repeated on later frames would fail here.
    ASSERT_EQ(offline.Offers.size(), 1u);
    EXPECT_GT(offline.Offers.front(), BigInt());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "tutorial completed"));
    EXPECT_TRUE(logs.ContainsSubstring("offline earnings:"));

    // While the tutorial runs there is no offer.
    guide.Finished = false;
    Restart(engine::TimeSpan::FromHours(2));
    Step(0.5f);
    // The one offer left is that of the previous start; a second entry would mean the tutorial was
    // ignored.
    EXPECT_EQ(offline.Offers.size(), 1u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "tut not completed"));
}

// ---------------------------------------------------------------- screenshots

class MainSceneScreenshots : public MainSceneTest {
protected:
    // Fills the scene with enough variety for a telling picture: a started level, three currencies
    // and one creature of each level from 1 to 14. The best level of 14 matches the highest
    // creature on the board.
    void BusyBoard() {
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 10;
            entry.Experience = 150;
            entry.MaxGameItemLevelReached = 14;
        });
        // The index is the cell and the value the creature's level. The closing 0 leaves cell 14
        // empty, so an unoccupied platform is in the picture too.
        const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12, 14, 13, 0};
        for (int i = 0; i < 15; ++i)
            if (levels[i] > 0) Put(i, levels[i]);
        player.AddMoneyNoMultipliers(BigInt("25,000K"), false);
        player.AddHardCurrency(137, "test");
        player.AddTier2Currency(BigInt(48));
        Step(1.2f);
    }
    // A coarse check of a rendered picture: it must exist, have the screen's size and hold more
    // than minColours different colours. A blank or nearly flat frame fails, but the look itself
    // is not compared here.
    void Expect(const std::string& name, std::size_t minColours = 600) {
        const auto image = Screenshot(name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, screen.Width());
        EXPECT_EQ(image->height, screen.Height());
        EXPECT_GT(DistinctColours(*image), minColours);
    }
};

// Goes through the windows one after another on a single scene. Each is closed, or given time to
// fade, before the next opens, and the steps are chosen to catch a certain moment of each
// animation.
TEST_F(MainSceneScreenshots, TheMainScreenAndItsWindows) {
    BusyBoard();
    Expect("main_screen.png");

    main.SideMenu->OpenWindow();
    Step(0.4f);
    Expect("side_menu.png");
    main.SideMenu->CloseWindow();
    Step(0.4f);

    main.Settings->OpenWindow();
    Step(0.3f);
    Expect("settings.png");
    main.Settings->CloseWindow();

    // The player already holds 150 experience, so adding the whole requirement of level 10 is
    // enough to reach the next level.
    player.AddExperience(configs.GetPlayerExpRequiredForLevelUp(10));
    Step(0.9f);
    Expect("level_up_splash.png");
    Step(1.5f);  // the crystals' splash has gone
    Expect("level_up.png");
    main.LevelUp->CloseWindow();
    Step(11.0f);  // the crystal stream has landed

    // Opened directly instead of by a merge; 15 is one above the saved best level of 14.
    main.NewMaxLevel->OpenWidow(15);
    Step(0.8f);  // the burst as the two become one
    Expect("new_creature_during.png");
    Step(2.65f);
    Expect("new_creature_after.png");
    main.NewMaxLevel->CloseWindow();

    // The callbacks do nothing, because the window is only looked at here and no button of it is
    // tapped.
    main.FreeUpgrade->OpenWidow(9, 3, [](int, int) {}, [](int) {});
    Step(0.5f);
    Expect("free_upgrade.png");
    Step(1.0f);
    main.FreeUpgrade->CloseWindow();

    main.Main->ShowWarningMessage(WarningMessages::NoFreePlatforms, "");
    Step(0.8f);
    Expect("warning.png");

    // Together with the 0.8 s above this makes 3.3 s, longer than the warning's cycle of 2.9 s, so
    // the popup is not left over in the next picture.
    Step(2.5f);
    main.Main->ShowSplashForBonusEffect(RewardType::Earnings);
    Step(0.95f);
    Expect("bonus_splash.png");
}

TEST_F(MainSceneScreenshots, ATallPhoneWithANotchCutsNothingOff) {
    screen.SetSize({1080, 2400});
    screen.SetSafeArea({0.0f, 100.0f, 1080.0f, 2400.0f - 100.0f - 140.0f});  // 140 notch on top, 100 bar below
    BusyBoard();
    Step(0.1f);
    Expect("main_screen_1080x2400.png");
    // The display sits below the notch and the menu button inside the screen.
    const auto corners = UiLayout::RectOf(*scene->Find("MainUiCanvas/SafeArea/Hud")).GetWorldCorners();
    const auto* canvas = engine::Canvas::Of(scene->Find("MainUiCanvas"));
    // Corner 1 supplies the top edge and corner 2, further down, the right edge. CanvasToScreen
    // turns them into pixels with y running down, so the top of the display should land at the
    // height of the notch, 140.
    const engine::Vector2 top = canvas->CanvasToScreen({corners[1].x, corners[1].y}, nullptr);
    EXPECT_NEAR(top.y, 140.0f, 1.0f);
    const auto button = UiLayout::RectOf(*main.SideMenuButton).GetWorldCorners();
    const engine::Vector2 right = canvas->CanvasToScreen({button[2].x, button[2].y}, nullptr);
    EXPECT_LE(right.x, 1080.0f);
}

// ---------------------------------------------------------------- room for every button

// A rectangle in screen pixels (y down).
struct ScreenRect {
    std::string name;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    // The comparisons are strict, so rectangles that merely share an edge do not meet: with one
    // ending at x = 100 and the other starting at 100, 100 < 100 is false.
    bool Meets(const ScreenRect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// Lets a failed expectation name the button and its pixel edges, which would otherwise be hard to
// tell apart inside the loops.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << r.name << " (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

struct LayoutScreen {
    const char* name;
    engine::PixelSize size;
    engine::Rect safeArea;
    const char* screenshot;
};

// Inherits the filled board and the picture check, and adds two conversions that bring interface
// objects and world colliders into the same pixel space, where they can be compared.
class MainScreenRoom : public MainSceneScreenshots, public ::testing::WithParamInterface<LayoutScreen> {
protected:
    // Two opposite corners are enough for an upright rectangle. The y axis flips on the way to
    // pixels, so the smaller and larger values are sorted out afresh instead of trusting the
    // corner order.
    ScreenRect OfUi(const std::string& name, engine::GameObject& object) const {
        const auto corners = UiLayout::RectOf(object).GetWorldCorners();
        const engine::Canvas* canvas = engine::Canvas::Of(&object);
        const engine::Vector2 a = canvas->CanvasToScreen({corners[0].x, corners[0].y}, nullptr);
        const engine::Vector2 b = canvas->CanvasToScreen({corners[2].x, corners[2].y}, nullptr);
        return {name, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    ScreenRect OfWorld(const std::string& name, const engine::BoxCollider2D& box) {
        const engine::Vector2 a = ScreenOf(engine::Vector3{box.WorldMin().x, box.WorldMin().y, 0.0f});
        const engine::Vector2 b = ScreenOf(engine::Vector3{box.WorldMax().x, box.WorldMax().y, 0.0f});
        return {name, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

TEST_P(MainScreenRoom, EveryButtonShownFitsBesideTheBoardTheDisplayAndEachOther) {
    const LayoutScreen& layout = GetParam();
    screen.SetSize(layout.size);
    screen.SetSafeArea(layout.safeArea);
    BusyBoard();
    MainScreenButtons& buttons = *main.Buttons;
    // Nothing has been attached to the buttons in this test, so they are shown on purpose; the
    // worst case for space is all of them at once.
    buttons.ShowAllForLayoutCheck();
    buttons.TournamentPlaceText()->SetText("12");
    buttons.EventButton().TimerText->SetText("1d 04h");
    Step(0.1f);
    // Rendering tells the canvases and the camera the screen's size.
    Expect(layout.screenshot);

    std::vector<ScreenRect> round;
    // Tier2Exchange is not in the list, because it is a panel inside the Hud and its area is
    // covered by the Hud rectangle below.
    for (MainScreenButton id :
         {MainScreenButton::SpeedBoost, MainScreenButton::Shop, MainScreenButton::Tournament, MainScreenButton::Event,
          MainScreenButton::DailyRewards, MainScreenButton::FreeGold, MainScreenButton::LuckyWheel,
          MainScreenButton::Achievements, MainScreenButton::HardCurrencyForAds}) {
        ASSERT_TRUE(buttons.Object(id)->ActiveInHierarchy()) << MainScreenButtons::ObjectName(id);
        round.push_back(OfUi(MainScreenButtons::ObjectName(id), *buttons.Object(id)));
    }
    const ScreenRect menu = OfUi("SideMenuButton", *main.SideMenuButton);
    // The map button is computed, not looked up. For example, a menu button from x = 900 to 1060
    // on a screen 1080 wide reserves 20 to 180 on the left at the same height.
    round.push_back(menu);
    // The map button mirrors the menu button on the left edge.
    round.push_back(
        {"MapButton", layout.size.width - menu.right, menu.top, layout.size.width - menu.left, menu.bottom});

    // These are the obstacles. They are compared with the buttons only, not with one another, so
    // an overlap between two of them is not reported.
    std::vector<ScreenRect> taken{OfUi("Hud", *scene->Find("MainUiCanvas/SafeArea/Hud")),
                                  OfUi("BuyButton", *scene->Find("BoardCanvas/BuyButton")),
                                  OfWorld("FlyStarter", *board.FlyStarter->GetComponent<engine::BoxCollider2D>()),
                                  OfWorld("TrashCan", *board.TrashCan->GetComponent<engine::BoxCollider2D>())};
    for (std::size_t i = 0; i < grid->ParkingPlatforms.size(); ++i)
        taken.push_back(OfWorld("Cell" + std::to_string(i), *grid->ParkingPlatforms[i]->Collider()));

    // The safe area is measured from the bottom edge, y up.
    const float height = static_cast<float>(layout.size.height);
    // On the tall screen this gives 2400 - (100 + 2160) = 140 for the top and 2400 - 100 = 2300
    // for the bottom. On the reference screen the limits are 0 and 1920.
    const float safeTop = height - (layout.safeArea.y + layout.safeArea.height);
    const float safeBottom = height - layout.safeArea.y;
    for (std::size_t i = 0; i < round.size(); ++i) {
        const ScreenRect& button = round[i];
        EXPECT_GE(button.left, 0.0f) << button;
        EXPECT_LE(button.right, static_cast<float>(layout.size.width)) << button;
        EXPECT_GE(button.top, safeTop) << button;
        EXPECT_LE(button.bottom, safeBottom) << button;
        // Starting at i + 1 compares each pair once and never a button with itself.
        for (std::size_t j = i + 1; j < round.size(); ++j)
            EXPECT_FALSE(button.Meets(round[j])) << button << " / " << round[j];
        for (const ScreenRect& other : taken) EXPECT_FALSE(button.Meets(other)) << button << " / " << other;
    }
}

// Each row is one screen, and its first field becomes the suffix of the test name. Those names
// have to be unique and may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, MainScreenRoom,
    ::testing::Values(
        LayoutScreen{"Reference", {1080, 1920}, {0.0f, 0.0f, 1080.0f, 1920.0f}, "main_screen_all_buttons.png"},
        // 140 notch on top, 100 gesture bar below
        LayoutScreen{
            "TallWithNotch", {1080, 2400}, {0.0f, 100.0f, 1080.0f, 2160.0f}, "main_screen_all_buttons_1080x2400.png"}),
    [](const ::testing::TestParamInfo<LayoutScreen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::uitest
