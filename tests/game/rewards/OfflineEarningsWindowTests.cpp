/*
 * Checks that the offline earnings window pays the plain amount as soon as it is asked to open, so
 * a video or crystals only add the rest, and that an absence is paid once. The first tests call
 * OpenWindowPrecalculated directly and follow the choices, the waiting and the pop-in. The economy
 * tests write a save of a chosen age, load it, and compare the player's money with what Offer
 * still finds. Both groups share the fixture's player, clock, video double and saves, and a test
 * loads the player before it touches the window.
 */
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/persistence/GameItemSaveEntryDto.h"
#include "game/persistence/ParkingPlatformSaveEntryDto.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace game::rewardstest {
namespace {

using ::testing::ElementsAre;

// Works on a clone because Multiply changes its object in place, and the caller compares with the
// same amount again later.
BigInt Times(const BigInt& amount, int factor) {
    BigInt result = amount.Clone();
    result.Multiply(factor);
    return result;
}

BigInt Plus(const BigInt& a, const BigInt& b) {
    BigInt result = a.Clone();
    result.Add(b);
    return result;
}

// ---------------------------------------------------------------- the window's paths

struct PathCase {
    std::string name;
    int crystals;
    std::optional<AdShowResult> video;  // empty: the crystal boost
    bool boost;                         // false: the plain close only
    // A multiple of the plain amount that includes the payment on arrival: 2 means the video added
    // one more, 3 means the crystals added two more.
    int paidTimesPlain;                 // in all, once the window is gone
    int crystalsLeft;
    // Taken right after the choice, before the test closes the window itself.
    bool stillOpen;
    bool noAdsMessage;
};

class OfflineEarningsPaths : public RewardsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(OfflineEarningsPaths, ThePlainAmountIsPaidOnArrivalAndTheBoostsAddTheRest) {
    const PathCase& c = GetParam();
    Load(c.crystals);
    // Read after loading, so the comparisons below count only what the window pays.
    const BigInt start = player.GetCurrentMoney();
    const BigInt plain(std::string_view("12,500"));
    offline->OpenWindowPrecalculated(plain);
    ASSERT_TRUE(offline->IsOpened());
    EXPECT_EQ(offline->OfflineEarningsText->GetText(), "+12,500");
    EXPECT_EQ(player.GetCurrentMoney(), Plus(start, plain)) << "paid before any choice";

