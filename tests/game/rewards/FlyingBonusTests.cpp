/*
 * Follows the flying bonus from its timed arrival to the reward its window gives. The first tests
 * move the world clock and watch the object fly in, sweep, leave and return. The later ones queue
 * a number in the scripted random source and open the window, which draws its reward type from it,
 * so the number has to be queued before OpenWindow. Payment then goes by crystals, video or the
 * free button, and the tests look at the board, the player's balances and the boost times.
 */
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace game::rewardstest {
namespace {

using ::testing::ElementsAre;

// Looks up the value that a localized text fills in for a named placeholder. A missing name gives
// an empty string, so the comparison in the test fails instead of the lookup.
std::string Param(const engine::LocalizedText* text, const std::string& name) {
    for (const auto& [key, value] : text->Params())
        if (key == name) return value;
    return "";
}

// The cast is unchecked: the object must have a RectTransform. The tests compare the result with
// half the band's width, so 0 stands for the middle of the band.
float X(const engine::GameObject* object) {
    return static_cast<const engine::RectTransform&>(object->GetTransform()).AnchoredPosition().x;
}

// ---------------------------------------------------------------- timing

TEST_F(RewardsTest, TheFlyingBonusComesAfter90SecondsAndLeavesAfter20) {
    Load();
    world.Wait(90.0f);
    EXPECT_FALSE(ufo->IsActive()) << "more than 90 seconds";
    // Goes on frame by frame, for at most 60 frames, and stops at the one in which the bonus
    // appears. The later waits count from that moment, so a coarser step would shift the positions
    // checked below.
    int frames = 0;
    while (!ufo->IsActive() && frames++ < 60) world.Wait(1.0f / 60.0f);
    ASSERT_TRUE(ufo->IsActive());
    EXPECT_TRUE(ufo->UfoObject->ActiveSelf());
    EXPECT_EQ(Count(SoundId::BonusSpawned), 1);
    const float band = static_cast<const engine::RectTransform&>(ufo->GetGameObject()->GetTransform()).Size().x;
    // From 240 outside the edge to 120 inside it are 360 units in two seconds, about 3 a frame on
    // average, so a tolerance of 8 allows for the frame already flown.
    EXPECT_NEAR(X(ufo->UfoObject), band * 0.5f + 240.0f, 8.0f) << "starts outside the right edge (one frame in)";
    world.Wait(2.0f);
    EXPECT_NEAR(X(ufo->UfoObject), band * 0.5f - 120.0f, 2.0f) << "flown in";
    EXPECT_TRUE(ufo->DirectionIsLeft());
    world.Wait(7.9f);
    EXPECT_NEAR(X(ufo->UfoObject), -band * 0.5f + 120.0f, 2.0f) << "swept to the left edge";
    EXPECT_FALSE(ufo->DirectionIsLeft()) << "turned there";

    world.Wait(10.0f);  // 19.9 s since it came
    EXPECT_TRUE(ufo->IsActive());
    world.Wait(0.2f);
    EXPECT_FALSE(ufo->IsActive()) << "not tapped within 20 seconds";
    EXPECT_TRUE(ufo->DirectionIsLeft()) << "flies off to the left";
    // IsActive turns false when the bonus starts to leave, but the object stays visible until it
    // has flown off, about two seconds later.
    world.Wait(2.1f);
    EXPECT_FALSE(ufo->UfoObject->ActiveSelf());
    // The 90 seconds run from the moment it stopped being active, not from when it was hidden.
    // That was about 0.1 s before the flight off, so this check falls at 89.7 s and the next one
    // at 90.3 s.
    world.Wait(87.5f);
    EXPECT_FALSE(ufo->IsActive());
    world.Wait(0.6f);
    EXPECT_TRUE(ufo->IsActive()) << "the next one 90 seconds after the last left";
}

TEST_F(RewardsTest, BeforeItsTutorialStepNoFlyingBonusComesOnItsOwn) {
    // Set before Load, so that the save is loaded with the tutorial step still open.
    ufoTutorialDone = false;
    Load();
    world.Wait(300.0f);
    EXPECT_FALSE(ufo->IsActive());
    ufo->ShowBonusForTutorial();
    // Far beyond the 20 seconds after which an ordinary bonus leaves.
    world.Wait(600.0f);
    EXPECT_TRUE(ufo->IsActive()) << "the tutorial's object waits to be tapped";
    ufo->OnObjectClicked();
    EXPECT_TRUE(ufoWindow->IsOpened());
    EXPECT_EQ(ufoWindow->CurrentRewardType(), FlyingBonusUfoWindowRewardType::IncomeBoost);
}

TEST_F(RewardsTest, ATapOpensTheWindowAndTheNextBonusWaitsForItsClose) {
    Load();
    // Brings the bonus at once, without the 90 seconds of waiting; the second after it lets the
    // object fly in far enough to be tapped.
    ufo->BonusShow();
    world.Wait(1.0f);
    ASSERT_TRUE(world.pointer.TapObject(*ufo->UfoObject));
    EXPECT_TRUE(ufoWindow->IsOpened());
    EXPECT_FALSE(ufo->UfoObject->ActiveSelf());
    // Long enough for two bonuses if the timer ran on behind the open window.
    world.Wait(200.0f);
    EXPECT_FALSE(ufo->IsActive()) << "none while the window is open";
    // The wait starts afresh at the close: nothing after 89 s, a new bonus by 90.5 s.
    ufoWindow->CloseWindow();
    world.Wait(89.0f);
    EXPECT_FALSE(ufo->IsActive());
    world.Wait(1.5f);
    EXPECT_TRUE(ufo->IsActive());
}

// ---------------------------------------------------------------- rewards

struct RewardCase {
    std::string name;
    int drawn;  // the scripted draw: 1 boxes, 2 income boost, 3 gold
    int crystals;
    std::optional<AdShowResult> video;  // empty: crystals (or the free button for gold)
    // A given reward also closes the window; a refused one leaves it open.
    bool given;
    int crystalsLeft;
    bool noAdsMessage;
};

class FlyingBonusRewards : public RewardsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(FlyingBonusRewards, EachRewardIsGivenOnlyWhenPaid) {
    const RewardCase& c = GetParam();
    Load(c.crystals);
    player.AddIncome(BigInt(1000));
    // The number is the value of the reward type itself, as the cast below shows.
    world.random.QueueInt(c.drawn);
    ufoWindow->OpenWindow();
    const auto type = static_cast<FlyingBonusUfoWindowRewardType>(c.drawn);
    ASSERT_EQ(ufoWindow->CurrentRewardType(), type);
    // Gold has its own free button, and the two ways to pay are hidden for it; for boxes and
    // boosts it is the other way round.
    const bool free = type == FlyingBonusUfoWindowRewardType::FreeGold;
    EXPECT_EQ(ufoWindow->FreeCollectButton->ActiveSelf(), free);
    EXPECT_EQ(ufoWindow->BuyCollectButtonsParent->ActiveSelf(), !free);

    // Taken before the reward, so that each row without gold also proves that the money did not
    // change.
    const BigInt money = player.GetCurrentMoney();
    if (free) {
        ufoWindow->CollectRewardForFree();
    } else if (c.video) {
        ufoWindow->BuyRewardForAds();
        EXPECT_THAT(video.Placements, ElementsAre("flying_bonus_ufo_reward_" + std::string(EnumName(type))));
        video.Answer(*c.video);
    } else {
        ufoWindow->BuyRewardForHardCurrency();
    }
    EXPECT_EQ(ufoWindow->IsOpened(), !c.given);
    EXPECT_EQ(player.HardCurrency(), c.crystalsLeft);
    EXPECT_EQ(NoAdsMessageShown(), c.noAdsMessage);
    EXPECT_EQ(board.BonusBoxes, c.given && c.drawn == 1 ? 4 : 0);
    EXPECT_EQ(player.IsIncomeBoostActive(), c.given && c.drawn == 2);
    if (c.given && c.drawn == 2) {
        // No boost was running before, so the 60 seconds count from now.
        EXPECT_EQ(player.IncomeTimedBonusFinishTime(), world.clock.UtcNow().AddSeconds(60));
    }
    // Add changes the object it is called on, so the expected sum is built on a copy. 0.2 hours
    // are the twelve minutes of gold.
    BigInt gold = money.Clone();
    if (c.given && c.drawn == 3) gold.Add(player.GetTimeWarpRewardForHours(0.2f));
    EXPECT_EQ(player.GetCurrentMoney(), gold);
}

// The price is 3 crystals: 3 leave 0, 5 leave 2, and 2 are too few and stay untouched. A skipped
// and a failed video both give nothing, but only the failed one shows the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyingBonusRewards,
    ::testing::Values(RewardCase{"BoxesForVideo", 1, 0, AdShowResult::Finished, true, 0, false},
                      RewardCase{"BoxesVideoSkipped", 1, 0, AdShowResult::Skipped, false, 0, false},
                      RewardCase{"BoxesVideoFailed", 1, 0, AdShowResult::Failed, false, 0, true},
                      RewardCase{"BoxesForCrystals", 1, 3, std::nullopt, true, 0, false},
                      RewardCase{"BoxesTwoCrystalsAreTooFew", 1, 2, std::nullopt, false, 2, false},
                      RewardCase{"IncomeBoostForVideo", 2, 0, AdShowResult::Finished, true, 0, false},
                      RewardCase{"IncomeBoostVideoSkipped", 2, 0, AdShowResult::Skipped, false, 0, false},
                      RewardCase{"IncomeBoostVideoFailed", 2, 0, AdShowResult::Failed, false, 0, true},
                      RewardCase{"IncomeBoostForCrystals", 2, 5, std::nullopt, true, 2, false},
                      RewardCase{"IncomeBoostTwoCrystalsAreTooFew", 2, 2, std::nullopt, false, 2, false},
                      RewardCase{"GoldIsFree", 3, 0, std::nullopt, true, 0, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(RewardsTest, TheFreeGoldIsTwelveMinutesOfBaseIncomeWhateverBoostsRun) {
    Load();
    player.AddIncome(BigInt(1000));
    player.AddSpeedBoostTime(600);
    player.AddIncomeBoostTime(600);
    world.random.QueueInt(3);
    ufoWindow->OpenWindow();
    BigInt expected(1000);
    expected.Multiply(player.IncomeUpgradeMultiplier());
    // Twelve minutes are 720 seconds. The running speed and income boosts are left out of the
    // expected sum on purpose, while the permanent upgrade multiplier is in it.
    expected.Multiply(720);
    EXPECT_EQ(Param(ufoWindow->RewardFreeGoldText, "GOLD"), expected.ToString());
}

TEST_F(RewardsTest, TwoIncomeBoostsAddAMinuteEachUpToTheCap) {
    Load(20);
    // 820 s plus the first minute make 880; the second would make 940 and is cut to 900.
    player.AddIncomeBoostTime(820);
    for (int i = 0; i < 2; ++i) {
        world.random.QueueInt(2);
        ufoWindow->OpenWindow();
        ufoWindow->BuyRewardForHardCurrency();
    }
    EXPECT_EQ(player.IncomeTimedBonusFinishTime(), world.clock.UtcNow().AddSeconds(900));
}

TEST_F(RewardsTest, TheTutorialsFreeTapGivesTheRewardWithoutAVideo) {
    Load();
    world.random.QueueInt(1);
    ufoWindow->OpenWindow();
    // Set after OpenWindow, because each opening clears it.
    ufoWindow->DontShowAdsGiveFreeReward = true;
    ufoWindow->BuyRewardForAds();
    EXPECT_TRUE(video.Placements.empty());
    EXPECT_EQ(board.BonusBoxes, 4);
    world.random.QueueInt(1);
    ufoWindow->OpenWindow();
    EXPECT_FALSE(ufoWindow->DontShowAdsGiveFreeReward) << "cleared at every opening";
}

// The tutorial's claim needs no video, and its button says so; the next
// opening asks for a video again.
TEST_F(RewardsTest, TheFreeClaimsButtonSaysFreeUntilTheNextOpening) {
    Load();
    world.random.QueueInt(1);
    ufoWindow->OpenWindow();
    ASSERT_NE(ufoWindow->VideoButtonCaption, nullptr);
    EXPECT_EQ(ufoWindow->VideoButtonCaption->Term(), "Button_Watch");
    // Marks the claim as free and changes the caption while the video button stays visible; the
    // BuyRewardForAds below then asks for no video.
    ufoWindow->GiveRewardWithoutVideo();
    EXPECT_TRUE(ufoWindow->DontShowAdsGiveFreeReward);
    EXPECT_TRUE(ufoWindow->VideoButton->ActiveSelf());
    EXPECT_EQ(ufoWindow->VideoButtonCaption->Term(), "Button_Free");
    ufoWindow->BuyRewardForAds();
    EXPECT_TRUE(video.Placements.empty());
    world.random.QueueInt(1);
    ufoWindow->OpenWindow();
    EXPECT_EQ(ufoWindow->VideoButtonCaption->Term(), "Button_Watch");
}

TEST_F(RewardsTest, ALateSecondVideoAnswerGivesNothingMore) {
    Load();
    world.random.QueueInt(1);
    ufoWindow->OpenWindow();
    ufoWindow->BuyRewardForAds();
    // Keeps a copy of the callback, so that the same request can be answered a second time after
    // Answer has used it.
    auto pending = video.Pending;
    video.Answer(AdShowResult::Finished);
    pending(AdShowResult::Finished);
    // Four boxes are one reward; a second payment would make it eight.
    EXPECT_EQ(board.BonusBoxes, 4);
}

TEST_F(RewardsTest, ClosingAClosedFlyingBonusWindowIsLogged) {
    Load();
    ufoWindow->CloseWindow();
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "Trying to close game::FlyingBonusUfoWindow, but it is not opened."));
}

}  // namespace
}  // namespace game::rewardstest
