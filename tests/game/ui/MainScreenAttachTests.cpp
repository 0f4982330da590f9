/*
 * Checks that features may connect to the main screen after it has been built. Small fakes for
 * quests and tournament are handed to the running screen, then changed, and the badge or text is
 * read back. The speed boost test attaches a window in the same late way and follows button, icon,
 * timer and multiplier panel before, during and after a boost.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/GameWindow.h"
#include "game/ui/IQuestRewardState.h"
#include "game/ui/ITournamentPlace.h"
#include "game/ui/MainScreenButtons.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using uitest::MainScreenTest;

// Claimable and Changed are independent: setting the flag tells nobody, so a test has to raise the
// event afterwards for the screen to look again.
class FakeQuestRewards final : public IQuestRewardState {
public:
    bool IsAnyRewardClaimable() const override { return Claimable; }
    engine::Event<>& RewardClaimableChanged() override { return Changed; }
    bool Claimable = false;
    engine::Event<> Changed;
};

// Offers a value but no change event, so the screen has to ask for the place by itself.
class FakeTournamentPlace final : public ITournamentPlace {
public:
    bool IsTournamentInitialized() const override { return true; }
    int GetPlayerPlace() const override { return Place; }
    int Place = 0;
};

class SpeedBoostWindow final : public GameWindow {
public:
    std::string WindowName() const override { return "SpeedBoostWindow"; }
};

// The screen is built first; the features hand in their sources and windows afterwards.
class LateAttachment : public MainScreenTest {};

TEST_F(LateAttachment, SourcesHandedInAfterTheScreenIsBuiltDriveTheirBadgeAndPlace) {
    LoadPlayer();
    Frames(2);
    MainScreenButtons& buttons = *screen.Buttons;
    engine::GameObject* questBadge = buttons.Badge(MainScreenButton::Achievements);

    FakeQuestRewards quests;
    quests.Claimable = true;
    screen.Main->SetQuestRewardState(&quests);
    EXPECT_TRUE(questBadge->ActiveSelf()) << "shown at once";
    quests.Claimable = false;
    quests.Changed.Raise();
    EXPECT_FALSE(questBadge->ActiveSelf()) << "and follows the quests";

    FakeTournamentPlace tournament;
    tournament.Place = 42;
    screen.Main->SetTournamentPlace(&tournament);
    // There is nothing to raise for the place, so the test lets just over a second pass before it
    // reads the text.
    Seconds(1.1f);
    EXPECT_EQ(buttons.TournamentPlaceText()->GetText(), "42");

    // A second source replaces the first: the old one is no longer heard.
    FakeQuestRewards later;
    screen.Main->SetQuestRewardState(&later);
    quests.Claimable = true;
    quests.Changed.Raise();
    // The newer source still has nothing to claim, so the badge must stay hidden although the
    // replaced one now reports a reward.
    EXPECT_FALSE(questBadge->ActiveSelf());
}

TEST_F(LateAttachment, TheSpeedBoostButtonStaysWhileTheMultiplierPanelFollowsTheMultiplier) {
    LoadPlayer();
    Frames(2);
    MainScreenButtons& buttons = *screen.Buttons;
    engine::GameObject* object =
        screen.Main->GetViews().PopupWindowsParent->CreateChild<engine::RectTransform>("Boost");
    auto* window = object->AddComponent<SpeedBoostWindow>();
    window->ConstructWindow(&audio, screen.Main);
    object->SetActive(false);
    buttons.Attach(MainScreenButton::SpeedBoost, *window);

    const auto& views = screen.Main->GetViews();
    const SpeedBoostButtonParts parts = buttons.SpeedBoostButton();
    EXPECT_EQ(views.SpeedBoostButtonIcon, parts.Icon);
    // The panel is compared with the player's current multiplier instead of a fixed state, because
    // that may exceed 1.01 without a boost. The button must be visible in all three phases.
    auto check = [&](const char* when) {
        EXPECT_TRUE(buttons.Object(MainScreenButton::SpeedBoost)->ActiveInHierarchy()) << when;
        EXPECT_EQ(views.SpeedMultiplierContainer->ActiveSelf(), player.GetFullSpeedMultiplier() > 1.01f) << when;
    };
    check("before a boost");
    player.AddSpeedBoostTime(60);
    player.InternalUpdate();
    Seconds(1.0f);
    check("during the boost");
    EXPECT_TRUE(parts.TimerText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(parts.TimerText->GetGameObject()->ActiveInHierarchy()) << "seen on the button, not only switched on";
    // The boost lasts 60 s, so 61 s on the clock is just past its end. InternalUpdate lets the
    // player notice, and the frames after it let the screen catch up.
    clock.Advance(engine::TimeSpan::FromSeconds(61));
    player.InternalUpdate();
    Seconds(1.0f);
    check("after the boost");
    EXPECT_TRUE(parts.Icon->ActiveSelf());
    EXPECT_FALSE(parts.TimerText->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace game
