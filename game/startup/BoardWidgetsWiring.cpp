/*
 * Adds the money counter's animation and builds the flight-slot panel on the main screen. The
 * panel's images and text are created first and stored in the FlyingSlotsHandler's fields, then
 * Construct gives the handler the player state and configs. Without player state nothing is added.
 */
#include "game/startup/BoardWidgetsWiring.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/FlyingSlotsHandler.h"
#include "game/board/MoneyEarningAnimation.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/economy/PlayerInfoController.h"
#include "game/startup/MainSceneContext.h"

namespace game {

namespace {

// As many slot images as the widest allowance (level 9 and above: 10 + 2).
constexpr int MaxSlots = 12;
// The 12 slots fill two rows of six.
constexpr int SlotsPerRow = 6;
constexpr float SlotSize = 30.0f;
// Slot width plus a gap of 4.
constexpr float SlotStep = 34.0f;

FlyingSlotsHandler* BuildFlyingSlots(engine::GameObject& safeArea, const Theme& theme) {
    engine::GameObject* panel =
        UiLayout::Place(safeArea, "FlyingSlotsPanel", {1.0f, 0.0f}, {1.0f, 0.0f}, {-40.0f, 70.0f}, {232.0f, 186.0f});
    // As a raycast target the panel would catch touches meant for what lies behind it.
    UiLayout::Picture(*panel, theme, "progress_bar_bg", theme.Colors.HudPanel)->SetRaycastTarget(false);
    auto* slots = panel->AddComponent<FlyingSlotsHandler>();

    engine::GameObject* emblem = UiLayout::Box(*panel, "FinishImage", 8.0f, 6.0f, 88.0f, 88.0f);
    slots->FinishImage = UiLayout::Icon(*emblem, theme, "icon_flight_slot", theme.Colors.ButtonBlue);
    engine::GameObject* counterArea = UiLayout::Box(*panel, "CounterArea", 100.0f, 6.0f, 124.0f, 88.0f);
    slots->CounterText = UiLayout::Label(*counterArea, "TextCounter", theme, "0/4", theme.Sizes.Hud, theme.Colors.Text,
                                         engine::Text::Anchor::MiddleCenter, true);
    slots->FreeSprite = theme.Sprite("flight_slot_free");
    slots->BusySprite = theme.Sprite("flight_slot_busy");
    // Centres a row in the panel's width of 232. Six steps take 204, but the last gap of 4 is not
    // drawn, so the row is 200 wide and left is (232 - 204 + 4) / 2 = 16, with 16 remaining on the
    // right.
    const float left = (232.0f - SlotsPerRow * SlotStep + (SlotStep - SlotSize)) * 0.5f;
    for (int i = 0; i < MaxSlots; ++i) {
        // Column is the remainder and row the quotient: slot 7 lies in column 1 of row 1, at x =
        // 16 + 34 = 50 and y = 104 + 38 = 142.
        engine::GameObject* slot =
            UiLayout::Box(*panel, "Slot" + std::to_string(i), left + static_cast<float>(i % SlotsPerRow) * SlotStep,
                          104.0f + static_cast<float>(i / SlotsPerRow) * (SlotSize + 8.0f), SlotSize, SlotSize);
        engine::Image* image = UiLayout::Icon(*slot, theme, "flight_slot_free", theme.Colors.Text);
        image->SetRaycastTarget(false);
        slots->SlotImages.push_back(image);
    }
    return slots;
}

}  // namespace

void WireBoardWidgets(MainSceneContext& context) {
    PlayerInfoController* player = context.PlayerInfo;
    if (!player) return;
    // Independent of the slot panel: the counter gets its animation even when there is no safe
    // area.
    if (context.Screen.MoneyText)
        context.Screen.MoneyText->GetGameObject()->AddComponent<MoneyEarningAnimation>()->Construct(*player);
    if (!context.Screen.SafeArea) return;

    FlyingSlotsHandler* slots = BuildFlyingSlots(*context.Screen.SafeArea, context.Look);
    slots->Construct(*player, &context.Configs);
}

}  // namespace game
