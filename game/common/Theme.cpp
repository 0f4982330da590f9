/*
 * Assembles a theme from its shared art, fonts and terms, and looks up sprites by name in that
 * art.
 */
#include "game/common/Theme.h"

#include "engine/render/Atlas.h"

namespace game {

std::shared_ptr<engine::Sprite> Theme::Sprite(std::string_view name) const {
    return MainUiItems ? MainUiItems->TryGetSprite(name) : nullptr;
}

Theme Theme::Make(std::shared_ptr<engine::Atlas> mainUiItems, std::shared_ptr<engine::Font> font,
                  std::shared_ptr<engine::Font> boldFont, const engine::ITermSource* terms) {
    // Colours, sizes and spacing keep the defaults of the struct.
    Theme theme;
    theme.MainUiItems = std::move(mainUiItems);
    theme.Font = std::move(font);
    theme.BoldFont = std::move(boldFont);
    theme.Terms = terms;
    return theme;
}

}  // namespace game
