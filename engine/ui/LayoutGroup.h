#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Stacks the active child rectangles from the top down: padding, spacing
// between them, the alignment of the stack inside the rectangle, and
// optionally the children's widths set to the inner width. With
// fitHeightToContent the rectangle's own height follows the stack (a list
// inside a ScrollRect). Lays out every LateUpdate and on Rebuild().
class LayoutGroup : public Component {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment alignment) { _alignment = alignment; }
    bool ControlChildWidth() const { return _controlChildWidth; }
    void SetControlChildWidth(bool value) { _controlChildWidth = value; }
    bool FitHeightToContent() const { return _fitHeight; }
    void SetFitHeightToContent(bool value) { _fitHeight = value; }

    // Height of the stack with padding.
    float ContentHeight() const;
    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }

private:
    Padding _padding;
    float _spacing = 0.0f;
    Alignment _alignment = Alignment::UpperCenter;
    bool _controlChildWidth = false;
    bool _fitHeight = false;
};

}  // namespace engine
