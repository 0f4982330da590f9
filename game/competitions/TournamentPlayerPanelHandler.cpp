/*
 * Builds one row of the tournament list and dresses it for an opponent or for the player. Build()
 * lays out the parts and fetches the sprites and colours of both looks from the theme, so Init()
 * can switch between them later without it. Init() sets the texts and then the look, and may be
 * called again on the same row. Text and image pointers are checked before use there, so a row
 * with parts left unset still works.
 */
#include "game/competitions/TournamentPlayerPanelHandler.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

namespace {

// The opponents' faces are picked by name, so an opponent keeps its face from one opening to the next.
std::size_t FaceIndexFor(const std::string& name, std::size_t faces) {
    // The check for zero avoids a division by zero. Different names may share a face, and the
    // standard promises equal hashes only within one run of the program, so the index is not fit
    // for storing.
    return faces == 0 ? 0 : std::hash<std::string>{}(name) % faces;
}

}  // namespace

TournamentPlayerPanelHandler* TournamentPlayerPanelHandler::Build(engine::Transform& parent, const std::string& name,
                                                                  const Theme& theme, float width) {
    engine::GameObject* row = UiLayout::Box(*parent.GetGameObject(), name, 0.0f, 0.0f, width, Height);
    auto* panel = row->AddComponent<TournamentPlayerPanelHandler>();
    panel->Background = UiLayout::Picture(*row, theme, "tournament_row_opponent", theme.Colors.HudPanel);

    engine::GameObject* placeArea = UiLayout::Box(*row, "PlaceArea", 14.0f, 0.0f, 150.0f, Height);
    panel->Place = UiLayout::Label(*placeArea, "Place", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                   engine::Text::Anchor::MiddleCenter, true);

    // With a height of 128 the plate is 108 square, leaving 10 above and below; the face, inset by
    // 8, is 92 square.
    const float plate = Height - 20.0f;
    engine::GameObject* avatarPlate = UiLayout::Box(*row, "AvatarBackground", 170.0f, 10.0f, plate, plate);
    panel->AvatarBackground =
        UiLayout::Picture(*avatarPlate, theme, "tournament_avatar_plate_opponent", theme.Colors.WindowRim);
    engine::GameObject* face = UiLayout::Box(*avatarPlate, "Avatar", 8.0f, 8.0f, plate - 16.0f, plate - 16.0f);
    panel->Avatar = UiLayout::Icon(*face, theme, "avatar_0", theme.Colors.WindowFace);

    // The name gets what the fixed parts leave. It starts at 170 + 108 + 20 = 298, and a row 900
    // wide leaves 900 - 298 - 300 - 30 = 272. A width of 628 or less would leave it no room.
    const float nameLeft = 170.0f + plate + 20.0f;
    const float moneyWidth = 300.0f;
    engine::GameObject* nameArea =
        UiLayout::Box(*row, "NameArea", nameLeft, 0.0f, width - nameLeft - moneyWidth - 30.0f, Height);
    panel->PlayerName = UiLayout::Label(*nameArea, "PlayerName", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                        engine::Text::Anchor::MiddleLeft, true);
    // A name is one word of ten characters: it shrinks to fit rather than break.
    panel->PlayerName->SetWrap(false);

    engine::GameObject* moneyPlate =
        UiLayout::Box(*row, "MoneyBackground", width - moneyWidth - 16.0f, 22.0f, moneyWidth, Height - 44.0f);
    panel->MoneyBackground =
        UiLayout::Picture(*moneyPlate, theme, "tournament_money_plate_opponent", theme.Colors.BarBack);
    // The coin is 100 square on a plate 84 high, so it stands out by 8 above and below and by 18
    // at the left.
    engine::GameObject* coin = UiLayout::Box(*moneyPlate, "Coin", -18.0f, -8.0f, Height - 28.0f, Height - 28.0f);
    UiLayout::Icon(*coin, theme, "icon_money", theme.Colors.Money);
    // Starts at 88, just clear of the coin's right edge at 82, and is 200 wide, ending 12 short of
    // the plate's edge.
    engine::GameObject* moneyArea =
        UiLayout::Box(*moneyPlate, "MoneyArea", Height - 40.0f, 0.0f, moneyWidth - Height + 28.0f, Height - 44.0f);
    panel->Money = UiLayout::Label(*moneyArea, "Money", theme, "", theme.Sizes.Body, theme.Colors.Money,
                                   engine::Text::Anchor::MiddleCenter, true);

    // The rows are light plates: dark places, the player's in the crystals' deeper tone.
    panel->OpponentTextColor = theme.Colors.TextDark;
    panel->SelfTextColor = engine::Color{0.62f, 0.16f, 0.5f, 1.0f};
    panel->OpponentBackgroundSprite = theme.Sprite("tournament_row_opponent");
    panel->SelfBackgroundSprite = theme.Sprite("tournament_row_self");
    panel->OpponentMoneyBackgroundSprite = theme.Sprite("tournament_money_plate_opponent");
    panel->SelfMoneyBackgroundSprite = theme.Sprite("tournament_money_plate_self");
    panel->OpponentAvatarBackgroundSprite = theme.Sprite("tournament_avatar_plate_opponent");
    panel->SelfAvatarBackgroundSprite = theme.Sprite("tournament_avatar_plate_self");
    // Stops at the first number without a sprite, so the faces must be numbered from 1 without a
    // gap: if avatar_3 were missing, avatar_4 would not be picked up. The loop relies on the theme
    // giving null for an unknown name.
    for (int i = 1; auto sprite = theme.Sprite("avatar_" + std::to_string(i)); ++i)
        panel->OpponentAvatars.push_back(sprite);
    // Number 0 is kept out of the opponents' list, so no opponent is given the player's face from
    // it.
    panel->SelfAvatar = theme.Sprite("avatar_0");
    return panel;
}

