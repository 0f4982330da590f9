/*
 * Builds the round buttons for windows that are attached later, and makes the existing tier-2 pill
 * tappable. Build walks the Looks table, places each button and fills its slot with root, tap
 * component and optional badge; parts whose content changes, such as timers and bars, are kept in
 * members of their own. The table's buttons start hidden and the pill starts not interactable.
 * Attach then connects a tap handler and reveals or enables the button, so Build has to run first.
 */
#include "game/ui/MainScreenButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/ui/IGameWindow.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Text;
using engine::Vector2;

// Where a button stands. Row 0 of each edge column is taken by the side-menu button (right)
// and the map button (left); the left column continues below the fly starter strip.
enum class Column { Left, LeftBelowStrip, Right };

// What fills the band at the bottom of the round face.
enum class Bottom { Caption, SpeedBar, Place, EventTimer };

// One row per button. An empty icon means no standard icon is drawn, and caption is read only when
// bottom is Caption.
struct Look {
    MainScreenButton id;
    Column column;
    int row;
    const char* icon;
    const char* caption;
    Bottom bottom;
    bool badge;
};

// Nine of the ten ids have a row; Tier2Exchange has none because it uses the currency pill, which
// Build handles before the loop. No two rows may share both column and row number, or their
// buttons would lie on top of each other.
constexpr Look Looks[] = {
    {MainScreenButton::SpeedBoost, Column::Left, 1, "icon_speed_boost", "", Bottom::SpeedBar, false},
    {MainScreenButton::Tournament, Column::Left, 2, "icon_tournament", "", Bottom::Place, false},
    {MainScreenButton::Event, Column::LeftBelowStrip, 0, "", "", Bottom::EventTimer, false},
    {MainScreenButton::DailyRewards, Column::LeftBelowStrip, 1, "icon_daily_rewards", "MainScreen_DailyRewards",
     Bottom::Caption, true},
    {MainScreenButton::Shop, Column::Right, 1, "icon_shop", "MainScreen_Shop", Bottom::Caption, true},
    {MainScreenButton::FreeGold, Column::Right, 2, "icon_free_gold", "MainScreen_FreeGold", Bottom::Caption, true},
    {MainScreenButton::LuckyWheel, Column::Right, 3, "icon_lucky_wheel", "MainScreen_LuckyWheel", Bottom::Caption,
     true},
    {MainScreenButton::Achievements, Column::Right, 4, "icon_quests", "MainScreen_Achievements", Bottom::Caption, true},
    {MainScreenButton::HardCurrencyForAds, Column::Right, 5, "icon_hard_currency_video",
     "MainScreen_HardCurrencyForAds", Bottom::Caption, false},
};

// The strip's lower end lies about 160 units below the screen's middle; the group starts under it.
constexpr float BelowStripFromMiddle = 175.0f;
constexpr float BandTop = 100.0f;  // the bottom band of a face, from its top
constexpr float BadgeSize = 52.0f;

GameObject* PlaceButton(GameObject& safeArea, const Look& look, const Theme& theme) {
    const float size = MainScreenButtons::Size;
    // Half the difference in size centres the button on the column of the side-menu button: if
    // SideButton were 20 larger than Size, the button would move in by 10. rowTop does the same
    // vertically.
    const float inset = theme.Space.Gap + (theme.Layout.SideButton - size) * 0.5f;
    const float rowTop = theme.Layout.HudHeight + 20.0f + (theme.Layout.SideButton - size) * 0.5f;
    const float y = static_cast<float>(look.row) * MainScreenButtons::RowPitch;
    const char* name = MainScreenButtons::ObjectName(look.id);
    switch (look.column) {
        case Column::Left:
            return UiLayout::Place(safeArea, name, {0.0f, 1.0f}, {0.0f, 1.0f}, {inset, -(rowTop + y)}, {size, size});
        // Anchored to the middle of the left edge with the pivot at the top left, so row 0 starts
        // 175 units below the middle whatever the screen height. The other two columns hang from
        // the top.
        case Column::LeftBelowStrip:
            return UiLayout::Place(safeArea, name, {0.0f, 0.5f}, {0.0f, 1.0f}, {inset, -(BelowStripFromMiddle + y)},
                                   {size, size});
        case Column::Right:
        default:
            return UiLayout::Place(safeArea, name, {1.0f, 1.0f}, {1.0f, 1.0f}, {-inset, -(rowTop + y)}, {size, size});
    }
}

// Centred but raised by 10 units, away from the bottom band. Repeated calls put icons in the same
// spot, which the event button uses for its two looks.
GameObject* FaceIcon(GameObject& root, const std::string& name, const Theme& theme, const char* sprite,
                     engine::Color fallback) {
    GameObject* icon = UiLayout::Place(root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {92.0f, 92.0f});
    UiLayout::Icon(*icon, theme, sprite, fallback);
    return icon;
}

