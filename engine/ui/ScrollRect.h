#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IScrollHandler.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Drags a content rectangle inside a viewport (its own rectangle unless one
// is given). Clamped stops the content at the viewport's edges; Elastic lets
// it stretch past them with growing resistance and springs it back;
// Unrestricted lets it go anywhere. After a release the content keeps its
// speed and slows down (inertia). The content is expected to be a child of
// the viewport without scale, so that its anchored position moves in viewport units.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vector2> OnValueChanged;  // normalized position

    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Content() const { return _content.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* Viewport() const;
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    // Seconds the elastic spring takes to bring the content back (roughly).
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds > 0.0f ? seconds : 0.1f; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    // Fraction of the speed left after one second.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    // 0 at the left/bottom end, 1 at the right/top end; 0 when the content fits.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);

    // The content's rectangle in viewport space (grown to the viewport's size
    // around its pivot when smaller) and the viewport's rectangle.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content, moved by `delta`, would have to move back to sit inside the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;

    // One step of the release motion (spring, inertia); LateUpdate calls it with the frame time.
    void StepMotion(float deltaSeconds);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // The wheel moves the content by ScrollSensitivity canvas units a notch,
    // never past its ends (except when unrestricted).
    void OnScroll(Vector2 wheel) override;
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float unitsPerNotch) { _scrollSensitivity = unitsPerNotch; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetContentPosition(Vector2 position);
    void UpdateScrollbars();
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;
    Subscription _horizontalSubscription;
    Subscription _verticalSubscription;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 120.0f;
    Vector2 _velocity{};
    bool _dragging = false;
    Vector2 _pointerStartLocal{};
    Vector2 _contentStartPosition{};
    Vector2 _previousPosition{};
    bool _hasPrevious = false;
    bool _updatingScrollbars = false;
};

}  // namespace engine
