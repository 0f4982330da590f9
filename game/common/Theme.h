#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {
class Atlas;
class Font;
class ITermSource;
class Sprite;
}  // namespace engine

namespace game {

// The one look of every screen: colours, fonts, text sizes, spacing, the
// shared screen bands and the sliced art of the bundle. Screens take their
// numbers from here so that the head-up display, the board's buttons and all
// windows read as one game. Sizes are canvas units of the 1080 x 1920 portrait
// reference. Without an atlas (tests without a bundle) the art lookups give
// null and the layout helpers fall back to flat colours of the same palette.
struct Theme {
    // ---- Colours ----
    struct Palette {
        engine::Color Text{1.0f, 1.0f, 1.0f, 1.0f};
        // Text on the light faces of window frames and panels.
        engine::Color TextDark{0.2f, 0.16f, 0.34f, 1.0f};
        engine::Color TextDim{0.45f, 0.42f, 0.6f, 1.0f};
        // Outline of light text over art, so it stays readable on any sky.
        engine::Color Outline{0.1f, 0.06f, 0.24f, 1.0f};
        engine::Color Money{1.0f, 0.86f, 0.3f, 1.0f};
        engine::Color HardCurrency{1.0f, 0.55f, 1.0f, 1.0f};
        engine::Color Tier2Currency{0.55f, 0.9f, 1.0f, 1.0f};
        engine::Color Experience{0.55f, 0.95f, 0.45f, 1.0f};
        engine::Color Warning{1.0f, 0.66f, 0.58f, 1.0f};
        // Darkens the board behind an open window.
        engine::Color Backdrop{0.04f, 0.02f, 0.12f, 0.62f};
        // The flat stand-ins of the sliced art.
        engine::Color HudPanel{0.12f, 0.1f, 0.28f, 0.78f};
        engine::Color WindowFace{1.0f, 0.99f, 0.95f, 1.0f};
        engine::Color WindowRim{0.35f, 0.62f, 0.95f, 1.0f};
        engine::Color ButtonGreen{0.3f, 0.78f, 0.3f, 1.0f};
        engine::Color ButtonBlue{0.28f, 0.6f, 0.95f, 1.0f};
        engine::Color ButtonOrange{1.0f, 0.6f, 0.2f, 1.0f};
        engine::Color ButtonRed{0.95f, 0.3f, 0.32f, 1.0f};
        engine::Color ButtonGrey{0.68f, 0.7f, 0.75f, 1.0f};
        engine::Color BarBack{0.2f, 0.18f, 0.3f, 0.75f};
        engine::Color BarFill{0.5f, 0.9f, 0.35f, 1.0f};
    } Colors;

    // ---- Text sizes ----
    struct FontSizes {
        float Title = 72.0f;
        float Heading = 56.0f;
        float Body = 44.0f;
        float Button = 52.0f;
        float Hud = 50.0f;
        float HudSmall = 38.0f;
        float Caption = 34.0f;
        float Outline = 3.0f;
    } Sizes;

    // ---- Spacing ----
    struct Spacing {
        float Padding = 40.0f;  // inside windows and panels
        float Gap = 24.0f;      // between neighbouring elements
        float ButtonHeight = 140.0f;
        float WideButtonWidth = 460.0f;
        float CloseButton = 110.0f;
        float Icon = 84.0f;
        float BarHeight = 40.0f;
        float WindowWidth = 940.0f;  // leaves 70 of sky each side on the reference width
        float ButtonPunch = 0.12f;   // scale punch on tap
    } Space;

    // ---- Shared screen bands (reference 1080 x 1920, y down from the safe-area top) ----
    struct Bands {
        float HudHeight = 340.0f;
        float BoardTop = 380.0f;
        float BoardBottom = 1500.0f;
        float BottomTop = 1560.0f;  // measured from the top; the band ends at the safe-area bottom
        float SideButton = 150.0f;  // the side-menu and map buttons under the head-up display
    } Layout;

    // ---- Fonts and words ----
    std::shared_ptr<engine::Font> Font;
    std::shared_ptr<engine::Font> BoldFont;  // titles, numbers and buttons; Font when absent
    const engine::ITermSource* Terms = nullptr;

    // ---- Art ----
    std::shared_ptr<engine::Atlas> MainUiItems;

    // The named sprite of the main UI atlas ("window_frame", "button_green", "icon_money", ...), or null.
    std::shared_ptr<engine::Sprite> Sprite(std::string_view name) const;
    const std::shared_ptr<engine::Font>& TitleFont() const { return BoldFont ? BoldFont : Font; }

    // The theme over a world's art: its "MainUiItems" atlas and its two fonts (any may be null).
    static Theme Make(std::shared_ptr<engine::Atlas> mainUiItems, std::shared_ptr<engine::Font> font,
                      std::shared_ptr<engine::Font> boldFont, const engine::ITermSource* terms);
};

}  // namespace game
