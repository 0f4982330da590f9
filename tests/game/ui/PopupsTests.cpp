/*
 * Drives the main screen's popups and the cross-promotion badge through stepped game time and
 * checks the state a player would see. MainScreenTest gives each test a fresh screen; the test
 * calls a handler directly, then uses Seconds or Frames to let fades, delays and sweeps advance.
 * Time checks come in pairs, one just before and one just after the expected moment.
 */
#include <gtest/gtest.h>

#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/ui/BonusEffectSplashScreenWindowHandler.h"
#include "game/ui/CrossPromoAttentionHandler.h"
#include "game/ui/InfoMessageWindowHandler.h"
#include "game/ui/SpinnerPopupHandler.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using uitest::MainScreenTest;

TEST_F(MainScreenTest, AnEmptyMessageShowsTheDefaultNoVideoText) {
    InfoMessageWindowHandler* info = screen.InfoMessage;
    const std::string noVideo = uitest::EnglishTerms().Translate("NoAdsAvailable");
    EXPECT_EQ(info->DefaultText(), noVideo);

    info->ShowMessage("Your gift is on its way");
    EXPECT_TRUE(info->IsOpened());
    EXPECT_EQ(info->MessageText->GetText(), "Your gift is on its way");
    info->CloseWindow();
    info->ShowMessage("");
    EXPECT_EQ(info->MessageText->GetText(), noVideo);

    // Closes by itself three seconds later; closing again is quiet.
    info->CloseWithDelay();
    // At 60 frames a second this is 174 frames; the 12 frames below bring the total to 186, or 3.1
    // s, so the window must close between the two checks.
    Seconds(2.9f);
    EXPECT_TRUE(info->IsOpened());
    Seconds(0.2f);
    EXPECT_FALSE(info->IsOpened());
    // Drops what was logged so far, so the count covers the second close alone.
    logs.Clear();
    info->CloseWindow();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(MainScreenTest, AStoppedSpinnerFadesOutAndItsLongLimitNoLongerMatters) {
    SpinnerPopupHandler* spinner = screen.Spinner;
    spinner->StartSpinner(35);
    Seconds(2.0f);
    spinner->StopSpinner();
    // The two checks fall 0.6 s and 0.8 s after the stop, so the fade must end between them.
    Seconds(0.6f);
    EXPECT_TRUE(spinner->IsShown()) << "still fading out";
    Seconds(0.2f);
    EXPECT_FALSE(spinner->IsShown());

    // A later spinner without a limit is not stopped by the old 35 seconds.
    spinner->StartSpinner(0);
    // Longer than 35 s even when counted from this second start, so a leftover limit would have
    // hidden the spinner by now.
    Seconds(40.0f);
    EXPECT_TRUE(spinner->IsShown());
}

TEST_F(MainScreenTest, ASpinnerWithoutALimitKeepsTheEarlierOne) {
    SpinnerPopupHandler* spinner = screen.Spinner;
    spinner->StartSpinner(35);
    Seconds(10.0f);
    spinner->StartSpinner(0);
    // 10 + 25.5 = 35.5 s since the first start: the limit has passed, but the fade has run for
    // only half a second.
    Seconds(25.5f);
    EXPECT_TRUE(spinner->IsShown()) << "fading out after the 35 seconds";
    Seconds(1.0f);
    EXPECT_FALSE(spinner->IsShown());

    // A new limit replaces the old one.
    spinner->StartSpinner(35);
    Seconds(30.0f);
    spinner->StartSpinner(10);
    // 30 + 8 = 38 s is past the old limit, yet only 8 s into the new one. The next 3 s reach 11 s,
    // which leaves room for the limit of 10 and the fade.
    Seconds(8.0f);
    EXPECT_TRUE(spinner->IsShown()) << "35 s have passed, but the new limit is 10";
    Seconds(3.0f);
    EXPECT_FALSE(spinner->IsShown());
}

TEST_F(MainScreenTest, ASplashRequestedWhileOnePlaysStartsOverWithTheNewKind) {
    BonusEffectSplashScreenWindowHandler* splash = screen.Splash;
    splash->Show(RewardType::FlySpeed);
    EXPECT_EQ(splash->Label->Term(), "Speedx2Splash");
    EXPECT_TRUE(splash->IconFlySpeed->ActiveSelf());
    EXPECT_TRUE(splash->StripeType1->ActiveSelf());
    Seconds(1.5f);  // in, and on its way out

    splash->Show(RewardType::HardCurrency);
    EXPECT_EQ(splash->Label->Term(), "Splash_HardCurrency");
    EXPECT_TRUE(splash->IconHardCurrency->ActiveSelf());
    EXPECT_FALSE(splash->IconFlySpeed->ActiveSelf());
    EXPECT_TRUE(splash->StripeType2->ActiveSelf());
    EXPECT_FALSE(splash->StripeType1->ActiveSelf());
    Frames(1);
    EXPECT_LT(splash->Front1->GetTransform().LocalPosition().x, -1000.0f) << "back off screen, sweeping in again";
    Seconds(0.8f);
    EXPECT_NEAR(splash->Front1->GetTransform().LocalPosition().x, 0.0f, 1.0f) << "at rest in the middle";
    // Together with the single frame and the 0.8 s above, this comes to about 2.2 s since the
    // restart.
    Seconds(1.4f);
    EXPECT_FALSE(splash->IsShown()) << "out and hidden 2 s after the restart";
}

TEST_F(MainScreenTest, AnUnknownSplashKindPlaysWithoutIconOrStripe) {
    BonusEffectSplashScreenWindowHandler* splash = screen.Splash;
    // A known kind goes first so that there is an icon, a stripe and a label for the unknown kind
    // to clear or leave.
    splash->Show(RewardType::LootBox);
    splash->Show(static_cast<RewardType>(9));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Trying to lunch splash animation with unknown type."));
    EXPECT_TRUE(splash->IsShown());
    EXPECT_FALSE(splash->IconLootBox->ActiveSelf());
    EXPECT_FALSE(splash->StripeType2->ActiveSelf());
    EXPECT_EQ(splash->Label->Term(), "BonusLootBoxSplash") << "the label is left as it was";
}

TEST_F(MainScreenTest, TheCrossPromotionBadgeReturnsAtEvenBestLevelsFromFour) {
    LoadPlayer();
    Frames(2);
    EXPECT_TRUE(screen.CrossPromoBadge->IsBadgeShown());
    player.SetOpenedCrossPromoWindow(true);
    EXPECT_FALSE(screen.CrossPromoBadge->IsBadgeShown());

    // The steps build on each other, starting from a best level of 1 in the save: 5 leaves the
    // badge hidden, 6 brings it back, and 7 keeps it because an odd level changes nothing.
    const struct {
        int level;
        bool shown;
    } steps[] = {{5, false}, {6, true}, {7, true}};
    for (const auto& step : steps) {
        player.UpdateMaxGameItemLevelReached(step.level);
        EXPECT_EQ(screen.CrossPromoBadge->IsBadgeShown(), step.shown) << "best level " << step.level;
    }
    // Hides the badge again, so that a wrong reaction to 7 or 9 would show.
    player.SetOpenedCrossPromoWindow(true);
    player.UpdateMaxGameItemLevelReached(7);  // not higher: no change
    player.UpdateMaxGameItemLevelReached(9);
    EXPECT_FALSE(screen.CrossPromoBadge->IsBadgeShown()) << "odd levels leave the choice alone";
}

}  // namespace
}  // namespace game
