/*
 * Darkens the screen around a rectangular hole over a UI image, a sprite or world bounds. The
 * SetUp calls choose the source, and FitSizes does the layout: it projects the source to screen
 * pixels, converts the size to canvas units and lays the centre and four shades out from one
 * anchor point. It runs on set-up, on Show and in each LateUpdate while a source is set, and it
 * hides the panel when the target cannot be measured or there is no canvas.
 */
#include "game/tutorial/TutorialDarkPanelHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/VelkStaticHelpers.h"
#include "game/tutorial/TutorialCursor.h"

namespace game {

using engine::Log;
using engine::Vector2;
using engine::Vector3;

namespace {

// Rounds up to an even whole number, so that half the hole, used as an offset on each side, is
// whole too: 100.2 gives 101, then 102.
float RoundAxis(float value) {
    float whole = std::ceil(value);
    if (std::fmod(whole, 2.0f) != 0.0f) whole += 1.0f;
    return whole;
}

engine::RectTransform* RectOf(engine::Image* image) { return image ? image->GetRectTransform() : nullptr; }

void Place(engine::Image* image, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    engine::RectTransform* rect = RectOf(image);
    if (!rect) return;
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

}  // namespace

Vector2 TutorialDarkPanelHandler::RoundHoleSize(Vector2 size) { return {RoundAxis(size.x), RoundAxis(size.y)}; }

void TutorialDarkPanelHandler::SetUpFromTarget(engine::GameObject* target) {
    UseBounds = false;
    UseTarget = true;
    Target = target;
    FitSizes();
}

void TutorialDarkPanelHandler::SetUpFromBounds(const FocusBounds& bounds) {
    UseTarget = false;
    UseBounds = true;
    Bounds = bounds;
    FitSizes();
}

// Activates before fitting, because FitSizes may hide the panel again when its target is gone; the
// other order would leave it visible.
void TutorialDarkPanelHandler::Show() {
    GetGameObject()->SetActive(true);
    FitSizes();
}

void TutorialDarkPanelHandler::Hide() { GetGameObject()->SetActive(false); }

bool TutorialDarkPanelHandler::IsShown() const { return GetGameObject()->ActiveInHierarchy(); }

void TutorialDarkPanelHandler::LateUpdate() {
    // Every frame rather than on resolution changes only: a window that pops
    // in, or a board that is still settling, moves the target under the hole.
    if (UseTarget || UseBounds) FitSizes();
}

void TutorialDarkPanelHandler::FitSizes() {
    if (engine::RectTransform* center = RectOf(Center)) center->SetSizeDelta(RoundHoleSize(center->SizeDelta()));

    // Screen points (pixels, y down) of the target's minimum, centre and maximum.
    Vector2 minimum{}, centre{}, maximum{};
    const engine::Scene* scene = GetScene();
    if (UseBounds) {
        const auto lo = TutorialCursor::ScreenPointOfWorld(*scene, Bounds.Min());
        const auto mid = TutorialCursor::ScreenPointOfWorld(*scene, Bounds.Center);
        const auto hi = TutorialCursor::ScreenPointOfWorld(*scene, Bounds.Max());
        // Without a camera all three points stay zero, and the empty hole lands in the top-left
        // corner with the shades covering the screen.
        if (lo && mid && hi) minimum = *lo, centre = *mid, maximum = *hi;
    } else if (UseTarget) {
        engine::GameObject* target = Target.Get();
        engine::Image* image = target ? target->GetComponent<engine::Image>() : nullptr;
        engine::SpriteRenderer* sprite = target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (image && image->GetCanvas()) {
            const engine::Canvas* targetCanvas = image->GetCanvas();
            const auto corners = image->GetRectTransform()->GetWorldCorners();
            const auto* camera = VelkStaticHelpers::GetCameraFromCanvas(targetCanvas);
            const Vector2 a = targetCanvas->CanvasToScreen({corners[0].x, corners[0].y}, camera);
            const Vector2 b = targetCanvas->CanvasToScreen({corners[2].x, corners[2].y}, camera);
            // Opposite corners may come out swapped on an axis once projected, so they are sorted.
            minimum = {std::min(a.x, b.x), std::min(a.y, b.y)};
            maximum = {std::max(a.x, b.x), std::max(a.y, b.y)};
            // Dereferenced unchecked: the point is missing only without a canvas, which this
            // branch has ruled out.
            centre = *TutorialCursor::ScreenPointOfImage(*image);
        } else if (sprite) {
            const auto corners = sprite->WorldCorners();
            // Starts as a zero-size box at the first corner, so growing it does not take in the
            // world origin.
            FocusBounds box{{corners[0].x, corners[0].y, 0.0f}, {}};
            for (const Vector2& c : corners) box.Encapsulate({c.x, c.y, 0.0f});
            const auto lo = TutorialCursor::ScreenPointOfWorld(*scene, box.Min());
            const auto mid = TutorialCursor::ScreenPointOfWorld(*scene, box.Center);
            const auto hi = TutorialCursor::ScreenPointOfWorld(*scene, box.Max());
            if (lo && mid && hi) minimum = *lo, centre = *mid, maximum = *hi;
        } else {
            Log::Error("Could not find target object for tutrial focus.");
            Hide();
            return;
        }
    } else {
        // Minimum and maximum stay equal here, so the hole shrinks to nothing at the centre's
        // present position.
        Log::Error("Tutorial dark panel is not set to Bounds nor Target. Unexpected behaviour.");
        const engine::Canvas* own = engine::Canvas::Of(GetGameObject());
        if (Center && own) {
            const Vector3 p = Center->GetTransform()->Position();
            centre = own->CanvasToScreen({p.x, p.y}, VelkStaticHelpers::GetCameraFromCanvas(own));
        }
    }

    const engine::Canvas* canvas = engine::Canvas::Of(GetGameObject());
    if (!canvas) {
        Log::Error("Can't find parent canvas of the targeted object to focus.");
        Hide();
        return;
    }
    const engine::Canvas& root = canvas->RootCanvas();
    const float scale = root.ScaleFactor() > 0.0f ? root.ScaleFactor() : 1.0f;
    // Pixels become canvas units before rounding: 201 pixels at scale 2 with a multiplier of 1
    // give 100.5, hence 102 units. The absolute value matters because world minimum and maximum
    // swap vertically on screen.
    const Vector2 hole = RoundHoleSize({std::fabs(maximum.x - minimum.x) / scale * ClickableSizeAreaMultiplier,
                                        std::fabs(maximum.y - minimum.y) / scale * ClickableSizeAreaMultiplier});
    const float w = hole.x, h = hole.y;
    const engine::PixelSize screen = root.ScreenSize();
    const float screenWidth = static_cast<float>(std::max(1, screen.width));
    const float screenHeight = static_cast<float>(std::max(1, screen.height));
    // The hole's edges on whole screen pixels: each dark rectangle is filled from its own
    // position and size, so an edge between two pixels left a one-pixel seam of the undarkened
    // game beside the hole (and a row at the screen's bottom edge under it).
    const auto onWholePixels = [](float middle, float halfPixels) {
        return std::round(middle - halfPixels) + halfPixels;
    };
    // With a 102-unit hole at scale 1.5 the half is 76.5 pixels, so a middle of 300.4 moves to
    // 300.5 and the edges fall on 224 and 377.
    centre = {onWholePixels(centre.x, w * scale / 2.0f), onWholePixels(centre.y, h * scale / 2.0f)};
    // Anchors run with y up while screen points run down.
    const Vector2 a{centre.x / screenWidth, 1.0f - centre.y / screenHeight};

    if (engine::RectTransform* center = RectOf(Center)) {
        center->SetAnchors(a, a);
        center->SetAnchoredPosition({0.0f, 0.0f});
        center->SetSizeDelta({w, h});
    }
    // Left and Right take the full height, while Top and Bottom cover only the hole's width;
    // overlapping translucent shades would show darker patches.
    Place(Left, {0.0f, 0.0f}, {a.x, 1.0f}, {0.0f, 0.0f}, {-w / 2, 0.0f});
    Place(Right, {a.x, 0.0f}, {1.0f, 1.0f}, {w / 2, 0.0f}, {0.0f, 0.0f});
    Place(Top, {a.x, a.y}, {a.x, 1.0f}, {-w / 2, h / 2}, {w / 2, 0.0f});
    Place(Bottom, {a.x, 0.0f}, {a.x, a.y}, {-w / 2, 0.0f}, {w / 2, -h / 2});
}

}  // namespace game