void TournamentPlayerPanelHandler::Init(const std::string& place, const std::string& playerName,
                                        const std::string& money, TournamentPlayerPanelState state) {
    if (Place) Place->SetText(place);
    if (PlayerName) PlayerName->SetText(playerName);
    if (Money) Money->SetText(money);

    // Both looks go through this one helper, so a reused row has the same parts replaced either
    // way. The text colour applies to the place alone; name and money keep the colours from
    // Build().
    const auto look = [this](const engine::Color& text, const std::shared_ptr<engine::Sprite>& row,
                             const std::shared_ptr<engine::Sprite>& moneyPlate,
                             const std::shared_ptr<engine::Sprite>& avatarPlate) {
        if (Place) Place->SetColor(text);
        // Without art (tests without a bundle) the flat stand-in colours stay.
        if (Background && row) Background->SetSprite(row);
        if (MoneyBackground && moneyPlate) MoneyBackground->SetSprite(moneyPlate);
        if (AvatarBackground && avatarPlate) AvatarBackground->SetSprite(avatarPlate);
    };
    switch (state) {
        case TournamentPlayerPanelState::Opponent:
            look(OpponentTextColor, OpponentBackgroundSprite, OpponentMoneyBackgroundSprite,
                 OpponentAvatarBackgroundSprite);
            // The list begins with avatar_1, so index 0 shows that face. With an empty list the
            // picture already on the plate stays.
            if (Avatar && !OpponentAvatars.empty())
                Avatar->SetSprite(OpponentAvatars[FaceIndexFor(playerName, OpponentAvatars.size())]);
            break;
        case TournamentPlayerPanelState::Self:
            look(SelfTextColor, SelfBackgroundSprite, SelfMoneyBackgroundSprite, SelfAvatarBackgroundSprite);
            if (Avatar && SelfAvatar) Avatar->SetSprite(SelfAvatar);
            break;
        default:
            // Reached by a number cast to the enum. The texts are already changed by now, but the
            // look stays, and returning here keeps `_state` in step with it.
            engine::Log::Error("Unknown TournamentPlayerPanelState: " + std::to_string(static_cast<int>(state)));
            return;
    }
    _state = state;
}

}  // namespace game
