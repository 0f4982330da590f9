/*
 * Stacks two pairs of caption and value down a window body at fixed positions, and hands back the
 * parts that the window still has to fill. Both captions are localized here from the terms passed
 * in. The place and the amount are created with empty text, so the window must set them through
 * the returned pointers.
 */
#include "game/competitions/PlaceRewardLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

PlaceRewardLayout::Parts PlaceRewardLayout::Build(engine::GameObject& body, const Theme& theme,
                                                  const std::string& placeTerm, const std::string& rewardTerm,
                                                  const std::string& rewardTextName) {
    Parts parts;
    engine::GameObject* caption = UiLayout::Box(body, "PlaceCaption", 0.0f, 410.0f, 860.0f, 70.0f);
    UiLayout::Localize(*UiLayout::Label(*caption, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDim), theme,
                       placeTerm);
    engine::GameObject* rankArea = UiLayout::Box(body, "RankArea", 0.0f, 480.0f, 860.0f, 130.0f);
    parts.RankText = UiLayout::Label(*rankArea, "RankText", theme, "", theme.Sizes.Title * 1.5f, theme.Colors.Money,
                                     engine::Text::Anchor::MiddleCenter, true);

    engine::GameObject* rewardCaption = UiLayout::Box(body, "RewardCaption", 0.0f, 630.0f, 860.0f, 70.0f);
    UiLayout::Localize(*UiLayout::Label(*rewardCaption, "Text", theme, "", theme.Sizes.Body, theme.Colors.TextDim),
                       theme, rewardTerm);
    // The plate is centred in the 860 wide body: 230 + 400 + 230. The gem and the amount are
    // children of the plate, so their positions count from its corner and they go with it when a
    // window moves or hides the returned root.
    parts.HardCurrencyRewardRoot = UiLayout::Box(body, "HardCurrencyRewardRoot", 230.0f, 700.0f, 400.0f, 130.0f);
    UiLayout::Picture(*parts.HardCurrencyRewardRoot, theme, "panel", theme.Colors.HudPanel);
    engine::GameObject* gem = UiLayout::Box(*parts.HardCurrencyRewardRoot, "Gem", 40.0f, 15.0f, 100.0f, 100.0f);
    UiLayout::Icon(*gem, theme, "icon_hard_currency", theme.Colors.HardCurrency);
    engine::GameObject* amount = UiLayout::Box(*parts.HardCurrencyRewardRoot, "Amount", 150.0f, 0.0f, 220.0f, 130.0f);
    parts.RewardText = UiLayout::Label(*amount, rewardTextName, theme, "", theme.Sizes.Title,
                                       theme.Colors.HardCurrency, engine::Text::Anchor::MiddleLeft, true);
    return parts;
}

}  // namespace game
