#pragma once
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

struct Theme;

// The lower half shared by the windows that announce a final place and its
// crystals (the tournament's reward, the event's result): a caption and the
// big place, a caption and the crystals on their plate. Each window draws its
// own stage above it.
class PlaceRewardLayout {
public:
    struct Parts {
        engine::Text* RankText = nullptr;
        engine::GameObject* HardCurrencyRewardRoot = nullptr;
        engine::Text* RewardText = nullptr;
    };

    // `body` is a window body 860 wide; the parts start 410 below its top.
    static Parts Build(engine::GameObject& body, const Theme& theme, const std::string& placeTerm,
                       const std::string& rewardTerm, const std::string& rewardTextName);
};

}  // namespace game
