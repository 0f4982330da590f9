/*
 * Checks the window that sells tier 2 currency for money and the one that pays hard currency for
 * watched videos. The tests call the button handlers directly, then compare balances, labels,
 * sounds and log lines. The exchange tests first set the money to an exact sum, because each
 * expected amount follows from it. The video tests ask for a video and then answer it through the
 * fake, since a reward depends on that answer.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "tests/game/rewards/DailyFixture.h"

namespace game::dailytest {
namespace {

using engine::TimeSpan;

// Typed amounts against a balance of 25,000 at the default rate (10,000 a unit).
struct TypedCase {
    const char* name;
    const char* typed;
    // 0 for text that is not accepted as a whole amount. An amount above the balance is still read
    // as typed, so 3 stays 3 although it cannot be bought.
    int amount;     // what the window reads
    bool buyable;   // the buy button
    int tier2After; // after pressing buy
    int moneyAfter;
};

class ExchangeTyped : public DailyTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(ExchangeTyped, OnlyWholeAmountsWithinTheBalanceBuy) {
    Load();
    // Emptying the purse first makes the balance exactly 25,000, whatever a new game starts with.
    player.TryRemoveMoney(player.GetCurrentMoney());
    player.AddMoneyNoMultipliers(BigInt(25000), false);
    exchange->OpenWindow();
    exchange->InputAmount->SetText(GetParam().typed);
    EXPECT_EQ(exchange->InputAmount->GetText(), GetParam().typed);  // left as typed
    EXPECT_EQ(exchange->CurrentAmountTier2ToBuy(), BigInt(GetParam().amount));
    EXPECT_EQ(exchange->BuyButton->Interactable(), GetParam().buyable);
    // The handler is called even where the button is disabled, so the refused rows show that the
    // handler itself moves no money.
    exchange->OnBuyButtonPressed();
    EXPECT_EQ(player.GetTier2Currency(), BigInt(GetParam().tier2After));
    EXPECT_EQ(player.GetCurrentMoney(), BigInt(GetParam().moneyAfter));
}

// "2" costs 20,000 and leaves 5,000; "3" would cost 30,000 and is refused. "5-" and "1e9" count as
// 0 as a whole, so no leading digits are picked out of them.
INSTANTIATE_TEST_SUITE_P(
    Amounts, ExchangeTyped,
    ::testing::Values(TypedCase{"Zero", "0", 0, false, 0, 25000}, TypedCase{"One", "1", 1, true, 1, 15000},
                      TypedCase{"TheBalance", "2", 2, true, 2, 5000},
                      TypedCase{"AboveTheBalance", "3", 3, false, 0, 25000},
                      TypedCase{"Negative", "-5", 0, false, 0, 25000},
                      TypedCase{"TrailingMinus", "5-", 0, false, 0, 25000},
                      TypedCase{"Exponent", "1e9", 0, false, 0, 25000},
                      TypedCase{"NoDigits", "abc", 0, false, 0, 25000},
                      TypedCase{"Empty", "", 0, false, 0, 25000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, ExchangeSteppersAndMaximum) {
    Load();
    player.TryRemoveMoney(player.GetCurrentMoney());
    player.AddMoneyNoMultipliers(BigInt(25000), false);
    exchange->OpenWindow();
    // The maximum is the number of whole units the balance pays for: 25,000 at 10,000 each gives
    // 2, and 5,000 is left over.
    exchange->OnMaxButtonPressed();
    EXPECT_EQ(exchange->CurrentAmountTier2ToBuy(), BigInt(2));
    EXPECT_EQ(exchange->InputAmount->GetText(), "2");
    EXPECT_EQ(exchange->TotalPriceMoney(), BigInt(20000));
    // Plus one is not held at the maximum: it goes to 3, which costs 30,000, and the buy button is
    // disabled.
    exchange->OnPlusOneButtonPressed();
    EXPECT_FALSE(exchange->BuyButton->Interactable());
    exchange->OnMinButtonPressed();
    EXPECT_EQ(exchange->CurrentAmountTier2ToBuy(), BigInt(1));
    exchange->OnMinusOneButtonPressed();
    // The first press went from 1 to 0; this one has to stay at 0 and not reach -1.
    exchange->OnMinusOneButtonPressed();
    EXPECT_EQ(exchange->CurrentAmountTier2ToBuy(), BigInt(0));
    // The last minus press changed nothing but still clicks, so it is part of the six.
    EXPECT_EQ(Count(SoundId::ClickBasic), 6);  // the opening and five steps
}

TEST_F(DailyTest, ExchangeRefusedForLackOfMoneyLogsAndMovesNothing) {
    Load();
    player.TryRemoveMoney(player.GetCurrentMoney());
    player.AddMoneyNoMultipliers(BigInt(25000), false);
    exchange->OpenWindow();
    exchange->InputAmount->SetText("2");
    // The money drops after the amount was typed: 15,000 is left for a price of 20,000. The button
    // has to react without a new input.
    player.TryRemoveMoney(BigInt(10000));
    EXPECT_FALSE(exchange->BuyButton->Interactable());  // follows the money while open
    // Calling the handler past the disabled button reaches its own check, which logs the refusal.
    exchange->OnBuyButtonPressed();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Not enough money when trying to buy tier2 currency (2) for (20,000), player has (15,000)."));
    EXPECT_EQ(player.GetTier2Currency(), BigInt(0));
    EXPECT_EQ(Count(SoundId::GoldForTier2Exchange), 0);
}

// ---------------------------------------------------------------- hard currency for videos

TEST_F(DailyTest, SevenVideosPayTheLadderThenItPausesTenMinutes) {
    Load();
    hardForAds->OpenWindow();
    // Step i shows and pays i, so seven videos give 1 + 2 + ... + 7 = 28. The label is read before
    // the video, as it announces the coming reward.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(hardForAds->CurrentRewardText->GetText(), "+" + std::to_string(i));
        hardForAds->GiveHardCurrencyForAds();
        video.Answer(AdShowResult::Finished);
        world.Wait(10.0f);
    }
    EXPECT_EQ(player.HardCurrency(), 28);
    // The button and its timer are checked after a frame has run, so that the window can show the
    // pause.
    Frames(1);
    EXPECT_FALSE(hardForAds->ButtonAds->Interactable());
    EXPECT_TRUE(hardForAds->ButtonTimerText->GetGameObject()->ActiveSelf());
    // A press during the pause must not ask for an eighth video; the count of placements stays at
    // seven.
    hardForAds->GiveHardCurrencyForAds();
    EXPECT_EQ(video.Placements.size(), 7u);
    // Ten minutes after the seventh the ladder starts again at 1.
    world.clock.Advance(TimeSpan::FromMinutes(10));
    Frames(2);
    EXPECT_EQ(hardForAds->CurrentReward(), 1);
    EXPECT_EQ(hardForAds->CurrentRewardText->GetText(), "+1");
    EXPECT_TRUE(hardForAds->ButtonAds->Interactable());
    // Ten seconds were waited after the seventh video and ten minutes were added, 610 s against a
    // pause of 600 s, hence -10.
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "timeUntilReset.TotalSeconds: -10.000000"));
}

struct HardVideoCase {
    const char* name;
    AdShowResult result;
    int hardCurrency;
    int nextReward;
    bool noAdsMessage;
};

class HardForAdsVideo : public DailyTest, public ::testing::WithParamInterface<HardVideoCase> {};

// Asking for the video pays nothing by itself; the answer decides about the reward, the next step
// and the message.
TEST_P(HardForAdsVideo, OnlyAFinishedVideoClimbsTheLadder) {
    Load();
    hardForAds->OpenWindow();
    hardForAds->GiveHardCurrencyForAds();
    ASSERT_THAT(video.Placements, ::testing::ElementsAre("hard_for_ads"));
    video.Answer(GetParam().result);
    EXPECT_EQ(player.HardCurrency(), GetParam().hardCurrency);
    EXPECT_EQ(hardForAds->CurrentReward(), GetParam().nextReward);
    EXPECT_EQ(NoAdsMessageShown(), GetParam().noAdsMessage);
}

// A finished video pays 1 and moves the ladder to 2. Skipped and failed both leave it at 1 with
// nothing paid, and only the failed one shows the message that there are no ads.
INSTANTIATE_TEST_SUITE_P(Results, HardForAdsVideo,
                         ::testing::Values(HardVideoCase{"Finished", AdShowResult::Finished, 1, 2, false},
                                           HardVideoCase{"Skipped", AdShowResult::Skipped, 0, 1, false},
                                           HardVideoCase{"Failed", AdShowResult::Failed, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, TenMinutesWithoutAVideoStartTheLadderAgain) {
    Load();
    hardForAds->OpenWindow();
    // Three videos bring the ladder to 4, short of the seven that start the pause, so this is the
    // reset by idle time alone.
    for (int i = 0; i < 3; ++i) {
        hardForAds->GiveHardCurrencyForAds();
        video.Answer(AdShowResult::Finished);
    }
    hardForAds->CloseWindow();
    // The time passes while the window is closed and no frame is run before the label is read, so
    // the opening itself has to notice that the ladder has run out.
    world.clock.Advance(TimeSpan::FromMinutes(10));
    hardForAds->OpenWindow();
    EXPECT_EQ(hardForAds->CurrentRewardText->GetText(), "+1");
    hardForAds->CloseWindow();
    // The first close is valid; this second one finds the window closed and is logged as an error.
    hardForAds->CloseWindow();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "Trying to close HardCurrencyForAdsWindowHandler window, but it is not opened."));
}

}  // namespace
}  // namespace game::dailytest
