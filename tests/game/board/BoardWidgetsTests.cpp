/*
 * Tests two small board widgets, the flight slot display and the money counter's punch, by
 * attaching them to bare objects in the real board scene. Each test calls Build first, because
 * that loads the player whom the widgets are then constructed with. The slot tests read the widget
 * straight after its calls, while the punch test steps frames to let the tween play.
 */
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/FlyingSlotsHandler.h"
#include "game/board/MoneyEarningAnimation.h"
#include "tests/game/board/BoardFixture.h"

namespace game::boardtest {
namespace {

class BoardWidgetsTest : public BoardTest {};

TEST_F(BoardWidgetsTest, FlightSlotsShowTheAllowanceOfTheLevel) {
    // The allowance grows with the level, 4 at level 1 and 6 at level 3, and stays at 12 from
    // level 9 to level 20.
    const struct {
        int level;
        int shown;
        const char* counter;
    } rows[] = {{1, 4, "0/4"}, {3, 6, "0/6"}, {9, 12, "0/12"}, {20, 12, "0/12"}};
    for (const auto& row : rows) {
        // Build replaces the scene, so the widgets of the previous row are gone and must be
        // created again.
        Build([&](PlayerInfoSaveEntryDtoV2& entry) { entry.Level = row.level; });
        engine::GameObject* widget = scene->CreateGameObject<engine::RectTransform>("Slots");
        auto* slots = widget->AddComponent<FlyingSlotsHandler>();
        for (int i = 0; i < 12; ++i)
            slots->SlotImages.push_back(widget->CreateChild<engine::RectTransform>("Slot")->AddComponent<engine::Image>());
        slots->CounterText = widget->CreateChild<engine::RectTransform>("Counter")->AddComponent<engine::Text>();
        // Images and counter are assigned before this call, and no frame runs before the checks,
        // so Construct itself has to fill the display.
        slots->Construct(player, &configs);
        int shown = 0;
        for (engine::Image* image : slots->SlotImages) shown += image->GetGameObject()->ActiveSelf();
        EXPECT_EQ(shown, row.shown) << "level " << row.level;
        EXPECT_EQ(slots->CounterText->GetText(), row.counter) << "level " << row.level;
        EXPECT_TRUE(slots->HasFreeFlyingSlot());
    }
}

TEST_F(BoardWidgetsTest, FlightSlotCountersRefuseToGoPastTheirEnds) {
    engine::LogCapture log;
    Build();
    // No images or counter text are attached, so only the counting is exercised.
    auto* slots = scene->CreateGameObject<engine::RectTransform>("Slots")->AddComponent<FlyingSlotsHandler>();
    slots->Construct(player, &configs);
    slots->StopFlying();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "There are not BusyFlyinigSlots when system tries to decrement it"));
    // A new player has four slots, so the fifth start is refused with an error and the count stays
    // at 4.
    for (int i = 0; i < 5; ++i) slots->StartFlying();
    EXPECT_EQ(slots->GetBusyFlyinigSlots(), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "All available flying slots are busy when system tries to increment it."));
    EXPECT_EQ(FlyingSlotsHandler::ParseHtmlColor("#80FF00"), engine::Color::FromRgba32(128, 255, 0));
    // Without the leading # or with a non-hex digit such as G, the result is the clear colour.
    EXPECT_EQ(FlyingSlotsHandler::ParseHtmlColor("80FF00"), engine::Color::Clear());
    EXPECT_EQ(FlyingSlotsHandler::ParseHtmlColor("#80FG00"), engine::Color::Clear());
}

TEST_F(BoardWidgetsTest, TheMoneyPunchIsBuiltOnceAndRestarted) {
    Build();
    engine::GameObject* counter = scene->CreateGameObject<engine::RectTransform>("Money");
    auto* punch = counter->AddComponent<MoneyEarningAnimation>();
    punch->Construct(player);
    // The tween does not exist until money first arrives.
    EXPECT_FALSE(punch->Punch().Valid());
    player.AddMoneyNoMultipliers(BigInt(5), false);
    const engine::Tween first = punch->Punch();
    ASSERT_TRUE(first.Valid());
    Step(0.1f);
    EXPECT_NE(counter->GetTransform().LocalScale().x, 1.0f);
    // Half a second after the payment the punch is over and the scale is back at 1.
    Step(0.4f);
    EXPECT_NEAR(counter->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    player.AddMoneyNoMultipliers(BigInt(5), false);
    // The same handle plays again, so repeated payments don't pile up tweens on one object.
    EXPECT_EQ(punch->Punch(), first);
    EXPECT_TRUE(punch->Punch().IsPlaying());
}

}  // namespace
}  // namespace game::boardtest
