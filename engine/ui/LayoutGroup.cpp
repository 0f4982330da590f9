/*
 * Arranges child rectangles in a vertical stack by rewriting their anchors, sizes and anchored
 * positions. Measuring and placing both take their children from the same filter, so they agree on
 * which ones count. A rebuild measures the stack, then may resize its own rectangle, and only then
 * reads that rectangle to place the children. Values are written only when they differ, so a
 * settled layout sets off no further layout work.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<RectTransform*> LaidOutChildren(const Transform* transform) {
    std::vector<RectTransform*> children;
    if (!transform) return children;
    for (int i = 0; i < transform->ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(transform->GetChild(i));
        // Plain transforms and inactive children take up neither height nor spacing.
        if (child && child->GetGameObject()->ActiveSelf()) children.push_back(child);
    }
    return children;
}
}  // namespace

float LayoutGroup::ContentHeight() const {
    const auto children = LaidOutChildren(GetTransform());
    float height = _padding.top + _padding.bottom;
    for (size_t i = 0; i < children.size(); ++i) {
        height += children[i]->Size().y;
        // Spacing goes only between children: three of height 20 with spacing 5 and no padding
        // give 70.
        if (i + 1 < children.size()) height += _spacing;
    }
    return height;
}

void LayoutGroup::Rebuild() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!rect) return;
    const auto children = LaidOutChildren(rect);
    const float contentHeight = ContentHeight();
    // Must come before GetRect below, so that the children are aligned inside the fitted height
    // and not the old one.
    if (_fitHeight && rect->Size().y != contentHeight) rect->SetSizeWithCurrentAnchors(1, contentHeight);
    const Rect r = rect->GetRect();
    const float innerWidth = r.width - _padding.left - _padding.right;
    // The enum runs row by row in threes: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    // Space left over below the stack, shared out by the vertical alignment.
    const float spare = r.height - contentHeight;
    // Rows 0, 1 and 2 put none, half or all of the spare height above the stack. A stack that is
    // too tall starts at the top padding and runs out at the bottom.
    float top = _padding.top + (spare > 0.0f ? spare * row * 0.5f : 0.0f);
    for (RectTransform* child : children) {
        const Vector2 size{_controlChildWidth ? innerWidth : child->Size().x, child->Size().y};
        const float x = _padding.left + (innerWidth - size.x) * column * 0.5f;
        // Anchored to the parent's top-left corner, placed by its own pivot.
        const Vector2 pivot = child->Pivot();
        // Local y points up, so going down is negative: top 10, height 20 and pivot 0.5 give y =
        // -20.
        const Vector2 position{x + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)};
        // With both anchors on one point the size delta is the size itself, which the next step
        // relies on.
        if (child->AnchorMin() != Vector2{0.0f, 1.0f} || child->AnchorMax() != Vector2{0.0f, 1.0f}) {
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        }
        if (child->SizeDelta() != size) child->SetSizeDelta(size);
        if (child->AnchoredPosition() != position) child->SetAnchoredPosition(position);
        top += size.y + _spacing;
    }
}

}  // namespace engine
