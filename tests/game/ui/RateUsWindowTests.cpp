/*
 * Tests the two windows that ask for a rating: when they are offered, what a tap does and how
 * often the reward is paid. Reaching certain item levels opens a window as long as the player's
 * completed flag is unset. One to three stars lead to the feedback panel, four or five to the
 * review service, and the store page window opens a web address. The flag lives in the player's
 * save, so it holds across windows and restarts and is what keeps the ten crystals from being paid
 * twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/common/CoroutinesHelper.h"
#include "game/ui/EmailUtility.h"
#include "game/ui/RateUsWindowHandler.h"
#include "game/ui/RateUsWindowHandlerNew.h"
#include "tests/game/testing/FakeReviewService.h"
#include "tests/game/testing/RecordingMailSender.h"
#include "tests/game/ui/UiFixture.h"

namespace game::uitest {
namespace {

using engine::LogLevel;
using testing::FakeReviewService;
using testing::RecordingMailSender;

// Both rating windows over the main screen of a loaded player, with a fake review service
// and a mail client that records; the shared runner runs the delays as in the game.
class RateUsWindows : public MainScreenTest {
protected:
    // The coroutine helper and the mail utility come first because BuildWindows passes both to the
    // star window. The base class has already built the screen and the player by now.
    RateUsWindows() {
        engine::Scene::ActivationBatch batch(scene);
        coroutines = scene.CreateGameObject("CoroutinesHelper")->AddComponent<CoroutinesHelper>();
        mail = std::make_unique<EmailUtility>(&sender, coroutines, "0123456789abcdef");
        mail->Init();
        BuildWindows();
    }

    // The windows anew, as the next start of the game builds them.
    void BuildWindows() {
        // Opens its own batch because Restart calls this method outside the constructor's batch.
        engine::Scene::ActivationBatch batch(scene);
        stars = RateUsWindowHandlerNew::Build(*screen.Popups, theme);
        stars->ConstructWindow(&audio, screen.Main);
        stars->Construct(player, &review, mail.get(), coroutines);
        storePage = RateUsWindowHandler::Build(*screen.Popups, theme);
        storePage->ConstructWindow(&audio, screen.Main);
        storePage->Construct(player, &urls, "https://store.example/apps/details", "com.skymerge.game");
    }

    // Quits with a save and starts again from it: the flag is all that is left of this session.
    void Restart() {
        // The order matters: the state is saved first, the old windows get one frame to go, and
        // only then is the save loaded and a new pair built. The same player, mail utility and
        // fakes live on, so counters such as review.Requests keep running across the restart.
        player.SaveGameData(save);
        engine::Object::Destroy(stars->GetGameObject());
        engine::Object::Destroy(storePage->GetGameObject());
        Frames(1);
        player.LoadGameData(save);
        BuildWindows();
    }

    void Load() {
        // Level 5, no experience and 20 crystals, so a paid reward leads to 30. The save is a
        // member because Restart writes to it and a test reads the balance back from it.
        save = QuietSave(clock, 5, 0, 20);
        player.LoadGameData(save);
    }

    int Crystals() const { return player.HardCurrency(); }

    GameSaveDtoV2 save;
    FakeReviewService review;
    RecordingMailSender sender;
    CoroutinesHelper* coroutines = nullptr;
    std::unique_ptr<EmailUtility> mail;
    RateUsWindowHandlerNew* stars = nullptr;
    RateUsWindowHandler* storePage = nullptr;
};

// An item level and which of the two windows must open when the player reaches it.
struct Offer {
    const char* name;
    int level;
    bool starsWindow;
    bool storePageWindow;
};

// Both tests below run over the same table; the second one uses just the level and expects no
// window in any row.
class RateUsOffers : public RateUsWindows, public ::testing::WithParamInterface<Offer> {};

TEST_P(RateUsOffers, OpenAtTheirLevelsWhileThePlayerHasNotRated) {
    Load();
    // The windows are not opened by hand: reporting the new highest level to the player has to be
    // enough.
    player.UpdateMaxGameItemLevelReached(GetParam().level);
    EXPECT_EQ(stars->IsOpened(), GetParam().starsWindow);
    EXPECT_EQ(storePage->IsOpened(), GetParam().storePageWindow);
}

TEST_P(RateUsOffers, NeverOpenOnceThePlayerHasRated) {
    Load();
    // The flag is set before the level is reported, since an offer is decided at the moment the
    // level is reached.
    player.SetRateUsCompleted();
    player.UpdateMaxGameItemLevelReached(GetParam().level);
    EXPECT_FALSE(stars->IsOpened());
    EXPECT_FALSE(storePage->IsOpened());
}

// Levels 10 and 15 bring the stars, 11 and 20 the store page, and 30 brings both at once. Levels 9
// and 25 show that other levels offer nothing.
INSTANTIATE_TEST_SUITE_P(Levels, RateUsOffers,
                         ::testing::Values(Offer{"Level9", 9, false, false}, Offer{"Level10", 10, true, false},
                                           Offer{"Level11", 11, false, true}, Offer{"Level15", 15, true, false},
                                           Offer{"Level20", 20, false, true}, Offer{"Level25", 25, false, false},
                                           Offer{"Level30", 30, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateUsWindows, TheCloseButtonComesAfterFiveSeconds) {
    Load();
    stars->OpenWindow();
    EXPECT_FALSE(stars->CloseButton->ActiveSelf());
    // 4.9 seconds are 294 frames and the next 0.2 are 12 more, so the two checks lie on either
    // side of frame 300, the five-second mark.
    Seconds(4.9f);
    EXPECT_FALSE(stars->CloseButton->ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(stars->CloseButton->ActiveSelf());
    stars->CloseWindow();
    // Closing a window that is already closed is harmless but logs an error.
    stars->CloseWindow();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Trying to close RateUsWindowHandler window, but it is not opened."));
}

TEST_F(RateUsWindows, FewStarsOpenTheFeedbackPanelAndKeepTheOffersAlive) {
    Load();
    for (int count : {1, 2, 3}) {
        stars->OpenWindow();
        // The buttons are indexed from zero, so three stars are button 2.
        ASSERT_TRUE(Tap(stars->StarButtons[static_cast<std::size_t>(count - 1)]->GetGameObject()));
        EXPECT_TRUE(stars->IsFeedbackPanelShown()) << count;
        EXPECT_EQ(stars->Stars(), count);
        EXPECT_FALSE(player.RateUsCompleted());
        stars->CloseWindow();
    }
    // Low ratings must not reach the review service, and the flag stays unset, which is why level
    // 15 can still open the window below.
    EXPECT_EQ(review.Requests, 0);
    player.UpdateMaxGameItemLevelReached(15);
    EXPECT_TRUE(stars->IsOpened()) << "offered again at the next level";
    EXPECT_FALSE(stars->IsFeedbackPanelShown()) << "a new offer starts without the old panel";
}

// ---------------------------------------------------------------- the review flow

struct ReviewCase {
    const char* name;
    bool hasReviewService;
    int requestError;
    int launchError;
    bool paid;
    const char* error;  // logged, or empty
};

class RateUsReview : public RateUsWindows, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(RateUsReview, HighStarsCompleteTheRatingAndPayOnlyWhenTheReviewWasShown) {
    const ReviewCase& c = GetParam();
    // Set before the tap because the fake answers within it: the credit is checked straight
    // afterwards, with no frame in between.
    review.RequestError = c.requestError;
    review.LaunchError = c.launchError;
    if (!c.hasReviewService) {
        engine::Scene::ActivationBatch batch(scene);
        // A second Construct replaces the collaborators given by the fixture. With no service the
        // window reports the request as failed with -1 and pays nothing.
        stars->Construct(player, nullptr, mail.get(), coroutines);
    }
    Load();
    const int before = Crystals();
    stars->OpenWindow();
    // Button 4 is the fifth star.
    ASSERT_TRUE(Tap(stars->StarButtons[4]->GetGameObject()));

    EXPECT_TRUE(player.RateUsCompleted()) << "set at once, whatever the review does";
    EXPECT_FALSE(stars->StarsInteractable());
    // Paid in full or not at all: 20 crystals become 30 when the review was shown and stay 20
    // after either kind of error.
    EXPECT_EQ(Crystals(), before + (c.paid ? RateUsWindowHandlerNew::RewardHardCurrency : 0)) << "credited at once";
    if (*c.error) {
        EXPECT_TRUE(logs.Contains(LogLevel::Error, c.error));
    }
    // The mail leaves a frame after the tap, so it cannot be checked together with the crystals
    // above.
    Frames(2);
    ASSERT_EQ(sender.Sent.size(), 1u) << "the rating's note goes out either way";
    EXPECT_EQ(sender.Sent[0].subject, "Sky Merge feedback (Google Play) *****");
    EXPECT_EQ(sender.Sent[0].body, "Sky Merge was rated 5 stars in the game.");

    // Just past the one-second delay after which a paid window closes; an unpaid one stays open
    // for the player to close.
    Seconds(1.1f);
    EXPECT_EQ(stars->IsOpened(), !c.paid) << "the reward closes the window after a second";
    // Waits well beyond that delay, so a second payment made by a late callback would show.
    Seconds(3.0f);
    EXPECT_EQ(Crystals(), before + (c.paid ? RateUsWindowHandlerNew::RewardHardCurrency : 0)) << "once";
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsReview,
                         ::testing::Values(ReviewCase{"Shown", true, 0, 0, true, ""},
                                           ReviewCase{"RequestFails", true, -2, 0, false,
                                                      "Error occured trying to get a review request: -2"},
                                           ReviewCase{"LaunchFails", true, 0, -1, false,
                                                      "Error occured trying to show a review window: -1"},
                                           ReviewCase{"NoReviewService", false, 0, 0, false,
                                                      "Error occured trying to get a review request: -1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four is the lowest count that goes to the review. The token handed out by the request has to
// come back unchanged in the launch.
TEST_F(RateUsWindows, FourStarsStartTheReviewToo) {
    Load();
    stars->OpenWindow();
    stars->StarsClicked(4);
    EXPECT_EQ(review.Requests, 1);
    EXPECT_EQ(review.Launches, 1);
    EXPECT_EQ(review.LaunchedToken, "token");
}

TEST_F(RateUsWindows, AReviewAnsweredAfterTheWindowHasGoneChangesNothing) {
    // Holds the answer back until Answer is called, which lets the window be destroyed while its
    // request is still pending. The late answer must then neither launch a review nor pay.
    review.Hold = true;
    Load();
    const int before = Crystals();
    stars->OpenWindow();
    stars->StarsClicked(5);
    engine::Object::Destroy(stars->GetGameObject());
    Frames(1);
    review.Answer();
    EXPECT_EQ(review.Launches, 0);
    EXPECT_EQ(Crystals(), before);
}

// Three stars open the panel, five then start the review: the panel goes, so its Send can
// neither pay a second time nor send a second mail.
TEST_F(RateUsWindows, TheReviewAfterThreeStarsHidesTheFeedbackPanelAndPaysOnce) {
    Load();
    const int before = Crystals();
    stars->OpenWindow();
    stars->StarsClicked(3);
    ASSERT_TRUE(stars->IsFeedbackPanelShown());
    // A second choice is accepted while the window is still open, and it replaces the feedback
    // panel with the review.
    stars->StarsClicked(5);
    EXPECT_FALSE(stars->IsFeedbackPanelShown());
    EXPECT_EQ(Crystals(), before + 10);

    stars->SendMessage();  // had the panel stayed, its button
    Frames(2);
    EXPECT_EQ(Crystals(), before + 10);
    EXPECT_EQ(sender.Sent.size(), 1u) << "the rating's note only";
    Seconds(4.0f);
    EXPECT_EQ(Crystals(), before + 10);
}

TEST_F(RateUsWindows, SendingFeedbackMailsTheTypedWordsAndPaysOnce) {
    Load();
    const int before = Crystals();
    stars->OpenWindow();
    stars->StarsClicked(2);
    stars->FeedbackInput->SetText("More dragons, please.");
    // The tap sets the flag, credits the crystals and closes the window before it returns; only
    // the mail waits for the next frame.
    ASSERT_TRUE(Tap(stars->SendButton));
    EXPECT_TRUE(player.RateUsCompleted());
    EXPECT_EQ(Crystals(), before + 10) << "credited before the window closes";
    EXPECT_FALSE(stars->IsOpened());
    EXPECT_FALSE(stars->IsFeedbackPanelShown());
    EXPECT_TRUE(sender.Sent.empty()) << "sent one frame later";
    Frames(2);
    ASSERT_EQ(sender.Sent.size(), 1u);
    EXPECT_EQ(sender.Sent[0].body, "More dragons, please.");
    EXPECT_EQ(sender.Sent[0].subject, "Sky Merge feedback (Google Play) **");
    EXPECT_EQ(sender.Sent[0].senderDisplayName, "User 0123456789abcdef");
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "sending message"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Message sent."));

    stars->OpenWindow();  // from the side menu
    // The window can still be used after a rating, but the flag is set, so this second message
    // earns nothing.
    stars->StarsClicked(1);
    stars->SendMessage();
    Seconds(4.0f);
    EXPECT_EQ(Crystals(), before + 10);
}

TEST_F(RateUsWindows, EveryPathPaysAtMostOnceAcrossARestart) {
    Load();
    const int before = Crystals();
    stars->OpenWindow();
    stars->StarsClicked(5);
    Seconds(4.0f);
    ASSERT_EQ(Crystals(), before + 10);

    Restart();
    // Level 30 would open both windows for a player who has not rated, so it proves that the flag
    // came back with the save.
    player.UpdateMaxGameItemLevelReached(30);
    EXPECT_FALSE(stars->IsOpened());
    EXPECT_FALSE(storePage->IsOpened());
    stars->OpenWindow();  // the side menu's entry stays
    stars->StarsClicked(2);
    stars->SendMessage();
    stars->OpenWindow();
    stars->StarsClicked(5);
    Seconds(4.0f);
    // One request from before the restart and one after it; the fake service is the same object in
    // both sessions.
    EXPECT_EQ(review.Requests, 2) << "the review may be asked for again, without pay";
    EXPECT_EQ(Crystals(), before + 10);
    // Restart's save must already hold the reward; otherwise quitting soon after a rating would
    // lose it.
    EXPECT_EQ(save.GlobalPlayerInfoSaveEntryDto.HardCurrency, before + 10);
}

TEST_F(RateUsWindows, WithoutMailSettingsTheFeedbackFlowAndItsRewardStayTheSame) {
    // A mail utility without a sender. It is local to the test, so the window is given its address
    // here and uses it until the end of the test.
    EmailUtility noMail(nullptr, coroutines, "id");
    {
        engine::Scene::ActivationBatch batch(scene);
        stars->Construct(player, &review, &noMail, coroutines);
    }
    Load();
    const int before = Crystals();
    stars->OpenWindow();
    stars->StarsClicked(3);
    stars->FeedbackInput->SetText("hello");
    stars->SendMessage();
    // The second round would send the note of a five-star rating. The reward was already paid for
    // the feedback, so the review adds nothing.
    stars->OpenWindow();
    stars->StarsClicked(5);
    Seconds(4.0f);
    EXPECT_EQ(Crystals(), before + 10);
    EXPECT_TRUE(sender.Sent.empty());
    const auto warnings = logs.Texts(LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "Feedback mail is off (no mail settings); the message is not sent."),
              1)
        << "said once for the two messages";
}

// ---------------------------------------------------------------- the store page

struct StorePage {
    const char* name;
    const char* url;
    const char* id;
    const char* opened;  // empty: nothing opened
};

class RateUsStorePage : public RateUsWindows, public ::testing::WithParamInterface<StorePage> {};

TEST_P(RateUsStorePage, RateOpensTheGamesStorePageOnlyForAWebAddress) {
    {
        // Gives the window this row's address in place of the one set by the fixture.
        engine::Scene::ActivationBatch batch(scene);
        storePage->Construct(player, &urls, GetParam().url, GetParam().id);
    }
    Load();
    storePage->OpenWindow();
    ASSERT_TRUE(Tap(storePage->RateButton));
    // The flag is set and the window closes even when the address is refused, so a bad address
    // does not bring the offer back.
    EXPECT_TRUE(player.RateUsCompleted());
    EXPECT_FALSE(storePage->IsOpened());
    // The first character tells the two kinds of row apart: it is the terminating zero when
    // nothing may be opened.
    if (*GetParam().opened) {
        ASSERT_EQ(urls.opened.size(), 1u);
        EXPECT_EQ(urls.opened[0], GetParam().opened);
    } else {
        EXPECT_TRUE(urls.opened.empty());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "The store page address is not a web address; it is not opened."));
    }
}

// The identifier is added with '?' or, if the address already has a query, with '&', and it is
// percent-encoded: "a b&c" becomes a%20b%26c. Other schemes than http and https are refused, and
// so is an empty identifier, with the same log line.
INSTANTIATE_TEST_SUITE_P(Addresses, RateUsStorePage,
                         ::testing::Values(StorePage{"Https", "https://store.example/details", "com.skymerge.game",
                                                     "https://store.example/details?id=com.skymerge.game"},
                                           StorePage{"QueryKept", "http://store.example/d?hl=en", "a b&c",
                                                     "http://store.example/d?hl=en&id=a%20b%26c"},
                                           StorePage{"FileRefused", "file:///etc/passwd", "x", ""},
                                           StorePage{"ScriptRefused", "javascript:alert(1)", "x", ""},
                                           StorePage{"NoIdentifier", "https://store.example/details", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateUsWindows, LaterClosesTheStorePageWindowWithoutRating) {
    Load();
    storePage->OpenWindow();
    ASSERT_TRUE(Tap(storePage->LaterButton));
    EXPECT_FALSE(storePage->IsOpened());
    // Unlike a tap on the rate button, this leaves the flag unset, so later levels can offer a
    // rating again.
    EXPECT_FALSE(player.RateUsCompleted());
    EXPECT_TRUE(urls.opened.empty());
}

}  // namespace
}  // namespace game::uitest
