#pragma once
#include <string>

namespace engine {
class GameObject;
class LayoutGroup;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

struct Theme;

// The scrolling list of ranked rows both competitions show (the tournament's
// top 100, the event's 100): a framed, clipped box whose content stacks the
// rows from the top, grows with them and bounces at its ends.
class RankingListView {
public:
    struct Parts {
        engine::GameObject* View = nullptr;  // the visible area
        engine::ScrollRect* Scroll = nullptr;
        engine::LayoutGroup* Layout = nullptr;
        engine::Transform* Rows = nullptr;  // the rows' parent
    };

    static Parts Build(engine::GameObject& body, const std::string& name, const Theme& theme, float top, float width,
                       float height, float padding, float spacing);
};

}  // namespace game
