#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct Theme;

// One row of the tournament list: place, name and money, in the opponents'
// look or, for the player's own row, the highlighted one.
class TournamentPlayerPanelHandler : public engine::Component {
public:
    enum class TournamentPlayerPanelState { Opponent = 0, Self = 1 };

    static constexpr float Height = 128.0f;

    // A row of `width` under `parent`, named `name`.
    static TournamentPlayerPanelHandler* Build(engine::Transform& parent, const std::string& name, const Theme& theme,
                                               float width);

    void Init(const std::string& place, const std::string& playerName, const std::string& money,
              TournamentPlayerPanelState state);
    TournamentPlayerPanelState State() const { return _state; }

    engine::Text* Place = nullptr;
    engine::Text* PlayerName = nullptr;
    engine::Text* Money = nullptr;
    engine::Image* Background = nullptr;
    engine::Image* MoneyBackground = nullptr;
    engine::Image* AvatarBackground = nullptr;
    engine::Image* Avatar = nullptr;

    engine::Color SelfTextColor = engine::Color::White();
    engine::Color OpponentTextColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> SelfBackgroundSprite;
    std::shared_ptr<engine::Sprite> SelfMoneyBackgroundSprite;
    std::shared_ptr<engine::Sprite> SelfAvatarBackgroundSprite;
    std::shared_ptr<engine::Sprite> OpponentBackgroundSprite;
    std::shared_ptr<engine::Sprite> OpponentMoneyBackgroundSprite;
    std::shared_ptr<engine::Sprite> OpponentAvatarBackgroundSprite;
    // The faces shown on the avatar plate: one per opponent, picked by name, and the player's.
    std::vector<std::shared_ptr<engine::Sprite>> OpponentAvatars;
    std::shared_ptr<engine::Sprite> SelfAvatar;

private:
    TournamentPlayerPanelState _state = TournamentPlayerPanelState::Opponent;
};

}  // namespace game
