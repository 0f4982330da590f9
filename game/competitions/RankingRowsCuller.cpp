/*
 * Once a frame, late enough to see the scroll's new position, compares the vertical extent of each
 * active row with that of the visible box and switches the row's contents on or off. No list of
 * hidden rows is kept: the state is read back from the children's active flags, so only rows whose
 * state differs are touched.
 */
#include "game/competitions/RankingRowsCuller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderable.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

struct Span {
    float low;
    float high;
};

Span VerticalSpan(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Span span{corners[0].y, corners[0].y};
    for (const auto& corner : corners) {
        span.low = std::min(span.low, corner.y);
        span.high = std::max(span.high, corner.y);
    }
    return span;
}

}  // namespace

void RankingRowsCuller::Apply() {
    if (!View || !Rows) return;
    const Span view = VerticalSpan(*View);
    // A row's height of slack: a row laid out later in the frame is never missing at the edge.
    const float slack = (view.high - view.low) * 0.25f;
    for (int i = 0; i < Rows->ChildCount(); ++i) {
        engine::Transform* child = Rows->GetChild(i);
        engine::GameObject* row = child ? child->GetGameObject() : nullptr;
        // A row that is itself inactive was put away by someone else and is left alone.
        if (!row || !row->ActiveSelf()) continue;
        const auto* rect = dynamic_cast<const engine::RectTransform*>(child);
        if (!rect) continue;
        const Span span = VerticalSpan(*rect);
        // With a view from 0 to 800 the slack is 200: a row from -260 to -180 is still shown, one
        // from -300 to -210 is not.
        const bool shown = span.high >= view.low - slack && span.low <= view.high + slack;
        if (shown != IsShown(*row)) SetShown(*row, shown);
    }
}

// One inactive child marks the whole row as put away; a row without children reads as shown.
bool RankingRowsCuller::IsShown(const engine::GameObject& row) {
    const engine::Transform& transform = row.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const engine::Transform* child = transform.GetChild(i);
        if (child && child->GetGameObject() && !child->GetGameObject()->ActiveSelf()) return false;
    }
    return true;
}

void RankingRowsCuller::SetShown(engine::GameObject& row, bool shown) {
    for (int i = 0; i < row.ComponentCount(); ++i) {
        if (auto* picture = dynamic_cast<engine::Renderable*>(row.GetComponentAt(i))) picture->SetEnabled(shown);
    }
    engine::Transform& transform = row.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (engine::Transform* child = transform.GetChild(i); child && child->GetGameObject())
            child->GetGameObject()->SetActive(shown);
    }
}

}  // namespace game
