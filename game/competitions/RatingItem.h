#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct ScoreTable;
struct Theme;

// One row of the event rating: rank, face, name and stars. The player's row
// has its own plate and always reads "YOU".
class RatingItem : public engine::Component {
public:
    static constexpr float Height = 118.0f;

    static RatingItem* Build(engine::Transform& parent, const std::string& name, const Theme& theme, float width);

    // `rank` is 0-based; `shownRank` is what the player's label says when they are last (the blurred rank).
    void Init(const ScoreTable& scoreInfo, int rank, bool isUser, int shownRank = 0);

    int rankIndex = 0;
    bool IsUserRow() const { return _isUser; }

    engine::Text* userNameText = nullptr;
    engine::Text* rankText = nullptr;
    engine::Text* scoresText = nullptr;
    engine::Image* panelImg = nullptr;
    engine::Image* avatarImg = nullptr;
    std::shared_ptr<engine::Sprite> userSprite;
    std::shared_ptr<engine::Sprite> notUserSprite;
    std::vector<std::shared_ptr<engine::Sprite>> avatars;

private:
    bool _isUser = false;
};

}  // namespace game