// A text that is too wide shrinks, down to 16, instead of wrapping, so a long translation keeps to
// one line in the band.
Text* BandText(GameObject& band, const std::string& name, const Theme& theme, engine::Color color) {
    Text* text =
        UiLayout::Label(band, name, theme, "", theme.Sizes.Caption * 0.82f, color, Text::Anchor::MiddleCenter, true);
    text->SetBestFit(true, 16.0f, theme.Sizes.Caption * 0.82f);
    text->SetWrap(false);
    return text;
}

// A plate across the bottom band: the tournament place and the event countdown sit on one.
GameObject* BandPlate(GameObject& root, const std::string& name, const Theme& theme, const char* sprite,
                      engine::Color fallback) {
    GameObject* plate =
        UiLayout::Box(root, name, 6.0f, BandTop, MainScreenButtons::Size - 12.0f, MainScreenButtons::Size - BandTop);
    UiLayout::Picture(*plate, theme, sprite, fallback)->SetRaycastTarget(false);
    return plate;
}

}  // namespace

// The name for Tier2Exchange has to match the one BuildHud gives the pill, since that object is
// not created here. The others name the objects PlaceButton creates.
const char* MainScreenButtons::ObjectName(MainScreenButton id) {
    switch (id) {
        case MainScreenButton::SpeedBoost: return "SpeedBoostButton";
        case MainScreenButton::Tier2Exchange: return "Tier2CurrencyPanel";
        case MainScreenButton::Shop: return "ShopButton";
        case MainScreenButton::Tournament: return "TournamentButton";
        case MainScreenButton::Event: return "EventButton";
        case MainScreenButton::DailyRewards: return "DailyRewardsButton";
        case MainScreenButton::FreeGold: return "FreeGoldButton";
        case MainScreenButton::LuckyWheel: return "LuckyWheelButton";
        case MainScreenButton::Achievements: return "AchievementsButton";
        case MainScreenButton::HardCurrencyForAds: return "HardCurrencyForAdsButton";
    }
    return "";
}

