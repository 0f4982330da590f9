#pragma once
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Theme.h"
#include "game/common/UiLayout.h"

namespace game {

// The play mark at the left end of a button that shows a video, and the
// button's captions (each stretched over the button: its label, its
// countdown) moved over to the room beside it, so that the player sees
// before the press that a video comes.
inline void AddVideoMark(engine::GameObject& button, std::initializer_list<engine::GameObject*> captions,
                         const Theme& theme) {
    constexpr float Width = 96.0f;
    constexpr float Height = 72.0f;
    engine::GameObject* mark = UiLayout::Place(button, "VideoMark", {0.0f, 0.5f}, {0.0f, 0.5f},
                                               {theme.Space.Gap + 6.0f, 4.0f}, {Width, Height});
    UiLayout::Icon(*mark, theme, "video_play", theme.Colors.Text);
    for (engine::GameObject* caption : captions) {
        if (!caption) continue;
        engine::RectTransform& rect = UiLayout::RectOf(*caption);
        rect.SetOffsetMin({theme.Space.Gap + Width, rect.OffsetMin().y});
    }
}

}  // namespace game
