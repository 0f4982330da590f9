/*
 * Builds one rating row out of boxes, labels and pictures, then fills it from a score entry. Build
 * lays out the parts and loads the art once, keeping both plates and the avatar set on the item.
 * Init can then be called again and again on the same row, for a different entry each time,
 * without going back to the theme.
 */
#include "game/competitions/RatingItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"
#include "game/competitions/ScoreTable.h"

namespace game {

RatingItem* RatingItem::Build(engine::Transform& parent, const std::string& name, const Theme& theme, float width) {
    engine::GameObject* row = UiLayout::Box(*parent.GetGameObject(), name, 0.0f, 0.0f, width, Height);
    auto* item = row->AddComponent<RatingItem>();
    item->panelImg = UiLayout::Picture(*row, theme, "rating_row_other", theme.Colors.HudPanel);

    engine::GameObject* rankArea = UiLayout::Box(*row, "RankArea", 10.0f, 0.0f, 130.0f, Height);
    item->rankText = UiLayout::Label(*rankArea, "RankText", theme, "", theme.Sizes.Heading, theme.Colors.TextDark,
                                     engine::Text::Anchor::MiddleCenter, true);
    const float face = Height - 24.0f;
    engine::GameObject* avatar = UiLayout::Box(*row, "Avatar", 150.0f, 12.0f, face, face);
    item->avatarImg = UiLayout::Icon(*avatar, theme, "avatar_0", theme.Colors.WindowFace);

    // For a row 844 wide the face is 94, so the name starts at 264 and is 300 wide, ending at 564.
    // The star takes 574 to 644 and the score 650 to 824.
    const float nameLeft = 150.0f + face + 20.0f;
    const float scoreWidth = 260.0f;
    engine::GameObject* nameArea =
        UiLayout::Box(*row, "NameArea", nameLeft, 0.0f, width - nameLeft - scoreWidth - 20.0f, Height);
    item->userNameText = UiLayout::Label(*nameArea, "UserNameText", theme, "", theme.Sizes.Body,
                                         theme.Colors.TextDark, engine::Text::Anchor::MiddleLeft, true);
    item->userNameText->SetWrap(false);

    engine::GameObject* star = UiLayout::Box(*row, "Star", width - scoreWidth - 10.0f, 24.0f, 70.0f, 70.0f);
    UiLayout::Icon(*star, theme, "rating_star", theme.Colors.Money);
    engine::GameObject* scoreArea = UiLayout::Box(*row, "ScoreArea", width - scoreWidth + 66.0f, 0.0f,
                                                  scoreWidth - 86.0f, Height);
    item->scoresText = UiLayout::Label(*scoreArea, "ScoresText", theme, "", theme.Sizes.Body, theme.Colors.TextDark,
                                       engine::Text::Anchor::MiddleLeft, true);
    item->scoresText->SetWrap(false);
    item->scoresText->SetBestFit(true, 18.0f, theme.Sizes.Body);

    item->userSprite = theme.Sprite("rating_row_user");
    item->notUserSprite = theme.Sprite("rating_row_other");
    // Stops at the first number without a sprite, so the avatars must be numbered from 0 without
    // gaps.
    for (int i = 0; auto sprite = theme.Sprite("avatar_" + std::to_string(i)); ++i) item->avatars.push_back(sprite);
    return item;
}

// Renames the row's object after the entry, so a caller that looks rows up by object name has to
// set that name again afterwards.
void RatingItem::Init(const ScoreTable& scoreInfo, int rank, bool isUser, int shownRank) {
    _isUser = isUser;
    rankIndex = rank;
    GetGameObject()->SetName(scoreInfo.name);
    if (userNameText) userNameText->SetText(isUser ? "YOU" : scoreInfo.name);
    if (scoresText) scoresText->SetText(scoreInfo.GetScore().ToString());
    // Only the player in 0-based place 99 or lower gets the substitute: with shownRank 5000 the
    // label reads "5000", with 0 it reads "100". In place 98 it reads "99" whatever shownRank is.
    if (rankText) rankText->SetText(std::to_string(isUser && rank > 98 && shownRank > 0 ? shownRank : rank + 1));
    const auto& plate = isUser ? userSprite : notUserSprite;
    // Without art (tests without a bundle) the flat stand-in colour stays.
    if (panelImg && plate) panelImg->SetSprite(plate);
    if (avatarImg && !avatars.empty()) {
        // A negative index falls back to the first avatar and a large one wraps around: with 8
        // avatars, index 10 shows number 2.
        const auto index = static_cast<std::size_t>(scoreInfo.avatarIndex < 0 ? 0 : scoreInfo.avatarIndex);
        avatarImg->SetSprite(avatars[index % avatars.size()]);
    }
}

}  // namespace game