MainScreenButtons* MainScreenButtons::Build(GameObject& canvas, GameObject& safeArea, GameObject& tier2CurrencyPanel,
                                            const Theme& theme) {
    auto* buttons = canvas.AddComponent<MainScreenButtons>();

    // The pill stays the currency display; it only starts taking taps once the exchange exists.
    ButtonSlot& exchange = buttons->Slot(MainScreenButton::Tier2Exchange);
    exchange.Root = &tier2CurrencyPanel;
    exchange.Tap = tier2CurrencyPanel.AddComponent<engine::Button>();
    // HudPanel made the pill ignore taps, so its image must take them again. A pill without an
    // image would leave the button with no target graphic set here.
    if (auto* face = tier2CurrencyPanel.GetComponent<engine::Image>()) {
        face->SetRaycastTarget(true);
        exchange.Tap->SetTargetGraphic(face);
    }
    exchange.Tap->SetPunchScale(theme.Space.ButtonPunch, 0.25f);
    exchange.Tap->SetInteractable(false);

    for (const Look& look : Looks) {
        ButtonSlot& slot = buttons->Slot(look.id);
        GameObject* root = PlaceButton(safeArea, look, theme);
        slot.Root = root;
        engine::Image* face = UiLayout::Picture(*root, theme, "button_round", theme.Colors.ButtonBlue);
        face->SetPreserveAspect(true);
        slot.Tap = root->AddComponent<engine::Button>();
        slot.Tap->SetTargetGraphic(face);
        slot.Tap->SetPunchScale(theme.Space.ButtonPunch, 0.25f);
        // Tests the first character: the Event row has an empty icon because its case below draws
        // two looks itself.
        if (*look.icon) FaceIcon(*root, "Icon", theme, look.icon, theme.Colors.Money);

        switch (look.bottom) {
            case Bottom::Caption: {
                GameObject* band = UiLayout::Box(*root, "CaptionArea", 0.0f, BandTop, Size, Size - BandTop);
                UiLayout::Localize(*BandText(*band, "Caption", theme, theme.Colors.Text), theme, look.caption);
                break;
            }
            case Bottom::SpeedBar: {
                SpeedBoostButtonParts& parts = buttons->_speedBoost;
                // Relies on the "Icon" object made just above, so the speed boost row must keep a
                // non-empty icon.
                parts.Icon = root->GetTransform().Find("Icon")->GetGameObject();
                GameObject* timer = UiLayout::Box(*root, "TimerTextArea", 0.0f, 30.0f, Size, 60.0f);
                parts.TimerText = BandText(*timer, "TimerText", theme, theme.Colors.Text);
                parts.TimerText->SetCounter(true);  // a new countdown every second
                // The display shows and hides the text itself (in the icon's place while a boost runs).
                parts.TimerText->GetGameObject()->SetActive(false);
                GameObject* bar = UiLayout::Box(*root, "BarArea", 20.0f, BandTop + 8.0f, Size - 40.0f, 18.0f);
                parts.ProgressBar = UiLayout::MakeBar(*bar, "Bar", theme, {Size - 40.0f, 18.0f}).Value;
                // The largest milestone's reward is ready again: a crystal in the upper left corner.
                GameObject* indicator =
                    UiLayout::Box(*root, "SpeedBoostRewardIndicator", 0.0f, 0.0f, BadgeSize, BadgeSize);
                UiLayout::Icon(*indicator, theme, "icon_hard_currency", theme.Colors.HardCurrency);
                indicator->SetActive(false);
                buttons->_speedBoostRewardIndicator = indicator;
                break;
            }
            case Bottom::Place: {
                GameObject* plate = BandPlate(*root, "PlacePlate", theme, "progress_bar_bg", theme.Colors.HudPanel);
                buttons->_tournamentPlace = BandText(*plate, "PlaceText", theme, theme.Colors.Money);
                buttons->_tournamentPlace->SetCounter(true);
                break;
            }
            case Bottom::EventTimer: {
                EventButtonParts& parts = buttons->_event;
                // Both looks lie in the same place with only the start look active at first, so
                // whoever switches them must show one and hide the other. The green and red plates
                // below work the same way.
                parts.StartLook = FaceIcon(*root, "StartLook", theme, "event_button_start", theme.Colors.ButtonOrange);
                parts.GrabLook = FaceIcon(*root, "GrabLook", theme, "event_button_grab", theme.Colors.ButtonGreen);
                parts.GrabLook->SetActive(false);
                parts.TimerPlateGreen =
                    BandPlate(*root, "TimerPlateGreen", theme, "event_timer_plate_green", theme.Colors.ButtonGreen);
                parts.TimerPlateRed =
                    BandPlate(*root, "TimerPlateRed", theme, "event_timer_plate_red", theme.Colors.ButtonRed);
                parts.TimerPlateRed->SetActive(false);
                // The text is a child of the root, not of a plate, so it stays visible whichever
                // plate is shown, and it is made after them so that it lies on top.
                GameObject* band = UiLayout::Box(*root, "TimerTextArea", 0.0f, BandTop, Size, Size - BandTop);
                parts.TimerText = BandText(*band, "TimerText", theme, theme.Colors.Text);
                parts.TimerText->SetCounter(true);
                break;
            }
        }
        // Rows without a badge leave slot.Badge untouched, which is why ShowAllForLayoutCheck
        // tests it for null.
        if (look.badge) {
            // Inside the face's corner, so that neighbours never meet over a badge.
            slot.Badge = UiLayout::Box(*root, "AttentionBadge", Size - BadgeSize, 0.0f, BadgeSize, BadgeSize);
            UiLayout::Icon(*slot.Badge, theme, "badge_attention", theme.Colors.Warning);
            slot.Badge->SetActive(false);
        }
        if (look.id == MainScreenButton::Shop) {
            // Sits just above the caption band: the bar runs from 84 to 98 and the band begins at
            // 100.
            GameObject* bar = UiLayout::Box(*root, "FreeGameItemBarArea", 24.0f, BandTop - 16.0f, Size - 48.0f, 14.0f);
            buttons->_freeGameItemBar = UiLayout::MakeBar(*bar, "FreeGameItemBar", theme, {Size - 48.0f, 14.0f}).Value;
        }
        root->SetActive(false);
    }
    return buttons;
}

// The handler keeps a reference, so the window must live as long as the button can be tapped.
void MainScreenButtons::Attach(MainScreenButton id, IGameWindow& window) {
    Attach(id, [&window] { window.OpenWindow(); });
}

// Does nothing for a slot without a tap component. Attaching again replaces the subscription held
// in the slot. Round buttons need SetActive to appear, while the pill is already visible and needs
// SetInteractable.
void MainScreenButtons::Attach(MainScreenButton id, std::function<void()> onTap) {
    ButtonSlot& slot = Slot(id);
    if (!slot.Tap) return;
    slot.OnTap = slot.Tap->OnClick.Subscribe(std::move(onTap));
    slot.Attached = true;
    slot.Tap->SetInteractable(true);
    slot.Root->SetActive(true);
}

// Reveals buttons, badges and the reward indicator without attaching anything, so a button that
// was not attached before still has no tap handler. Nothing here hides them again.
void MainScreenButtons::ShowAllForLayoutCheck() {
    for (ButtonSlot& slot : _slots) {
        if (slot.Root) slot.Root->SetActive(true);
        if (slot.Badge) slot.Badge->SetActive(true);
    }
    if (_speedBoostRewardIndicator) _speedBoostRewardIndicator->SetActive(true);
}

}  // namespace game
