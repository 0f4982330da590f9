/*
 * Takes pictures of the star rating window, its feedback panel, the store page window and the
 * cross promotion over a filled main scene. SetUp prepares the player and the board and builds the
 * three windows; the one test then opens them in turn, lets some time pass and has Expect capture
 * and check the picture. A window is closed before the next one opens, so that it does not show in
 * the later pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "game/common/CoroutinesHelper.h"
#include "game/ui/CrossPromoWindowHandler.h"
#include "game/ui/EmailUtility.h"
#include "game/ui/RateUsWindowHandler.h"
#include "game/ui/RateUsWindowHandlerNew.h"
#include "tests/game/testing/FakeReviewService.h"
#include "tests/game/ui/MainSceneFixture.h"

namespace game::uitest {
namespace {

// The extras' windows over the busy main scene of the real dragon bundle, rendered headless
// at 1080 x 1920 into build/<preset>/screenshots (docs/ keeps the reviewed copies).
class RateUsScreenshots : public MainSceneTest {
protected:
    void SetUp() override {
        BuildMain([](PlayerInfoSaveEntryDtoV2& entry) {
            entry.Level = 10;
            entry.Experience = 150;
            entry.MaxGameItemLevelReached = 14;
        });
        // Twelve items in mixed order, with levels below the 14 recorded as the highest reached.
        const int levels[] = {1, 2, 3, 5, 4, 6, 8, 7, 9, 11, 10, 12};
        for (int i = 0; i < 12; ++i) Put(i, levels[i]);
        player.AddMoneyNoMultipliers(BigInt("25,000K"), false);
        player.AddHardCurrency(137, "test");
        engine::Scene::ActivationBatch batch(*scene);
        // Built without a mail sender, since the pictures need only the window and no message is
        // sent here.
        mail = std::make_unique<EmailUtility>(nullptr, nullptr, "id");
        stars = RateUsWindowHandlerNew::Build(*main.Popups, theme);
        stars->ConstructWindow(audio, main.Main);
        stars->Construct(player, &review, mail.get(), nullptr);
        storePage = RateUsWindowHandler::Build(*main.Popups, theme);
        storePage->ConstructWindow(audio, main.Main);
        storePage->Construct(player, &urls, "https://store.example/details", "com.skymerge.game");
        crossPromo = CrossPromoWindowHandler::Build(*main.Popups, theme);
        crossPromo->ConstructWindow(audio, main.Main);
        crossPromo->Construct(player, nullptr, &urls,
                              {"https://store.example/a", "https://store.example/b", "https://store.example/c"});
    }

    void Expect(const std::string& name) {
        const auto image = Screenshot(name);
        // A failed ASSERT leaves only this helper, which keeps the empty image from being read
        // below; the test itself goes on to its next picture.
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 1080);
        EXPECT_EQ(image->height, 1920);
        // A blank or nearly flat picture has few colours, so this count catches a window or scene
        // that was not drawn.
        EXPECT_GT(DistinctColours(*image), 600u);
    }

    testing::FakeReviewService review;
    std::unique_ptr<EmailUtility> mail;
    // Plain pointers: the windows are built under the scene's popup parent, while the fixture owns
    // the mail utility they are given.
    RateUsWindowHandlerNew* stars = nullptr;
    RateUsWindowHandler* storePage = nullptr;
    CrossPromoWindowHandler* crossPromo = nullptr;
};

TEST_F(RateUsScreenshots, TheRatingWindowsTheFeedbackPanelAndTheCrossPromotion) {
    stars->OpenWindow();
    Step(5.5f);  // the close button has come
    Expect("rate_us_stars.png");

    stars->StarsClicked(3);
    // Three stars have just opened the feedback panel, so the typed text is visible in the next
    // picture.
    stars->FeedbackInput->SetText("More islands and a night sky, please!");
    Step(0.3f);
    Expect("rate_us_feedback.png");
    stars->CloseWindow();

    storePage->OpenWindow();
    Step(0.3f);
    Expect("rate_us_store_page.png");
    storePage->CloseWindow();

    crossPromo->OpenWindow();
    Step(0.3f);
    Expect("cross_promo.png");
}

}  // namespace
}  // namespace game::uitest