    // PlainClose and the crystal cases both have an empty video, so the boost flag has to be asked
    // as well to tell them apart.
    if (c.boost && c.video) {
        offline->BuyOfflineEarningsBoostForAds();
        EXPECT_THAT(video.Placements, ElementsAre("offline_earnings_boost"));
        // The result arrives only when the test gives it; until then the purchase has done no more
        // than ask for its placement.
        video.Answer(*c.video);
    } else if (c.boost) {
        offline->BuyOfflineEarningsBoostForHardCurrency();
    }
    EXPECT_EQ(offline->IsOpened(), c.stillOpen);
    EXPECT_EQ(NoAdsMessageShown(), c.noAdsMessage);
    // A paid boost has already closed the window, and closing it again would log an error.
    if (offline->IsOpened()) offline->CloseWindow();
    Frames(2);
    // With crystals, 12,500 came on arrival and 25,000 with the boost, so the balance stands 3 x
    // 12,500 = 37,500 above the start.
    EXPECT_EQ(player.GetCurrentMoney(), Plus(start, Times(plain, c.paidTimesPlain)));
    EXPECT_EQ(player.HardCurrency(), c.crystalsLeft);
}

// Seven crystals leave 2, so the boost costs 5, and with 4 nothing is taken and the window stays
// open. A skipped and a failed video both keep the plain amount; only the failed one shows the
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineEarningsPaths,
    ::testing::Values(PathCase{"PlainClose", 0, std::nullopt, false, 1, 0, true, false},
                      PathCase{"VideoFinishedPaysTwice", 0, AdShowResult::Finished, true, 2, 0, false, false},
                      PathCase{"VideoSkippedKeepsThePlainAmount", 0, AdShowResult::Skipped, true, 1, 0, true, false},
                      PathCase{"VideoFailedSaysSo", 0, AdShowResult::Failed, true, 1, 0, true, true},
                      PathCase{"CrystalsPayThreeTimes", 7, std::nullopt, true, 3, 2, false, false},
                      PathCase{"FourCrystalsAreTooFew", 4, std::nullopt, true, 1, 4, true, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(RewardsTest, OfflineEarningsArePaidEvenIfTheGameDiesWithTheWindowOpen) {
    Load();
    const BigInt start = player.GetCurrentMoney();
    offline->OpenWindowPrecalculated(BigInt(std::string_view("40,000")));
    // No close: the process ends here. The file already holds the money.
    auto next = world.LoadedSaves();
    // Goes through separately loaded saves, so the money must come from what was written and not
    // from the running player.
    const auto* entry = next->GetCurrentGameEnvironmentDtoFromSaveFile(*next->GetLatestSaveFile());
    EXPECT_EQ(entry->Money, Plus(start, BigInt(std::string_view("40,000"))));
}

TEST_F(RewardsTest, ASecondAmountWhileOneIsShownJoinsIt) {
    Load(5);
    const BigInt start = player.GetCurrentMoney();
    offline->OpenWindowPrecalculated(BigInt(1000));
    // The second amount is paid at once like the first, and the boost then works on the sum: 1,000
    // + 500 = 1,500 on arrival, and 3,000 more for the crystals makes 4,500.
    offline->OpenWindowPrecalculated(BigInt(500));
    EXPECT_EQ(offline->CurrentMoneyToAdd(), BigInt(1500));
    EXPECT_EQ(offline->OfflineEarningsText->GetText(), "+1,500");
    offline->BuyOfflineEarningsBoostForHardCurrency();
    EXPECT_EQ(player.GetCurrentMoney(), Plus(start, BigInt(4500)));
}

TEST_F(RewardsTest, NothingToShowOpensNothing) {
    Load(5);
    offline->OpenWindowPrecalculated(BigInt());
    // Leaves time for a delayed opening, since a window that waits for a video would also be
    // closed at first.
    Frames(200);
    EXPECT_FALSE(offline->IsOpened());
    EXPECT_FALSE(offline->IsWaitingToOpen());
}

TEST_F(RewardsTest, WithoutAReadyVideoTheWindowWaitsThreeSecondsAtMost) {
    Load();
    video.Ready = false;
    const BigInt start = player.GetCurrentMoney();
    offline->OpenWindowPrecalculated(BigInt(800));
    EXPECT_EQ(player.GetCurrentMoney(), Plus(start, BigInt(800))) << "paid while it waits";
    // 2.9 s and then 3.1 s in total lie on either side of the three-second limit.
    world.AdvanceSeconds(2.9f);
    EXPECT_FALSE(offline->IsOpened());
    world.AdvanceSeconds(0.2f);
    EXPECT_TRUE(offline->IsOpened());
}

TEST_F(RewardsTest, AVideoReadyDuringTheWaitOpensTheWindowAtTheNextCheck) {
    Load();
    video.Ready = false;
    offline->OpenWindowPrecalculated(BigInt(800));
    world.AdvanceSeconds(0.5f);
    video.Ready = true;
    // The video is ready from 0.5 s, yet at 0.95 s the window is still closed: it looks again at
    // intervals and does not react to the change itself. At 1.05 s the check has passed.
    world.AdvanceSeconds(0.45f);
    EXPECT_FALSE(offline->IsOpened());
    world.AdvanceSeconds(0.1f);
    EXPECT_TRUE(offline->IsOpened()) << "the check after one second";
}

TEST_F(RewardsTest, TheOfflineWindowPopsInItsThreeGroupsInTurn) {
    Load();
    offline->OpenWindowPrecalculated(BigInt(800));
    EXPECT_TRUE(offline->Objects[0]->ActiveSelf());
    EXPECT_FALSE(offline->Objects[3]->ActiveSelf());
    EXPECT_FALSE(offline->Objects[5]->ActiveSelf());
    // Two steps of 0.8 s bring in the second and the third group; the last second lets the final
    // object grow to its full scale.
    world.AdvanceSeconds(0.8f);
    EXPECT_TRUE(offline->Objects[3]->ActiveSelf());
    EXPECT_FALSE(offline->Objects[6]->ActiveSelf());
    world.AdvanceSeconds(0.8f);
    EXPECT_TRUE(offline->Objects[6]->ActiveSelf());
    world.AdvanceSeconds(1.0f);
    EXPECT_NEAR(offline->Objects[6]->GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(RewardsTest, ClosingAClosedOfflineWindowIsLogged) {
    Load();
    offline->CloseWindow();
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "Trying to close Offline earnings window, but it is not opened."));
}

// ---------------------------------------------------------------- the economy side

// A world whose saved board has one flying creature, saved `awaySeconds` ago.
class OfflineEconomy : public RewardsTest {
protected:
    // The tutorial flag is set before loading, because the load itself decides whether a long
    // absence is paid silently or left for the window.
    void LoadAway(double awaySeconds, bool tutorialFinished) {
        tutorial.Finished = tutorialFinished;
        Load(0, [&](GameSaveDtoV2& save) {
            auto* entry = world.Saves().GetCurrentGameEnvironmentDtoFromSaveFile(save);
            ParkingPlatformSaveEntryDto cell;
            GameItemSaveEntryDto item;
            item.Level = 5;
            item.IsFlying = true;
            cell.ParkedItem = item;
            // Noted before the load can pay anything, so that tests can tell a payment at load
            // from the money in the save. A missing amount counts as zero.
            savedMoney = entry->Money.value_or(BigInt());
            if (entry->PlatformInfoDtos.empty()) entry->PlatformInfoDtos.push_back(cell);
            else entry->PlatformInfoDtos[0] = cell;
            const auto then = world.clock.UtcNow().AddSeconds(-awaySeconds);
            // The world's entry and the whole record get the same time, so both describe one
            // absence; Offer measures from the record's time.
            entry->SaveTime = then;
            save.SaveTime = then;
        });
    }
    // What the start-of-scene offer computes.
    BigInt Offer() {
        // Measures the absence again from the latest record. A result of zero therefore means the
        // payments made so far cover it, not that no time has passed.
        GameSaveDtoV2* save = world.Saves().GetLatestSaveFile();
        return player.GetOfflineEarningsNotYetPaid(*save, world.clock.UtcNow() - save->SaveTime);
    }
    BigInt savedMoney;
};

TEST_F(OfflineEconomy, AShortAbsencePaidAtLoadIsNotOfferedAgain) {
    LoadAway(120, true);
    EXPECT_GT(player.GetCurrentMoney(), savedMoney) << "up to 150 s is paid at load";
    EXPECT_EQ(Offer(), BigInt());
}

TEST_F(OfflineEconomy, ALongAbsenceWithNobodyListeningIsLeftToTheOffer) {
    LoadAway(8 * 3600, true);
    // Taken after the load, so the last check sees only what the window adds.
    const BigInt loaded = player.GetCurrentMoney();
    const BigInt offer = Offer();
    EXPECT_GT(offer, BigInt());
    offline->OpenWindowPrecalculated(offer);
    EXPECT_EQ(player.GetCurrentMoney(), Plus(loaded, offer));
}

TEST_F(OfflineEconomy, ALongAbsenceAnnouncedToTheWindowIsPaidOnceAndNotOfferedAgain) {
    // Subscribes before the load, because the absence is announced while loading.
    auto listening = player.OnOfflineEarningsWindowShow.Subscribe(
        [this](const BigInt& amount) { offline->OpenWindowPrecalculated(amount); });
    LoadAway(8 * 3600, true);
    EXPECT_TRUE(offline->IsOpened());
    EXPECT_GT(offline->CurrentMoneyToAdd(), BigInt());
    // The balance may exceed the saved money by exactly the amount in the window; a second payment
    // at load would show up here.
    EXPECT_EQ(player.GetCurrentMoney(), Plus(savedMoney, offline->CurrentMoneyToAdd()));
    EXPECT_EQ(Offer(), BigInt());
}

TEST_F(OfflineEconomy, DuringTheTutorialALongAbsenceIsPaidSilently) {
    // The same eight hours as above, but with the tutorial unfinished the load pays them and
    // leaves no offer.
    LoadAway(8 * 3600, false);
    EXPECT_GT(player.GetCurrentMoney(), savedMoney);
    EXPECT_FALSE(offline->IsOpened());
    EXPECT_EQ(Offer(), BigInt());
}

TEST_F(OfflineEconomy, AResumeGapOverTheThresholdReachesTheWindow) {
    auto listening = player.OnOfflineEarningsWindowShow.Subscribe(
        [this](const BigInt& amount) { offline->OpenWindowPrecalculated(amount); });
    // With no time away at load, what the window shows must come from the resume gap below.
    LoadAway(0, true);
    ASSERT_TRUE(world.Saves().SaveNow());
    const BigInt before = player.GetCurrentMoney();
    // The phone slept for an hour: the game loop measures the gap.
    player.GiveOfflineReward(world.Saves().GetLatestSaveFile(), engine::TimeSpan::FromHours(1));
    EXPECT_TRUE(offline->IsOpened());
    EXPECT_GT(player.GetCurrentMoney(), before);
    EXPECT_EQ(Plus(before, offline->CurrentMoneyToAdd()), player.GetCurrentMoney());
}

}  // namespace
}  // namespace game::rewardstest
