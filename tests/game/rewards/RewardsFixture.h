/*
 * Builds the reward windows under the main screen's popup parent and connects them to one player,
 * clock and set of doubles that the reward tests share. The order matters: BuildWindows fills the
 * pointers, the Construct calls use them, and ConstructPlayer comes last. Tests then load a save
 * and drive the windows through the protected pointers.
 */
#pragma once
#include "game/rewards/FlyingBonusUfoHandler.h"
#include "game/rewards/FlyingBonusUfoWindow.h"
#include "game/rewards/OfflineEarningsWindow.h"
#include "game/rewards/SpeedBoostWindowHandler.h"
#include "game/rewards/TimewarpBoostWindowHandler.h"
#include "game/ui/WarningPopupHandler.h"
#include "tests/game/rewards/MainScreenWindowsTest.h"
#include "tests/game/testing/FakeTalkingPerson.h"

namespace game::rewardstest {

// The boost and return windows under the main screen's popup parent.
class RewardsTest : public MainScreenWindowsTest {
protected:
    RewardsTest() {
        BuildWindows([this] {
            engine::GameObject& popups = Popups();
            timeWarps = TimewarpBoostWindowHandler::Build(popups, theme);
            speedBoost = SpeedBoostWindowHandler::Build(popups, theme);
            offline = OfflineEarningsWindow::Build(popups, theme);
            ufoWindow = FlyingBonusUfoWindow::Build(popups, theme);
            ufo = FlyingBonusUfoHandler::Build(*screen.SafeArea, theme);
        });
        ConstructWindows({timeWarps, speedBoost, offline, ufoWindow});
        timeWarps->Construct(player, &talkingPerson);
        // Takes the time warp window as well, since the speed boost window has a button that opens
        // it.
        speedBoost->Construct(player, world.clock, &world.Saves(), &video, screen.InfoMessage, timeWarps);
        offline->Construct(player, &video, screen.InfoMessage, &world.Saves());
        // The window and the handler ask the flag through a callback that ignores the step, so a
        // test can change ufoTutorialDone after construction and the next question sees it.
        ufoWindow->Construct(player, world.random, &video, screen.InfoMessage, nullptr,
                             [this](TutorialSteps) { return ufoTutorialDone; });
        ufo->Construct(world.clock, *ufoWindow, &audio, [this](TutorialSteps) { return ufoTutorialDone; });
        ConstructPlayer();
    }

    // Passes the loaded save to the speed boost window, which takes its milestone times from it.
    void LoadWindows(GameSaveDtoV2& save) override { speedBoost->LoadGameData(save); }

    testing::FakeTalkingPerson talkingPerson;
    TimewarpBoostWindowHandler* timeWarps = nullptr;
    SpeedBoostWindowHandler* speedBoost = nullptr;
    OfflineEarningsWindow* offline = nullptr;
    FlyingBonusUfoWindow* ufoWindow = nullptr;
    FlyingBonusUfoHandler* ufo = nullptr;
    bool ufoTutorialDone = true;
};

}  // namespace game::rewardstest
