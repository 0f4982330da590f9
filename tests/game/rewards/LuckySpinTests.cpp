/*
 * Checks the lucky wheel: how it draws a sector, what a spin costs, how long it turns and when the
 * prize is paid. A press takes the price and starts the turn, and the prize follows at the stop or
 * at a save that comes before it. The tests queue the sector draw, and where it matters the
 * duration, before they press. Moving the world clock then brings the wheel to its stop.
 */
#include <array>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tests/game/rewards/DailyFixture.h"

namespace game::dailytest {
namespace {

using engine::TimeSpan;

// Over 60,000 seeded draws each sector comes up within 1 % of its weight.
TEST_F(DailyTest, TheWheelsSectorsFollowTheirWeights) {
    // A fixed seed gives the same draws in each run, so the result cannot change by chance.
    engine::SeededRandom seeded(20260314);
    LuckySpinWindow* drawer = nullptr;
    {
        engine::Scene::ActivationBatch batch(world.scene);
        drawer = LuckySpinWindow::Build(*screen.Main->GetViews().PopupWindowsParent, theme);
    }
    // This wheel only draws sectors and is never opened or spun, so it goes without a save
    // manager, video, message window and the last collaborator.
    drawer->Construct(player, world.clock, seeded, nullptr, nullptr, nullptr, nullptr);
    constexpr int Draws = 60000;
    std::array<int, LuckySpinWindow::SectorCount> counts{};
    for (int i = 0; i < Draws; ++i) ++counts[static_cast<std::size_t>(drawer->DrawSector())];
    for (int s = 0; s < LuckySpinWindow::SectorCount; ++s) {
        // 332 is the sum of the weights. The tolerance is a difference in share, not a part of the
        // weight: sector 0 with weight 6 is expected at 6 / 332 = 0.018, about 1,084 of the draws,
        // and passes between 0.008 and 0.028.
        const double expected = LuckySpinWindow::RewardsWeights[static_cast<std::size_t>(s)] / 332.0;
        EXPECT_NEAR(counts[static_cast<std::size_t>(s)] / static_cast<double>(Draws), expected, 0.01)
            << LuckySpinWindow::GetNameFromRewardItemNumber(s);
    }
}

// The three ways to pay, each with its refusal; the price goes at the press, the prize at the stop.
struct PaymentCase {
    const char* name;
    int hardCurrency;
    int attempts;     // usable video attempts
    bool freeSpin;    // the free spin is due
    int way;          // 0 free, 1 video, 2 crystals
    // Matters only in the video rows that have an attempt left.
    AdShowResult videoResult;
    bool spins;
    int hardCurrencyAfterPress;
    int attemptsAfterPress;
};

class WheelPayments : public DailyTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(WheelPayments, TakeThePriceAtThePressAndPayAtTheStop) {
    const PaymentCase& c = GetParam();
    Load(c.hardCurrency, [&](GameSaveDtoV2& save) {
        auto& entry = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0];
        // Due since a minute ago, or only in three hours.
        entry.FreeLuckySpinAvailabilityTime =
            c.freeSpin ? world.clock.UtcNow() - TimeSpan::FromMinutes(1) : world.clock.UtcNow() + TimeSpan::FromHours(3);
        entry.SpinAttemptsAvailabilityTimes.clear();
        // Usable attempts come first with a time long past, the others lie in the future. With one
        // attempt the list is the minimum time, then three and four hours from now.
        for (int i = 0; i < 3; ++i)
            entry.SpinAttemptsAvailabilityTimes.push_back(i < c.attempts ? engine::DateTimeOffset::MinValue()
                                                                         : world.clock.UtcNow().AddHours(2 + i));
    });
    world.random.QueueInt(200);  // sector 3: "IncomeBoost x60" (draws below 332: 6+110+22 = 138 .. 248)
    wheel->OpenWindow();
    // Kept to show that a refused press does not move the time of the next free spin.
    const auto freeBefore = player.FreeLuckySpinAvailabilityTime;
    if (c.way == 0) wheel->UseFreeLuckySpin();
    if (c.way == 1) {
        wheel->BuyForAds();
        // Without an attempt no answer is given, as the press is expected to be refused before a
        // video is asked for.
        if (c.attempts > 0) video.Answer(c.videoResult);
    }
    if (c.way == 2) wheel->BuyForHardCurrency();
    EXPECT_EQ(wheel->IsSpinning(), c.spins);
    EXPECT_EQ(player.HardCurrency(), c.hardCurrencyAfterPress);
    // A video attempt is used up only by a finished video; after a skipped or failed one both
    // attempts are still there.
    EXPECT_EQ(player.SpinAttemptsAvailable(), c.attemptsAfterPress);
    if (c.way == 0 && c.spins) {
        EXPECT_EQ(player.FreeLuckySpinAvailabilityTime, world.clock.UtcNow().AddHours(24));
    }
    if (!c.spins) {
        EXPECT_EQ(player.FreeLuckySpinAvailabilityTime, freeBefore);
    }
    // The price is already gone here, but the boost must wait for the wheel to stop.
    EXPECT_FALSE(player.IsIncomeBoostActive());
    // Longer than the longest turn of seven seconds, so the drawn duration does not matter.
    world.AdvanceSeconds(7.5f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(player.IsIncomeBoostActive(), c.spins);
}

// Crystals cost 5 a spin: 12 leave 7, and 4 are too few and stay. The free row leaves the three
// video attempts alone, so the ways to pay do not draw on each other.
INSTANTIATE_TEST_SUITE_P(
    Ways, WheelPayments,
    ::testing::Values(PaymentCase{"Free", 0, 3, true, 0, AdShowResult::Finished, true, 0, 3},
                      PaymentCase{"FreeNotDue", 0, 3, false, 0, AdShowResult::Finished, false, 0, 3},
                      PaymentCase{"VideoFinished", 0, 1, false, 1, AdShowResult::Finished, true, 0, 0},
                      PaymentCase{"VideoSkipped", 0, 2, false, 1, AdShowResult::Skipped, false, 0, 2},
                      PaymentCase{"VideoFailed", 0, 2, false, 1, AdShowResult::Failed, false, 0, 2},
                      PaymentCase{"NoVideoAttempts", 0, 0, false, 1, AdShowResult::Finished, false, 0, 0},
                      PaymentCase{"Crystals", 12, 3, false, 2, AdShowResult::Finished, true, 7, 3},
                      PaymentCase{"TooFewCrystals", 4, 3, false, 2, AdShowResult::Finished, false, 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, PressingWhileTheWheelTurnsCostsNothing) {
    Load(20);
    wheel->OpenWindow();
    wheel->BuyForHardCurrency();
    ASSERT_TRUE(wheel->IsSpinning());
    // The three ways to pay are tried during the turn. 20 less one price of 5 is 15, and no video
    // is asked for.
    wheel->BuyForHardCurrency();
    wheel->UseFreeLuckySpin();
    wheel->BuyForAds();
    EXPECT_EQ(player.HardCurrency(), 15);
    EXPECT_TRUE(video.Placements.empty());
}

TEST_F(DailyTest, TheTurnLastsFourToSevenSecondsAndStopsOnTheDrawnSector) {
    Load(20);
    // Sector 2 covers the draws 116 to 137: the weights 6 and 110 come before it and its own is
    // 22.
    world.random.QueueInt(120);    // sector 2, "Crystals x20"
    world.random.QueueFloat(5.5f); // 5.5 s: 6 turns (halves to even)
    wheel->OpenWindow();
    wheel->BuyForHardCurrency();
    EXPECT_EQ(wheel->SpinningSector(), 2);
    EXPECT_FLOAT_EQ(wheel->SpinDuration(), 5.5f);
    world.AdvanceSeconds(5.0f);
    EXPECT_TRUE(wheel->IsSpinning());
    // Price paid, prize not yet: 20 - 5 = 15. After the stop the 20 crystals bring it to 35.
    EXPECT_EQ(player.HardCurrency(), 15);
    world.AdvanceSeconds(0.6f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(player.HardCurrency(), 35);
    // Six full turns plus two sectors of 60 degrees make 2,280; the angle is not brought back
    // below 360.
    EXPECT_FLOAT_EQ(wheel->SpinnableObject->GetTransform().LocalRotation(), 6 * 360.0f + 2 * 60.0f);
}

// A spin still turning when a save comes (the app paused, the world left) pays first, once, and is in that save.
struct InterruptCase {
    const char* name;
    bool closeWindowFirst;
};

class WheelInterrupted : public DailyTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(WheelInterrupted, PaysOnceBeforeTheSave) {
    Load(20);
    world.random.QueueInt(120);  // sector 2, 20 crystals
    wheel->OpenWindow();
    wheel->BuyForHardCurrency();
    world.AdvanceSeconds(1.0f);
    // Closing the window must not lose the prize: both rows end with the same 35.
    if (GetParam().closeWindowFirst) wheel->CloseWindow();
    world.Saves().SaveNow();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_EQ(player.HardCurrency(), 35);
    // Read from the written file, so the prize was added before the record was stored and not just
    // afterwards in memory.
    EXPECT_EQ(world.SaveFileJson()["GlobalPlayerInfoSaveEntryDto"]["HardCurrency"], 35);
    // Runs past the time at which the turn would have ended. A second payment there or at the next
    // save would give 55.
    world.AdvanceSeconds(8.0f);
    world.Saves().SaveNow();
    EXPECT_EQ(player.HardCurrency(), 35);
}

INSTANTIATE_TEST_SUITE_P(Saves, WheelInterrupted,
                         ::testing::Values(InterruptCase{"SaveWhileTurning", false},
                                           InterruptCase{"WindowClosedThenSave", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyTest, EachSectorPaysItsPrize) {
    Load(0);
    player.AddIncome(BigInt(10));
    // GiveReward is called without a spin, so no price is taken and the 20 crystals below are the
    // whole balance.
    wheel->GiveReward(1);
    EXPECT_EQ(board.BonusBoxes, 4);
    wheel->GiveReward(5);
    EXPECT_TRUE(player.IsSpeedBoostActive());
    wheel->GiveReward(2);
    EXPECT_EQ(player.HardCurrency(), 20);
    // 9 belongs to no sector; it is logged and named "Unknown".
    wheel->GiveReward(9);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Trying to give unknown reward for spinning lucky wheel: 9"));
    EXPECT_EQ(LuckySpinWindow::GetNameFromRewardItemNumber(9), "Unknown");
}

TEST_F(DailyTest, TheLastVideoAttemptLeavesTheTimeUntilTheNextOne) {
    Load(0, [&](GameSaveDtoV2& save) {
        auto& entry = save.GlobalPlayerInfoSaveEntryDto.PlayerInfoSaveEntrysList[0];
        // One attempt is ready and the others return in five and six hours. Once the ready one is
        // used, the timer has to show the nearest of the waiting times, the five hours.
        entry.SpinAttemptsAvailabilityTimes = {engine::DateTimeOffset::MinValue(), world.clock.UtcNow().AddHours(5),
                                               world.clock.UtcNow().AddHours(6)};
    });
    wheel->OpenWindow();
    EXPECT_EQ(wheel->AttemptsText->GetText(), "(1/3)");
    wheel->BuyForAds();
    video.Answer(AdShowResult::Finished);
    // The labels are read after a frame has run, so that the window can show the used attempt.
    Frames(1);
    EXPECT_EQ(wheel->AttemptsText->GetText(), "(0/3)");
    EXPECT_FALSE(wheel->AdsButton->Interactable());
    EXPECT_TRUE(wheel->AdsButtonTimer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(wheel->AdsButtonTimer->GetText(), "05:00:00");
}

TEST_F(DailyTest, TheFirstOpeningSetsTheFlag) {
    Load(0);
    // Makes sure the flag starts unset; otherwise the check after the opening would prove nothing.
    ASSERT_FALSE(player.OpenedLuckySpinWindow);
    wheel->OpenWindow();
    EXPECT_TRUE(player.OpenedLuckySpinWindow);
}

}  // namespace
}  // namespace game::dailytest
