/*
 * Translates canvas and world positions to screen points and runs endless tweens on a hand image
 * that the caller passes in. Pulse and Slide both start with PlaceAt, which ends the earlier
 * animation, activates the hand and positions it, then they set the alpha and return the tween.
 * The class keeps no state, so the caller holds on to that tween and gives it back to Hide.
 */
#include "game/tutorial/TutorialCursor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/VelkStaticHelpers.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

std::optional<Vector2> TutorialCursor::ScreenPointOfImage(const engine::Image& image) {
    const engine::Canvas* canvas = image.GetCanvas();
    if (!canvas) return std::nullopt;
    const auto corners = image.GetRectTransform()->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so their average is the centre: (10, 20) and (30,
    // 60) give (20, 40).
    const Vector2 center{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    return canvas->CanvasToScreen(center, VelkStaticHelpers::GetCameraFromCanvas(canvas));
}

std::optional<Vector2> TutorialCursor::ScreenPointOfWorld(const engine::Scene& scene, Vector3 world) {
    const engine::Camera* camera = engine::Camera::FindMain(scene);
    if (!camera) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return Vector2{screen.x, screen.y};
}

void TutorialCursor::PlaceAt(engine::Image& cursor, Vector2 screenPoint) {
    // One hand, one animation: whoever shows it now takes it over.
    engine::Tweens::Kill(*cursor.GetGameObject());
    cursor.GetGameObject()->SetActive(true);
    const engine::Canvas* canvas = cursor.GetCanvas();
    if (!canvas) return;
    Vector2 canvasPoint;
    // When the point can't be converted the hand is already active and stays at its previous
    // position.
    if (!canvas->ScreenToCanvasSpace(screenPoint, VelkStaticHelpers::GetCameraFromCanvas(canvas), canvasPoint)) return;
    cursor.GetTransform()->SetPosition({canvasPoint.x, canvasPoint.y, 0.0f});
}

engine::Tween TutorialCursor::Pulse(engine::Image& cursor, Vector2 at, float fromAlpha, float toAlpha) {
    PlaceAt(cursor, at);
    cursor.SetAlpha(fromAlpha);
    // The tween's callbacks keep this pointer, so the image has to outlive the tween or the tween
    // has to be killed first.
    engine::Image* image = &cursor;
    return engine::Tweens::Fade(
               *cursor.GetGameObject(), [image] { return image->Alpha(); },
               [image](float a) { image->SetAlpha(a); }, toAlpha, PulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Tween TutorialCursor::Slide(engine::Image& cursor, Vector2 from, Vector2 to) {
    // Move is given an end point only, so the hand must stand at the start before the tween is
    // made.
    PlaceAt(cursor, from);
    cursor.SetAlpha(1.0f);
    const engine::Canvas* canvas = cursor.GetCanvas();
    Vector2 end = to;
    if (canvas) canvas->ScreenToCanvasSpace(to, VelkStaticHelpers::GetCameraFromCanvas(canvas), end);
    return engine::Tweens::Move(*cursor.GetTransform(), {end.x, end.y, 0.0f}, SlideSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialCursor::Hide(engine::Image& cursor, engine::Tween& tween) {
    tween.Kill();
    // Clearing the caller's handle keeps it from referring to the killed tween.
    tween = {};
    cursor.GetGameObject()->SetActive(false);
}

bool TutorialCursor::IsVisible(const engine::Image& cursor) { return cursor.GetGameObject()->ActiveInHierarchy(); }

std::optional<Vector2> TutorialCursor::ScreenPointOf(const engine::Image& cursor) {
    const engine::Canvas* canvas = cursor.GetCanvas();
    if (!canvas) return std::nullopt;
    // Reads back the transform position that PlaceAt writes, not the middle of the image as
    // ScreenPointOfImage does.
    const Vector3 p = cursor.GetTransform()->Position();
    return canvas->CanvasToScreen({p.x, p.y}, VelkStaticHelpers::GetCameraFromCanvas(canvas));
}

}  // namespace game
